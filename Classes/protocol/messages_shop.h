#pragma once
// The game-server messages of the merchant shops, the many reward claims, the
// extra experience and first-run gift, stamina, two further requests, the
// gold mine and the regional activities.
//
// One request body carries the argument of sixteen claims and one answer body
// fifteen answers; the id says which. Two ids are used both ways with other
// bodies: 0x2070 is sent as the mine collection and received as the goods of
// a merchant, 0x2071 is sent as the refresh of the goods and received as the
// mine's answer.
#include "Classes/protocol/field_list.h"
#include "Classes/protocol/message_body.h"
#include "Classes/protocol/records_items.h"
#include "Classes/protocol/records_player.h"
#include "Classes/protocol/records_regional.h"

// 0x201a, answered by 0x201b. The purchase's two arguments travel in reverse
// order: the second first.
struct CBuyGoodsRequest : CMessageBody {
  unsigned second_arg = 0;
  unsigned first_arg = 0;

  // The request of the purchase (first, second).
  static CBuyGoodsRequest of(unsigned first, unsigned second);

  template <class F> void fields(F& f) {
    f.u32(second_arg);
    f.u32(first_arg);
  }
  DECLARE_MESSAGE(CBuyGoodsRequest);
};

// 0x201b.
struct CBuyGoodsResponse : CMessageBody {
  unsigned result = 0;
  unsigned word1 = 0, word2 = 0;
  item_info item = {};  // the item bought

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
    f.u32(word2);
    f.record(item);
  }
  DECLARE_MESSAGE(CBuyGoodsResponse);
};

// 0x206f (a merchant's goods, answer 0x2070) and 0x2071 (refresh them,
// answered by 0x2072).
struct CGetStoreItemsRequest : CMessageBody {
  unsigned arg1 = 0, arg2 = 0;

  template <class F> void fields(F& f) {
    f.u32(arg1);
    f.u32(arg2);
  }
  DECLARE_MESSAGE(CGetStoreItemsRequest);
};

// 0x2070 (the answer to 0x206f) and 0x2072 (the answer to 0x2071).
struct CGetStoreItemsResponse : CMessageBody {
  static constexpr unsigned kOfferCapacity = 32;

  unsigned result = 0;
  unsigned word1 = 0, word2 = 0, word3 = 0;
  unsigned short count = 0;
  buy_item_one offers[kOfferCapacity] = {};
  unsigned word4 = 0, word5 = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
    f.array16(count, offers);
    f.u32(word4);
    f.u32(word5);
  }
  DECLARE_MESSAGE(CGetStoreItemsResponse);
};

// The argument of sixteen reward claims (0 for the money tree, the treasure
// bowl and the mine); the id says which claim.
struct CGetOnlineRewardRequest : CMessageBody {
  unsigned arg = 0;

  template <class F> void fields(F& f) { f.u32(arg); }
  DECLARE_MESSAGE(CGetOnlineRewardRequest);
};

// The answer of fifteen reward claims.
struct CGetOnlineRewardResponse : CMessageBody {
  unsigned result = 0;
  unsigned word1 = 0;
  unsigned reward_id = 0;  // shown as a reward message on success
  unsigned word2 = 0;
  unsigned short half1 = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
    f.u32(reward_id);
    f.u32(word2);
    f.u16(half1);
  }
  DECLARE_MESSAGE(CGetOnlineRewardResponse);
};

// The answers of the daily reward (0x2039) and of the daily-activity reward
// (0x20f9), whose layout the client does not know: the result word ends the
// wait for the answer, and whatever follows it is not read.
struct CRewardResultResponse : CMessageBody {
  unsigned result = 0;

  template <class F> void fields(F& f) { f.u32(result); }
  DECLARE_MESSAGE(CRewardResultResponse);
};

// 0x203a (the daily-reward state), 0x211a (the hot-configuration file list;
// sent as 0) and 0x211c (one hot-configuration file: its index).
struct CGetDailyRewardStateRequest : CMessageBody {
  unsigned arg = 0;

  template <class F> void fields(F& f) { f.u32(arg); }
  DECLARE_MESSAGE(CGetDailyRewardStateRequest);
};

// Defined, used by no message.
struct CGetDailyRewardStateResponse : CMessageBody {
  unsigned word1 = 0, word2 = 0, word3 = 0;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
  }
  DECLARE_MESSAGE(CGetDailyRewardStateResponse);
};

// 0x2046, answered by 0x2047: claim the extra (offline) experience.
struct CGetExpExtRewardRequest : CMessageBody {
  unsigned arg = 0;

  template <class F> void fields(F& f) { f.u32(arg); }
  DECLARE_MESSAGE(CGetExpExtRewardRequest);
};

// 0x2047.
struct CGetExpExtRewardResponse : CMessageBody {
  unsigned result = 0;
  unsigned word1 = 0;
  unsigned experience = 0;  // added to the generals

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
    f.u32(experience);
  }
  DECLARE_MESSAGE(CGetExpExtRewardResponse);
};

// 0x20db (the answer to 0x20da).
struct CGetFirstRunGiftStateResponse : CMessageBody {
  static constexpr unsigned kWordCapacity = 64;

  unsigned result = 0;
  unsigned word1 = 0;
  unsigned short count = 0;
  unsigned words[kWordCapacity] = {};

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
    f.array16(count, words);
  }
  DECLARE_MESSAGE(CGetFirstRunGiftStateResponse);
};

// 0x2085, answered by 0x2086: buy stamina.
struct CBuyTiliRequest : CMessageBody {
  unsigned amount = 0;

  template <class F> void fields(F& f) { f.u32(amount); }
  DECLARE_MESSAGE(CBuyTiliRequest);
};

// 0x2086.
struct CBuyTiliResponse : CMessageBody {
  unsigned result = 0;
  unsigned word1 = 0, word2 = 0, word3 = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
  }
  DECLARE_MESSAGE(CBuyTiliResponse);
};

// 0x20cc: claim the hourly stamina gift.
struct CGethourTiliRequest : CMessageBody {
  unsigned arg = 0;

  template <class F> void fields(F& f) { f.u32(arg); }
  DECLARE_MESSAGE(CGethourTiliRequest);
};

// 0x20cd.
struct CGethourTiliResponse : CMessageBody {
  unsigned result = 0;
  unsigned word1 = 0, word2 = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
    f.u32(word2);
  }
  DECLARE_MESSAGE(CGethourTiliResponse);
};

// Defined, used by no message.
struct CTiliUpdateNotify : CMessageBody {
  unsigned word1 = 0, word2 = 0, word3 = 0;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
  }
  DECLARE_MESSAGE(CTiliUpdateNotify);
};

// 0x2081, answered by 0x2082.
struct CRixinyisanRequest : CMessageBody {
  unsigned arg = 0;

  template <class F> void fields(F& f) { f.u32(arg); }
  DECLARE_MESSAGE(CRixinyisanRequest);
};

// 0x2082.
struct CRixinyisanResponse : CMessageBody {
  unsigned result = 0;
  unsigned word1 = 0, word2 = 0;
  unsigned amount = 0;  // shown with the text 12905
  unsigned word3 = 0, word4 = 0, word5 = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
    f.u32(word2);
    f.u32(amount);
    f.u32(word3);
    f.u32(word4);
    f.u32(word5);
  }
  DECLARE_MESSAGE(CRixinyisanResponse);
};

// 0x2083.
struct CRefreshXXRequest : CMessageBody {
  unsigned kind = 0;

  template <class F> void fields(F& f) { f.u32(kind); }
  DECLARE_MESSAGE(CRefreshXXRequest);
};

// 0x2084.
struct CRefreshXXResponse : CMessageBody {
  unsigned result = 0;
  unsigned word1 = 0, word2 = 0, word3 = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
  }
  DECLARE_MESSAGE(CRefreshXXResponse);
};

// 0x2075, answered by 0x2076: work in a mine.
struct CWorkForKuangRequest : CMessageBody {
  unsigned mine = 0;

  template <class F> void fields(F& f) { f.u32(mine); }
  DECLARE_MESSAGE(CWorkForKuangRequest);
};

// 0x2076.
struct CWorkForKuangResponse : CMessageBody {
  unsigned result = 0;  // 1: the fixed text 21705 in place of the result's own
  unsigned word1 = 0;
  unsigned reward_id = 0;  // shown as a reward message on success

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
    f.u32(reward_id);
  }
  DECLARE_MESSAGE(CWorkForKuangResponse);
};

// 0x20be: recruit a worker for the own mine.
struct CKuangRecruitWorkerRequest : CMessageBody {
  unsigned mine = 0;

  template <class F> void fields(F& f) { f.u32(mine); }
  DECLARE_MESSAGE(CKuangRecruitWorkerRequest);
};

// 0x20bf.
struct CKuangRecruitWorkerResponse : CMessageBody {
  unsigned result = 0;
  unsigned word1 = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
  }
  DECLARE_MESSAGE(CKuangRecruitWorkerResponse);
};

// 0x20c0: close the own mine (the player's mine word, sent only when not 0).
struct CKuangClosedRequest : CMessageBody {
  unsigned mine = 0;

  template <class F> void fields(F& f) { f.u32(mine); }
  DECLARE_MESSAGE(CKuangClosedRequest);
};

// 0x20c1.
struct CKuangClosedResponse : CMessageBody {
  unsigned result = 0;
  unsigned word1 = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
  }
  DECLARE_MESSAGE(CKuangClosedResponse);
};

// 0x20bd: a mine was closed.
struct CKuangClosedNotify : CMessageBody {
  unsigned mine = 0;       // compared with the player's own mine word
  unsigned uid = 0;        // of the player concerned; others are ignored
  unsigned reward_id = 0;  // shown as a reward message
  unsigned reason = 0;     // 0, 1, 2

  template <class F> void fields(F& f) {
    f.u32(mine);
    f.u32(uid);
    f.u32(reward_id);
    f.u32(reason);
  }
  DECLARE_MESSAGE(CKuangClosedNotify);
};

// 0x20bc: a worker joined the own mine.
struct CNotifyWorkerJoin : CMessageBody {
  unsigned mine = 0;  // notices for another mine are ignored
  unsigned worker_uid = 0;
  char worker_name[36] = {};
  unsigned word1 = 0;

  template <class F> void fields(F& f) {
    f.u32(mine);
    f.u32(worker_uid);
    f.str(worker_name);
    f.u32(word1);
  }
  DECLARE_MESSAGE(CNotifyWorkerJoin);
};

// 0x20fe, answered by 0x20ff: the regional activity state.
struct CGetZoneYuenanRequest : CMessageBody {
  unsigned arg = 0;

  template <class F> void fields(F& f) { f.u32(arg); }
  DECLARE_MESSAGE(CGetZoneYuenanRequest);
};

// 0x20ff.
struct CGetZoneYuenanResponse : CMessageBody {
  unsigned result = 0;
  unsigned word1 = 0;
  char text[36] = {};
  zone_yuenan_t zone = {};

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
    f.str(text);
    f.record(zone);
  }
  DECLARE_MESSAGE(CGetZoneYuenanResponse);
};

// 0x2100 (the regional share reward, answered by 0x2101) and 0x2104 (a
// consumption-activity reward, answered by 0x2105): the two arguments in call
// order.
struct CGetZoneYuenanRewardRequest : CMessageBody {
  unsigned arg1 = 0, arg2 = 0;

  template <class F> void fields(F& f) {
    f.u32(arg1);
    f.u32(arg2);
  }
  DECLARE_MESSAGE(CGetZoneYuenanRewardRequest);
};

// 0x2105.
struct CGetActivityRewardResponse : CMessageBody {
  unsigned result = 0;
  unsigned shown = 0;  // not 0: the reward is shown
  unsigned word1 = 0;
  unsigned reward_id = 0;
  tongji_info statistics = {};  // after the claim, copied over the player's

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(shown);
    f.u32(word1);
    f.u32(reward_id);
    f.record(statistics);
  }
  DECLARE_MESSAGE(CGetActivityRewardResponse);
};
