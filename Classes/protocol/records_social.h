#pragma once
// Player summaries, social and ranking records: the summary of a player seen
// in the town and its change notices, friends, ranking lines, notices, and
// the battle groups (rooms) with their members and changes.
#include <cstring>

#include "Classes/protocol/field_list.h"

// A player's summary. The members carry the letters by which the change types
// of player_active_info select them. B is a short sent as u32 after A and
// before C, although it is declared after C.
struct player_kernel_simple {
  unsigned uid;
  char name[36];
  unsigned A;
  unsigned C;
  short B;
  unsigned short D, E, F;
  unsigned G[4];
  unsigned short H, I, J, K;
  unsigned L;
  unsigned M[4];

  // Every number member 0; the name is left as it is. The receive dispatch
  // builds the summaries of the online-player and player-activity messages
  // this way before decoding, so that members a change type does not carry
  // read as 0.
  player_kernel_simple();

  template <class V> void fields(V& f) {
    f.u32(uid);
    f.str(name);
    f.u32(A);
    f.u32(B);  // sign-extended on the wire, the low 16 bits kept on decode
    f.u32(C);
    f.u16(D);
    f.u16(E);
    f.u16(F);
    f.fixed(G);
    f.u16(H);
    f.u16(I);
    f.u16(J);
    f.u16(K);
    f.u32(L);
    f.fixed(M);
  }
  DECLARE_RECORD(player_kernel_simple);
};

// A change of a player in view: the change type selects which members of the
// summary follow the type and the uid.
struct player_active_info {
  unsigned short change_type;
  player_kernel_simple player;

  template <class V> void fields(V& f) {
    player_kernel_simple& p = player;
    f.u16(change_type);
    f.u32(p.uid);
    switch (change_type) {
      case 0:  // a player enters
        f.u32(p.A);
        f.u16(p.B);  // here B travels as its low 16 bits
        f.u16(p.H);
        f.u32(p.C);
        f.str(p.name);
        f.u16(p.D);
        f.u16(p.E);
        f.u16(p.F);
        f.fixed(p.G);
        f.u16(p.I);
        f.u16(p.J);
        f.u16(p.K);
        f.u32(p.L);
        f.fixed(p.M);
        break;
      case 2:  // moved
      case 3:
        f.u16(p.B);
        f.u16(p.H);
        break;
      case 4:
        f.u16(p.I);
        f.u16(p.J);
        f.u16(p.K);
        break;
      case 5:  // a new name
        f.str(p.name);
        break;
      case 7:
        f.u16(p.D);
        f.u16(p.E);
        f.u16(p.F);
        break;
      case 10:
        f.fixed(p.M);
        break;
      case 11:
        f.fixed(p.G);
        break;
      default:  // 1 and 6 (the player leaves), 8, 9: nothing more
        break;
    }
    // A change without a name must not show the name of whatever the
    // summary's storage held before.
    if (f.decoding && change_type != 0 && change_type != 5) std::memset(p.name, 0, sizeof p.name);
  }
  DECLARE_RECORD(player_active_info);
};

// 8 bytes between the third and the fourth sent word are not sent.
struct friend_info {
  unsigned word1;
  unsigned uid;  // the key under which the player document files the friend
  unsigned word2;
  unsigned unsent[2];
  unsigned word3, word4, word5, word6, word7;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(uid);
    f.u32(word2);
    f.u32(word3);
    f.u32(word4);
    f.u32(word5);
    f.u32(word6);
    f.u32(word7);
  }
  DECLARE_RECORD(friend_info);
};

// The client only decodes this record, and reads Q and R where the decoder
// puts them: the encoder writes P, Q, R, the decoder stores the second of
// these wire words in R and the third in Q.
struct player_rank_item {
  unsigned word1;
  char name[36];
  unsigned word2, word3;
  unsigned short half1;
  unsigned P, Q, R;
  unsigned short half2, half3, half4, half5, half6, half7, half8, half9;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.str(name);
    f.u32(word2);
    f.u32(word3);
    f.u16(half1);
    f.u32(P);
    if (f.decoding) {
      f.u32(R);
      f.u32(Q);
    } else {
      f.u32(Q);
      f.u32(R);
    }
    f.u16(half2);
    f.u16(half3);
    f.u16(half4);
    f.u16(half5);
    f.u16(half6);
    f.u16(half7);
    f.u16(half8);
    f.u16(half9);
  }
  DECLARE_RECORD(player_rank_item);
};

struct player_endless_rank_item {
  unsigned word1;
  char name[36];
  unsigned word2;
  unsigned short half1, half2, half3, half4;
  unsigned word3, word4, word5, word6, word7, word8;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.str(name);
    f.u32(word2);
    f.u16(half1);
    f.u16(half2);
    f.u16(half3);
    f.u16(half4);
    f.u32(word3);
    f.u32(word4);
    f.u32(word5);
    f.u32(word6);
    f.u32(word7);
    f.u32(word8);
  }
  DECLARE_RECORD(player_endless_rank_item);
};

struct pk_auto_detail_item {
  unsigned word1;
  char name[36];
  unsigned word2;
  unsigned short half1;
  unsigned word3;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.str(name);
    f.u32(word2);
    f.u16(half1);
    f.u32(word3);
  }
  DECLARE_RECORD(pk_auto_detail_item);
};

struct daily_task_info {
  unsigned word1, word2, word3, word4, word5;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
    f.u32(word4);
    f.u32(word5);
  }
  DECLARE_RECORD(daily_task_info);
};

// 4 bytes between the first word and the name are not sent.
struct player_notice_item {
  unsigned word1;
  unsigned unsent;
  char sender[36];
  unsigned short marquee;         // above 0: the notice also runs as a marquee
  unsigned short half1;
  unsigned short display_target;  // 0: the HUD's notice line
  unsigned word2;
  char text[2048];

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.str(sender);
    f.u16(marquee);
    f.u16(half1);
    f.u16(display_target);
    f.u32(word2);
    f.str(text);
  }
  DECLARE_RECORD(player_notice_item);
};

struct group_member_t {
  unsigned word1;
  char name[36];
  unsigned word2, word3, word4, word5, word6, word7, word8;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.str(name);
    f.u32(word2);
    f.u32(word3);
    f.u32(word4);
    f.u32(word5);
    f.u32(word6);
    f.u32(word7);
    f.u32(word8);
  }
  DECLARE_RECORD(group_member_t);
};

// A battle group of up to three members. The encoder lowers a larger member
// count to 3 (the stored count too); the decoder refuses a count above 3.
struct normal_group_info {
  unsigned word1, word2;
  unsigned short count;
  group_member_t members[3];

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
    f.array16(count, members, protocol::clamp_count);
  }
  DECLARE_RECORD(normal_group_info);
};

// One change of the group list.
struct group_step {
  unsigned short kind;
  unsigned word1;
  char name[36];
  unsigned word2, word3, word4, word5, word6, word7;

  template <class F> void fields(F& f) {
    f.u16(kind);
    f.u32(word1);
    f.str(name);
    f.u32(word2);
    f.u32(word3);
    f.u32(word4);
    f.u32(word5);
    f.u32(word6);
    f.u32(word7);
  }
  DECLARE_RECORD(group_step);
};

// Used by no message; its encoder limits the count as normal_group_info's
// does, to 300.
struct larage_group_info {
  unsigned word1;
  unsigned short count;
  group_member_t members[300];

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.array16(count, members, protocol::clamp_count);
  }
  DECLARE_RECORD(larage_group_info);
};
