#pragma once
// The game-server messages of the player's souls (drawing, upgrading, moving,
// composing and decomposing), skills, generals (charming, state, the notices
// of new and changed generals) and the notice of changed combat values.
#include "Classes/protocol/field_list.h"
#include "Classes/protocol/message_body.h"
#include "Classes/protocol/records_player.h"

// 0x2010; answered by 0x2011 when committing.
struct CNewSoulRequest : CMessageBody {
  enum : unsigned short {
    MODE_RESERVE = 0,  // with number 25: the reserve of offered souls
    MODE_TAKE = 1,     // number: the index of the offered soul taken
    MODE_MONEY = 3,    // with number 1: draw with money
  };

  unsigned short number = 0;
  unsigned short mode = 0;

  template <class F> void fields(F& f) {
    f.u16(number);
    f.u16(mode);
  }
  DECLARE_MESSAGE(CNewSoulRequest);
};

// 0x2011: the drawn or offered souls and six values after them.
struct CNewSoulResponse : CMessageBody {
  static constexpr unsigned kSoulCapacity = 25;

  unsigned result = 0;
  unsigned short count = 0;
  soul_simple_for_client souls[kSoulCapacity] = {};
  unsigned short flags = 0;
  unsigned short last_half = 0;  // kept in a misc word of the player
  unsigned word1 = 0;
  unsigned long long value64_1 = 0;
  unsigned word2 = 0;
  unsigned long long value64_2 = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.array16(count, souls);
    f.u16(flags);
    f.u16(last_half);
    f.u32(word1);
    f.u64(value64_1);
    f.u32(word2);
    f.u64(value64_2);
  }
  DECLARE_MESSAGE(CNewSoulResponse);
};

// 0x2012, answered by 0x2013.
struct CUpdateSoulRequest : CMessageBody {
  static constexpr unsigned kUsedCapacity = 25;

  unsigned soul = 0;
  unsigned arg1 = 0, arg2 = 0, arg3 = 0;
  unsigned short used_count = 0;
  unsigned used[kUsedCapacity] = {};  // uids of the souls to use up

  // Takes the first min(n, 25) uids of `list`.
  void set_used(const unsigned* list, unsigned n);

  template <class F> void fields(F& f) {
    f.u32(soul);
    f.u32(arg1);
    f.u32(arg2);
    f.u32(arg3);
    f.array16(used_count, used);
  }
  DECLARE_MESSAGE(CUpdateSoulRequest);
};

// 0x2013.
struct CUpdateSoulResponse : CMessageBody {
  static constexpr unsigned kUsedCapacity = 25;

  unsigned result = 0;
  unsigned uid = 0;  // of the upgraded soul
  unsigned value1 = 0, value2 = 0, value3 = 0;  // new values of three of its fields
  unsigned short used_count = 0;
  unsigned used[kUsedCapacity] = {};  // souls used up, removed from the player's
  unsigned value4 = 0;
  unsigned short value5 = 0;
  unsigned old_uid = 0;  // when it differs from uid, the soul is filed again

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(uid);
    f.u32(value1);
    f.u32(value2);
    f.u32(value3);
    f.array16(used_count, used);
    f.u32(value4);
    f.u16(value5);
    f.u32(old_uid);
  }
  DECLARE_MESSAGE(CUpdateSoulResponse);
};

// 0x2014, answered by 0x2015: the four arguments of the move in call order.
struct CMoveSoulRequest : CMessageBody {
  unsigned soul = 0;
  unsigned arg1 = 0, arg2 = 0, arg3 = 0;

  template <class F> void fields(F& f) {
    f.u32(soul);
    f.u32(arg1);
    f.u32(arg2);
    f.u32(arg3);
  }
  DECLARE_MESSAGE(CMoveSoulRequest);
};

// 0x2015.
struct CMoveSoulResponse : CMessageBody {
  unsigned result = 0;
  unsigned uid = 0;  // of the moved soul
  unsigned value1 = 0, value2 = 0, value3 = 0;  // its new values
  unsigned old_uid = 0;  // removed; the soul is filed again under uid
  unsigned word1 = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(uid);
    f.u32(value1);
    f.u32(value2);
    f.u32(value3);
    f.u32(old_uid);
    f.u32(word1);
  }
  DECLARE_MESSAGE(CMoveSoulResponse);
};

// 0x2016: the three arguments of the upgrade in call order.
struct CUpdateSkillRequest : CMessageBody {
  unsigned skill = 0;
  unsigned arg1 = 0, arg2 = 0;

  template <class F> void fields(F& f) {
    f.u32(skill);
    f.u32(arg1);
    f.u32(arg2);
  }
  DECLARE_MESSAGE(CUpdateSkillRequest);
};

// 0x2017.
struct CUpdateSkillResponse : CMessageBody {
  unsigned result = 0;
  unsigned skill = 0;
  unsigned word1 = 0;
  unsigned new_value = 0;  // kept for the skill
  unsigned word2 = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(skill);
    f.u32(word1);
    f.u32(new_value);
    f.u32(word2);
  }
  DECLARE_MESSAGE(CUpdateSkillResponse);
};

// 0x202a.
struct CNewSkillNotify : CMessageBody {
  unsigned word1 = 0, word2 = 0, word3 = 0;
  unsigned short half1 = 0;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
    f.u16(half1);
  }
  DECLARE_MESSAGE(CNewSkillNotify);
};

// 0x202c, answered by 0x202d.
struct CCharmGeneralRequest : CMessageBody {
  unsigned general = 0;
  unsigned arg = 0;

  template <class F> void fields(F& f) {
    f.u32(general);
    f.u32(arg);
  }
  DECLARE_MESSAGE(CCharmGeneralRequest);
};

// 0x202d.
struct CCharmGeneralResponse : CMessageBody {
  unsigned result = 0;
  unsigned general = 0;
  unsigned word1 = 0, word2 = 0;
  unsigned new_value1 = 0, new_value2 = 0;  // new values of the general

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(general);
    f.u32(word1);
    f.u32(word2);
    f.u32(new_value1);
    f.u32(new_value2);
  }
  DECLARE_MESSAGE(CCharmGeneralResponse);
};

// 0x202e, answered by 0x202f.
struct CSetGeneralStateRequest : CMessageBody {
  unsigned general = 0;
  unsigned state = 0;

  template <class F> void fields(F& f) {
    f.u32(general);
    f.u32(state);
  }
  DECLARE_MESSAGE(CSetGeneralStateRequest);
};

// 0x202f.
struct CSetGeneralStateResponse : CMessageBody {
  unsigned result = 0;
  unsigned general = 0;
  unsigned state = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(general);
    f.u32(state);
  }
  DECLARE_MESSAGE(CSetGeneralStateResponse);
};

// 0x208a.
struct CNewGeneralNotify : CMessageBody {
  general_info general = {};

  template <class F> void fields(F& f) { f.record(general); }
  DECLARE_MESSAGE(CNewGeneralNotify);
};

// 0x20c8.
struct CGeneralInfoNotify : CMessageBody {
  unsigned general = 0;
  unsigned new_value = 0;
  unsigned word1 = 0;

  template <class F> void fields(F& f) {
    f.u32(general);
    f.u32(new_value);
    f.u32(word1);
  }
  DECLARE_MESSAGE(CGeneralInfoNotify);
};

// 0x20b8.
struct CSoulDecomposeRequest : CMessageBody {
  unsigned soul = 0;

  template <class F> void fields(F& f) { f.u32(soul); }
  DECLARE_MESSAGE(CSoulDecomposeRequest);
};

// 0x20b9.
struct CSoulDecomposeResponse : CMessageBody {
  unsigned result = 0;
  unsigned uid = 0;     // of the decomposed soul, removed from the player's
  unsigned amount = 0;  // added to a counter of the player and shown

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(uid);
    f.u32(amount);
  }
  DECLARE_MESSAGE(CSoulDecomposeResponse);
};

// 0x20ba.
struct CSoulComposeRequest : CMessageBody {
  unsigned soul = 0;

  template <class F> void fields(F& f) { f.u32(soul); }
  DECLARE_MESSAGE(CSoulComposeRequest);
};

// 0x20bb.
struct CSoulComposeResponse : CMessageBody {
  unsigned result = 0;
  unsigned word1 = 0;
  soul_info soul = {};  // the composed soul
  unsigned amount = 0;  // added to a counter of the player

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
    f.record(soul);
    f.u32(amount);
  }
  DECLARE_MESSAGE(CSoulComposeResponse);
};

// 0x2092: the recalculated roles and combat values of the player.
struct CComatChangeNotify : CMessageBody {
  static constexpr unsigned kRoleCapacity = 16;

  unsigned short count = 0;
  game_role_info roles[kRoleCapacity] = {};
  player_calc calc = {};

  template <class F> void fields(F& f) {
    f.array16(count, roles);
    f.record(calc);
  }
  DECLARE_MESSAGE(CComatChangeNotify);
};
