#pragma once
// The records of the battle's sub-messages: role positions and hits, the hit
// summary, rankings and rewards, the activity's parameters and the scores of
// a finished battle.
#include "Classes/protocol/field_list.h"
#include "Classes/protocol/records_player.h"

struct role_sync_item {
  unsigned short half1, half2, half3;
  unsigned char byte1, byte2;

  template <class F> void fields(F& f) {
    f.u16(half1);
    f.u16(half2);
    f.u16(half3);
    f.u8(byte1);
    f.u8(byte2);
  }
  DECLARE_RECORD(role_sync_item);
};

struct game_hurt_once {
  unsigned short half1;
  unsigned word1, word2, word3;

  template <class F> void fields(F& f) {
    f.u16(half1);
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
  }
  DECLARE_RECORD(game_hurt_once);
};

struct game_step_attack {
  unsigned short half1, half2;
  unsigned word1;

  template <class F> void fields(F& f) {
    f.u16(half1);
    f.u16(half2);
    f.u32(word1);
  }
  DECLARE_RECORD(game_step_attack);
};

struct game_step_hurt {
  unsigned short half1, half2;
  unsigned word1;

  template <class F> void fields(F& f) {
    f.u16(half1);
    f.u16(half2);
    f.u32(word1);
  }
  DECLARE_RECORD(game_step_hurt);
};

// A role's hit summary. The hurt list holds up to 64 entries, twice the
// attack list, as the battle fills it from its per-role hit records.
struct single_game_check {
  static constexpr unsigned kHurtCapacity = 64;

  unsigned word1, word2;
  unsigned short attack_count;
  game_step_attack attacks[32];
  unsigned short hurt_count;
  game_step_hurt hurts[kHurtCapacity];

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
    f.array16(attack_count, attacks);
    f.array16(hurt_count, hurts);
  }
  DECLARE_RECORD(single_game_check);
};

struct game_rank_item {
  unsigned short half1, half2;
  char name[36];
  unsigned word1, word2;

  template <class F> void fields(F& f) {
    f.u16(half1);
    f.u16(half2);
    f.str(name);
    f.u32(word1);
    f.u32(word2);
  }
  DECLARE_RECORD(game_rank_item);
};

struct game_rank_reward_item {
  unsigned short half1, half2;
  char name[36];
  unsigned word1, word2, word3, word4, word5, word6;

  template <class F> void fields(F& f) {
    f.u16(half1);
    f.u16(half2);
    f.str(name);
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
    f.u32(word4);
    f.u32(word5);
    f.u32(word6);
  }
  DECLARE_RECORD(game_rank_reward_item);
};

struct game_activity_param {
  unsigned short half1, half2;
  unsigned word1, word2;
  unsigned long long value1, value2;
  unsigned word3;

  template <class F> void fields(F& f) {
    f.u16(half1);
    f.u16(half2);
    f.u32(word1);
    f.u32(word2);
    f.u64(value1);
    f.u64(value2);
    f.u32(word3);
  }
  DECLARE_RECORD(game_activity_param);
};

// One own-side role's result: its id, highest combo, total damage, remaining
// health as a percentage and its statistics.
struct player_score_t {
  unsigned word1, word2, word3, word4, word5;
  unsigned short half1, half2;
  game_role_info role;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
    f.u32(word4);
    f.u32(word5);
    f.u16(half1);
    f.u16(half2);
    f.record(role);
  }
  DECLARE_RECORD(player_score_t);
};

// Used by no message.
struct role_sync_once {
  unsigned word1;
  unsigned short half1, half2;
  unsigned char byte1, byte2;
  unsigned word2;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u16(half1);
    f.u16(half2);
    f.u8(byte1);
    f.u8(byte2);
    f.u32(word2);
  }
  DECLARE_RECORD(role_sync_once);
};
