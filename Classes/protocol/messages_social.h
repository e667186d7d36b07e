#pragma once
// The game-server messages of the rankings (the daily ranking, the fighting
// ranking near the player and its reward), friends (list, add, delete, greet),
// the other players in the town (the online list and their changes), chat and
// server notices, mail (list, state change, new mail) and the questionnaire.
//
// The mail list (0x20f0) and the questionnaire list (0x20f4) are asked with
// the one-word body CResetEndlessRequest of the group messages.
#include "Classes/protocol/field_list.h"
#include "Classes/protocol/message_body.h"
#include "Classes/protocol/records_mail.h"
#include "Classes/protocol/records_social.h"

// 0x2073 (the daily ranking, answered by 0x2074; sent as 0), 0x20c2 (the
// fighting ranking near the player, answer 0x20c3; sent as 0) and 0x20c4
// (claim the fighting-ranking reward, answered by 0x20c5).
struct CGetRankDayRequest : CMessageBody {
  unsigned arg = 0;

  template <class F> void fields(F& f) { f.u32(arg); }
  DECLARE_MESSAGE(CGetRankDayRequest);
};

// 0x2074: seven rankings of up to 20 lines each, behind nine words and a
// 16-bit field. The lines keep the exchange of Q and R of player_rank_item.
struct CGetRankDayResponse : CMessageBody {
  static constexpr unsigned kRankings = 7;
  static constexpr unsigned kLineCapacity = 20;

  unsigned result = 0;
  unsigned word1 = 0, word2 = 0, word3 = 0, word4 = 0, word5 = 0, word6 = 0, word7 = 0, word8 = 0;
  unsigned short half1 = 0;
  unsigned short counts[kRankings] = {};
  player_rank_item rankings[kRankings][kLineCapacity] = {};

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
    f.u32(word4);
    f.u32(word5);
    f.u32(word6);
    f.u32(word7);
    f.u32(word8);
    f.u16(half1);
    for (unsigned i = 0; i < kRankings; ++i) f.array16(counts[i], rankings[i]);
  }
  DECLARE_MESSAGE(CGetRankDayResponse);
};

// 0x20c3.
struct CGetPkRankResponse : CMessageBody {
  static constexpr unsigned kLineCapacity = 20;
  static constexpr unsigned kDetailCapacity = 64;

  unsigned result = 0;
  unsigned word1 = 0, word2 = 0;
  unsigned short half1 = 0;
  unsigned word3 = 0, word4 = 0, word5 = 0;
  unsigned short line_count = 0;
  player_rank_item lines[kLineCapacity] = {};
  unsigned short detail_count = 0;
  pk_auto_detail_item details[kDetailCapacity] = {};

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
    f.u32(word2);
    f.u16(half1);
    f.u32(word3);
    f.u32(word4);
    f.u32(word5);
    f.array16(line_count, lines);
    f.array16(detail_count, details);
  }
  DECLARE_MESSAGE(CGetPkRankResponse);
};

// 0x20c5.
struct CGetPkRankRewardResponse : CMessageBody {
  unsigned result = 0;
  unsigned word1 = 0, word2 = 0, word3 = 0, word4 = 0;
  unsigned reward_id = 0;  // shown as a reward message on success
  unsigned word5 = 0, word6 = 0, word7 = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
    f.u32(word4);
    f.u32(reward_id);
    f.u32(word5);
    f.u32(word6);
    f.u32(word7);
  }
  DECLARE_MESSAGE(CGetPkRankRewardResponse);
};

// 0x2065 (sent as 0).
struct CGetFriendInfoRequest : CMessageBody {
  unsigned zero = 0;

  template <class F> void fields(F& f) { f.u32(zero); }
  DECLARE_MESSAGE(CGetFriendInfoRequest);
};

// 0x2066.
struct CGetFriendInfoResponse : CMessageBody {
  static constexpr unsigned kFriendCapacity = 256;

  unsigned result = 0;
  unsigned short count = 0;
  friend_info friends[kFriendCapacity] = {};

  template <class F> void fields(F& f) {
    f.u32(result);
    f.array16(count, friends);
  }
  DECLARE_MESSAGE(CGetFriendInfoResponse);
};

// 0x2067.
struct CAddFriendRequest : CMessageBody {
  unsigned uid = 0;  // of the player to add

  template <class F> void fields(F& f) { f.u32(uid); }
  DECLARE_MESSAGE(CAddFriendRequest);
};

// 0x2068.
struct CAddFriendResponse : CMessageBody {
  unsigned result = 0;
  unsigned uid = 0;  // of the new friend

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(uid);
  }
  DECLARE_MESSAGE(CAddFriendResponse);
};

// 0x2069.
struct CDeleteFriendRequest : CMessageBody {
  unsigned uid = 0;

  template <class F> void fields(F& f) { f.u32(uid); }
  DECLARE_MESSAGE(CDeleteFriendRequest);
};

// 0x206a.
struct CDeleteFriendResponse : CMessageBody {
  unsigned result = 0;
  unsigned word1 = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
  }
  DECLARE_MESSAGE(CDeleteFriendResponse);
};

// 0x206b: greet a friend.
struct CMomoFriendRequest : CMessageBody {
  unsigned uid = 0;

  template <class F> void fields(F& f) { f.u32(uid); }
  DECLARE_MESSAGE(CMomoFriendRequest);
};

// 0x206c.
struct CMomoFriendResponse : CMessageBody {
  unsigned result = 0;
  unsigned uid = 0;  // the friend greeted

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(uid);
  }
  DECLARE_MESSAGE(CMomoFriendResponse);
};

// 0x2048.
struct CGetOnlinePlayerRequest : CMessageBody {
  unsigned short page = 0;

  template <class F> void fields(F& f) { f.u16(page); }
  DECLARE_MESSAGE(CGetOnlinePlayerRequest);
};

// 0x2049. The 128 summaries are built with every number member 0 (the
// summary's own constructor), so that what a line does not carry reads 0.
struct CGetOnlinePlayerResponse : CMessageBody {
  static constexpr unsigned kPlayerCapacity = 128;

  unsigned result = 0;
  unsigned short half1 = 0;
  unsigned short adds = 0;  // 0: the list replaces every player known so far
  unsigned short count = 0;
  player_kernel_simple players[kPlayerCapacity];

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u16(half1);
    f.u16(adds);
    f.array16(count, players);
  }
  DECLARE_MESSAGE(CGetOnlinePlayerResponse);
};

// 0x2089: changes of the players in view. The 32 summaries start with every
// number member 0, as in the online list.
struct CPlayerActiveNotify : CMessageBody {
  static constexpr unsigned kChangeCapacity = 32;

  unsigned short count = 0;
  player_active_info changes[kChangeCapacity] = {};

  template <class F> void fields(F& f) { f.array16(count, changes); }
  DECLARE_MESSAGE(CPlayerActiveNotify);
};

// 0x2062.
struct CTalkOnChannelRequest : CMessageBody {
  unsigned channel = 0;
  char text[2048] = {};

  template <class F> void fields(F& f) {
    f.u32(channel);
    f.str(text);
  }
  DECLARE_MESSAGE(CTalkOnChannelRequest);
};

// 0x2063.
struct CTalkOnChannelResponse : CMessageBody {
  unsigned result = 0;
  unsigned word1 = 0;
  char text[2048] = {};

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
    f.str(text);
  }
  DECLARE_MESSAGE(CTalkOnChannelResponse);
};

// 0x2064: chat lines and server notices for the player document's ring.
struct CNoticeNotify : CMessageBody {
  static constexpr unsigned kNoticeCapacity = 24;

  unsigned short count = 0;
  player_notice_item notices[kNoticeCapacity] = {};

  template <class F> void fields(F& f) { f.array16(count, notices); }
  DECLARE_MESSAGE(CNoticeNotify);
};

// 0x20f1 (the answer to 0x20f0): the player document keeps all 20 slots.
struct CGetMailInfoResponse : CMessageBody {
  static constexpr unsigned kMailCapacity = 20;

  unsigned result = 0;
  unsigned short count = 0;
  mail_item_info mails[kMailCapacity] = {};

  template <class F> void fields(F& f) {
    f.u32(result);
    f.array16(count, mails);
  }
  DECLARE_MESSAGE(CGetMailInfoResponse);
};

// 0x20f2.
struct CSetMailStateRequest : CMessageBody {
  unsigned mail = 0;  // 0: all mails
  unsigned state = 0;

  template <class F> void fields(F& f) {
    f.u32(mail);
    f.u32(state);
  }
  DECLARE_MESSAGE(CSetMailStateRequest);
};

// 0x20f3.
struct CSetMailStateResponse : CMessageBody {
  unsigned result = 0;
  unsigned mail = 0;   // 0: all mails
  unsigned state = 0;  // 1, 2, or 4 with mail 0
  unsigned reward_id = 0;  // not 0: shown as a reward message

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(mail);
    f.u32(state);
    f.u32(reward_id);
  }
  DECLARE_MESSAGE(CSetMailStateResponse);
};

// 0x2108: a new mail arrived.
struct CNewMailResponse : CMessageBody {
  unsigned word1 = 0;

  template <class F> void fields(F& f) { f.u32(word1); }
  DECLARE_MESSAGE(CNewMailResponse);
};

// 0x20f5 (the answer to 0x20f4).
struct CGetQAInfoResponse : CMessageBody {
  static constexpr unsigned kItemCapacity = 32;

  unsigned result = 0;
  unsigned short count = 0;
  qa_item_info items[kItemCapacity] = {};

  template <class F> void fields(F& f) {
    f.u32(result);
    f.array16(count, items);
  }
  DECLARE_MESSAGE(CGetQAInfoResponse);
};

// 0x20f6: the whole answered item and nothing else.
struct CSetQAInfoRequest : CMessageBody {
  qa_item_info item = {};

  template <class F> void fields(F& f) { f.record(item); }
  DECLARE_MESSAGE(CSetQAInfoRequest);
};

// 0x20f7.
struct CSetQAInfoResponse : CMessageBody {
  unsigned result = 0;
  qa_item_info item = {};

  template <class F> void fields(F& f) {
    f.u32(result);
    f.record(item);
  }
  DECLARE_MESSAGE(CSetQAInfoResponse);
};
