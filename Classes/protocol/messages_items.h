#pragma once
// The game-server messages that change the player's items: wearing equipment,
// upgrading, socketing and refining, selling, composing and exchanging, the
// notices of new and changed items and of rewards, and the two kinds of
// treasure box (a random box opened and then committed, and a normal box).
//
// 0x2095 is used both ways: the client sends it as the random-box commit
// (answered by 0x2097, not 0x2096) and receives it as the random-box opening.
#include "Classes/protocol/field_list.h"
#include "Classes/protocol/message_body.h"
#include "Classes/protocol/records_items.h"
#include "Classes/protocol/records_player.h"

// 0x2008, answered by 0x2009. The sender puts in only the uids of equipment
// and wings (item types 1 to 7) and sends nothing when none is left.
struct CEquipmentItemRequest : CMessageBody {
  static constexpr unsigned kUidCapacity = 8;

  unsigned target = 0;  // the leading word: the target of the operation
  unsigned short count = 0;
  unsigned uids[kUidCapacity] = {};

  template <class F> void fields(F& f) {
    f.u32(target);
    f.array16(count, uids);
  }
  DECLARE_MESSAGE(CEquipmentItemRequest);
};

// 0x2009.
struct CEquipmentItemResponse : CMessageBody {
  unsigned result = 0;
  unsigned new_position = 0;  // of the item put on
  unsigned put_on_uid = 0;
  unsigned taken_off_uid = 0;  // 0: none; that item's position becomes -1

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(new_position);
    f.u32(put_on_uid);
    f.u32(taken_off_uid);
  }
  DECLARE_MESSAGE(CEquipmentItemResponse);
};

// 0x200a.
struct CUpdateItemRequest : CMessageBody {
  unsigned uid = 0;
  unsigned short arg1 = 0;
  unsigned short arg2 = 0;

  template <class F> void fields(F& f) {
    f.u32(uid);
    f.u16(arg1);
    f.u16(arg2);
  }
  DECLARE_MESSAGE(CUpdateItemRequest);
};

// 0x200b.
struct CUpdateItemResponse : CMessageBody {
  static constexpr unsigned kMaterialCapacity = 32;

  unsigned result = 0;
  unsigned uid = 0;
  unsigned new_base_id = 0;         // 0 or unchanged: the item keeps its kind
  unsigned short new_upgrade = 0;   // the new value of the item's third field
  unsigned short half1 = 0;
  unsigned word1 = 0;
  unsigned long long value64 = 0;
  unsigned short material_count = 0;
  simple_id_and_amount materials[kMaterialCapacity] = {};  // consumed

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(uid);
    f.u32(new_base_id);
    f.u16(new_upgrade);
    f.u16(half1);
    f.u32(word1);
    f.u64(value64);
    f.array16(material_count, materials);
  }
  DECLARE_MESSAGE(CUpdateItemResponse);
};

// 0x200c.
struct CGlyphItemRequest : CMessageBody {
  unsigned uid = 0;
  unsigned short arg = 0;

  template <class F> void fields(F& f) {
    f.u32(uid);
    f.u16(arg);
  }
  DECLARE_MESSAGE(CGlyphItemRequest);
};

// 0x200d.
struct CGlyphItemResponse : CMessageBody {
  unsigned result = 0;
  unsigned uid = 0;
  unsigned short half1 = 0;
  unsigned second_uid = 0;
  unsigned new_value = 0;  // the item's 32-bit field in front of its position
  unsigned step_amount = 0;
  unsigned steps = 0;      // above 1: the steps and the total gain are shown

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(uid);
    f.u16(half1);
    f.u32(second_uid);
    f.u32(new_value);
    f.u32(step_amount);
    f.u32(steps);
  }
  DECLARE_MESSAGE(CGlyphItemResponse);
};

// 0x200e, answered by 0x200f.
struct CSlotItemRequest : CMessageBody {
  unsigned uid = 0;
  unsigned zero = 0;  // sent as 0
  unsigned short socket = 0;

  template <class F> void fields(F& f) {
    f.u32(uid);
    f.u32(zero);
    f.u16(socket);
  }
  DECLARE_MESSAGE(CSlotItemRequest);
};

// 0x200f.
struct CSlotItemResponse : CMessageBody {
  unsigned result = 0;
  unsigned uid = 0;
  unsigned word1 = 0;
  unsigned short socket = 0;   // 0 to 2; others are ignored
  unsigned short content = 0;  // the socket's new content
  unsigned word2 = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(uid);
    f.u32(word1);
    f.u16(socket);
    f.u16(content);
    f.u32(word2);
  }
  DECLARE_MESSAGE(CSlotItemResponse);
};

// 0x2019.
struct CUseItemResponse : CMessageBody {
  unsigned result = 0;
  unsigned word1 = 0;
  unsigned short half1 = 0;
  unsigned word2 = 0;
  unsigned long long value64 = 0;
  unsigned word3 = 0, word4 = 0, word5 = 0, word6 = 0, word7 = 0, word8 = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
    f.u16(half1);
    f.u32(word2);
    f.u64(value64);
    f.u32(word3);
    f.u32(word4);
    f.u32(word5);
    f.u32(word6);
    f.u32(word7);
    f.u32(word8);
  }
  DECLARE_MESSAGE(CUseItemResponse);
};

// Defined, never sent.
struct CUseItemRequest : CMessageBody {
  unsigned word1 = 0;

  template <class F> void fields(F& f) { f.u32(word1); }
  DECLARE_MESSAGE(CUseItemRequest);
};

// 0x2030, answered by 0x2031.
struct CSaleItemRequest : CMessageBody {
  static constexpr unsigned kUidCapacity = 10;

  unsigned short count = 0;
  unsigned uids[kUidCapacity] = {};

  // Takes the first min(n, 10) uids of `list`.
  void set_uids(const unsigned* list, unsigned n);

  template <class F> void fields(F& f) { f.array16(count, uids); }
  DECLARE_MESSAGE(CSaleItemRequest);
};

// 0x2031: the uids of the items sold, each removed from the item map.
struct CSaleItemResponse : CMessageBody {
  static constexpr unsigned kUidCapacity = 10;

  unsigned result = 0;
  unsigned short count = 0;
  unsigned uids[kUidCapacity] = {};
  unsigned word1 = 0;
  unsigned long long value64 = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.array16(count, uids);
    f.u32(word1);
    f.u64(value64);
  }
  DECLARE_MESSAGE(CSaleItemResponse);
};

// 0x2032, answered by 0x2033.
struct CComposeItemRequest : CMessageBody {
  unsigned uid = 0;
  unsigned amount = 0;

  template <class F> void fields(F& f) {
    f.u32(uid);
    f.u32(amount);
  }
  DECLARE_MESSAGE(CComposeItemRequest);
};

// 0x2033.
struct CComposeItemResponse : CMessageBody {
  static constexpr unsigned kMaterialCapacity = 32;

  unsigned result = 0;
  unsigned word1 = 0;
  item_info item = {};  // the new item
  unsigned short material_count = 0;
  simple_id_and_amount materials[kMaterialCapacity] = {};  // consumed

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
    f.record(item);
    f.array16(material_count, materials);
  }
  DECLARE_MESSAGE(CComposeItemResponse);
};

// 0x202b.
struct CNewItemNotify : CMessageBody {
  static constexpr unsigned kItemCapacity = 128;

  unsigned short count = 0;
  item_info items[kItemCapacity] = {};

  template <class F> void fields(F& f) { f.array16(count, items); }
  DECLARE_MESSAGE(CNewItemNotify);
};

// 0x2102.
struct CItemChangeNotify : CMessageBody {
  static constexpr unsigned kChangeCapacity = 128;

  unsigned short count = 0;
  simple_id_and_amount changes[kChangeCapacity] = {};

  template <class F> void fields(F& f) { f.array16(count, changes); }
  DECLARE_MESSAGE(CItemChangeNotify);
};

// 0x2028: shown as item-gain icons when its id is the pending reward id.
struct CRewardNotify : CMessageBody {
  static constexpr unsigned kItemCapacity = 128;

  unsigned word1 = 0, word2 = 0, word3 = 0, word4 = 0, word5 = 0, word6 = 0, word7 = 0, word8 = 0,
           word9 = 0, word10 = 0, word11 = 0;
  unsigned short count = 0;
  item_info items[kItemCapacity] = {};  // rewarded items

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
    f.u32(word4);
    f.u32(word5);
    f.u32(word6);
    f.u32(word7);
    f.u32(word8);
    f.u32(word9);
    f.u32(word10);
    f.u32(word11);
    f.array16(count, items);
  }
  DECLARE_MESSAGE(CRewardNotify);
};

// 0x2106, answered by 0x2107.
struct CExchangeItemRequest : CMessageBody {
  unsigned entry = 0;
  unsigned zero = 0;  // sent as 0

  template <class F> void fields(F& f) {
    f.u32(entry);
    f.u32(zero);
  }
  DECLARE_MESSAGE(CExchangeItemRequest);
};

// 0x2107.
struct CExchangeItemResponse : CMessageBody {
  unsigned result = 0;
  unsigned word1 = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
  }
  DECLARE_MESSAGE(CExchangeItemResponse);
};

// 0x2094, answered by 0x2095.
struct COpenRandBoxRequest : CMessageBody {
  unsigned box_uid = 0;

  template <class F> void fields(F& f) { f.u32(box_uid); }
  DECLARE_MESSAGE(COpenRandBoxRequest);
};

// 0x2095 received (the id of the commit request in the other direction).
struct COpenRandBoxResponse : CMessageBody {
  static constexpr unsigned kOfferCapacity = 12;
  static constexpr unsigned kWordCapacity = 32;

  unsigned result = 0;
  unsigned word1 = 0;
  unsigned word2 = 0;
  unsigned short offer_count = 0;
  simple_id_and_amount offers[kOfferCapacity] = {};
  unsigned short word_count = 0;
  unsigned words[kWordCapacity] = {};

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
    f.u32(word2);
    f.array16(offer_count, offers);
    f.array16(word_count, words);
  }
  DECLARE_MESSAGE(COpenRandBoxResponse);
};

// 0x2095 sent, answered by 0x2097.
struct CCommitRandBoxRequest : CMessageBody {
  unsigned box_uid = 0;
  unsigned choice = 0;

  template <class F> void fields(F& f) {
    f.u32(box_uid);
    f.u32(choice);
  }
  DECLARE_MESSAGE(CCommitRandBoxRequest);
};

// 0x2097.
struct CCommitRandBoxResponse : CMessageBody {
  unsigned result = 0;
  unsigned word1 = 0, word2 = 0, word3 = 0, word4 = 0, word5 = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
    f.u32(word4);
    f.u32(word5);
  }
  DECLARE_MESSAGE(CCommitRandBoxResponse);
};

// 0x2098, answered by 0x2099.
struct COpenNormalBoxRequest : CMessageBody {
  unsigned box_uid = 0;

  template <class F> void fields(F& f) { f.u32(box_uid); }
  DECLARE_MESSAGE(COpenNormalBoxRequest);
};

// 0x2099.
struct COpenNormalBoxResponse : CMessageBody {
  unsigned result = 0;
  unsigned word1 = 0;
  unsigned reward_id = 0;  // shown as a reward message on success
  unsigned word2 = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
    f.u32(reward_id);
    f.u32(word2);
  }
  DECLARE_MESSAGE(COpenNormalBoxResponse);
};
