#pragma once
// The messages around battles outside the in-battle envelope: battle groups
// (rooms), the game-state and role notices, reviving, the own position in the
// town, the automatic fight and the kick and invite notices of a group, idle
// hanging, buying dungeon entries and clearing cooldowns, and the endless
// tower. All travel on the game server's channel, except the login-notice use
// of CBuyJinyinFubenRequest on the account server's.
//
// Two request bodies serve many unrelated ids (CBuyJinyinFubenRequest, one
// word, and CResetEndlessRequest, one 16-bit word), and two answer bodies
// answer several of them: the id, not the class, says what a message means.
#include "Classes/protocol/field_list.h"
#include "Classes/protocol/message_body.h"
#include "Classes/protocol/records_player.h"
#include "Classes/protocol/records_social.h"

// 0x204c.
struct CGameNewGroupRequest : CMessageBody {
  unsigned short battle_type = 0;
  unsigned map = 0;

  template <class F> void fields(F& f) {
    f.u16(battle_type);
    f.u32(map);
  }
  DECLARE_MESSAGE(CGameNewGroupRequest);
};

// 0x204d. A result of 1 is announced to the windows instead of shown.
struct CGameNewGroupResponse : CMessageBody {
  unsigned result = 0;
  unsigned group_id = 0;
  unsigned short battle_type = 0;
  unsigned map = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(group_id);
    f.u16(battle_type);
    f.u32(map);
  }
  DECLARE_MESSAGE(CGameNewGroupResponse);
};

// 0x204e.
struct CGameGetGroupInfoRequest : CMessageBody {
  unsigned short battle_type = 0;
  unsigned short half1 = 0;

  template <class F> void fields(F& f) {
    f.u16(battle_type);
    f.u16(half1);
  }
  DECLARE_MESSAGE(CGameGetGroupInfoRequest);
};

// 0x204f: the group list.
struct CGameGetGroupInfoResponse : CMessageBody {
  static constexpr unsigned kGroupCapacity = 128;

  unsigned result = 0;
  unsigned short half1 = 0;
  unsigned stamp = 0;  // kept and sent in the next group-update request
  unsigned short count = 0;
  normal_group_info groups[kGroupCapacity] = {};

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u16(half1);
    f.u32(stamp);
    f.array16(count, groups);
  }
  DECLARE_MESSAGE(CGameGetGroupInfoResponse);
};

// 0x2050, awaits 0x2051.
struct CGameEnterGroupRequest : CMessageBody {
  unsigned group_id = 0;

  template <class F> void fields(F& f) { f.u32(group_id); }
  DECLARE_MESSAGE(CGameEnterGroupRequest);
};

// 0x2051.
struct CGameEnterGroupResponse : CMessageBody {
  unsigned result = 0;
  unsigned group_id = 0;
  unsigned short battle_type = 0;
  unsigned map = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(group_id);
    f.u16(battle_type);
    f.u32(map);
  }
  DECLARE_MESSAGE(CGameEnterGroupResponse);
};

// 0x2052.
struct CGameLeaveGroupRequest : CMessageBody {
  unsigned word1 = 0;

  template <class F> void fields(F& f) { f.u32(word1); }
  DECLARE_MESSAGE(CGameLeaveGroupRequest);
};

// 0x2053.
struct CGameLeaveGroupResponse : CMessageBody {
  unsigned result = 0;
  unsigned word1 = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
  }
  DECLARE_MESSAGE(CGameLeaveGroupResponse);
};

// 0x2056.
struct CGameGetGroupUpdateRequest : CMessageBody {
  unsigned short half1 = 0;  // the player document sends 2
  unsigned stamp = 0;        // of the last update received

  template <class F> void fields(F& f) {
    f.u16(half1);
    f.u32(stamp);
  }
  DECLARE_MESSAGE(CGameGetGroupUpdateRequest);
};

// 0x2057: the changes of the group list since the stamp.
struct CGameGetGroupUpdateResponse : CMessageBody {
  static constexpr unsigned kStepCapacity = 256;

  unsigned result = 0;  // non-zero: the player document asks for the whole list
  unsigned short battle_type = 0;
  unsigned word1 = 0;
  unsigned stamp = 0;
  unsigned short count = 0;
  group_step steps[kStepCapacity] = {};

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u16(battle_type);
    f.u32(word1);
    f.u32(stamp);
    f.array16(count, steps);
  }
  DECLARE_MESSAGE(CGameGetGroupUpdateResponse);
};

// 0x204a.
struct CGameNotifyGameState : CMessageBody {
  unsigned state = 0;  // 4 and 16 have special handling in the player document
  unsigned word1 = 0;
  unsigned group_id = 0;  // notices for another group are ignored

  template <class F> void fields(F& f) {
    f.u32(state);
    f.u32(word1);
    f.u32(group_id);
  }
  DECLARE_MESSAGE(CGameNotifyGameState);
};

// 0x204b: the roles of a battle and the players they belong to, as many
// players as roles.
struct CGameNotifyRoleInfo : CMessageBody {
  static constexpr unsigned kRoleCapacity = 16;
  static constexpr unsigned kNameCapacity = 16;

  unsigned short half1 = 0, half2 = 0;
  unsigned short role_count = 0;
  game_role_info roles[kRoleCapacity] = {};
  unsigned short name_count = 0;
  role_uid_and_name names[kNameCapacity] = {};

  template <class F> void fields(F& f) {
    f.u16(half1);
    f.u16(half2);
    f.array16(role_count, roles);
    f.array16(name_count, names);
  }
  DECLARE_MESSAGE(CGameNotifyRoleInfo);
};

// 0x205b.
struct CGameSetGameStateRequest : CMessageBody {
  unsigned state = 0;

  template <class F> void fields(F& f) { f.u32(state); }
  DECLARE_MESSAGE(CGameSetGameStateRequest);
};

// 0x205c. A failure for state 4 is shown as the result's text.
struct CGameSetGameStateResonse : CMessageBody {
  unsigned result = 0;
  unsigned state = 0;
  unsigned word1 = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(state);
    f.u32(word1);
  }
  DECLARE_MESSAGE(CGameSetGameStateResonse);
};

// 0x20d8.
struct CGameRelifeRequest : CMessageBody {
  unsigned word1 = 0, word2 = 0;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
  }
  DECLARE_MESSAGE(CGameRelifeRequest);
};

// 0x20d9.
struct CGameRelifeResponse : CMessageBody {
  unsigned result = 0;
  unsigned word1 = 0, word2 = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
    f.u32(word2);
  }
  DECLARE_MESSAGE(CGameRelifeResponse);
};

// 0x208b, no answer: the own position in the town.
struct CPlayerPosReport : CMessageBody {
  unsigned short half1 = 0;  // a word the player document holds
  unsigned short x = 0;
  unsigned short y = 0;

  template <class F> void fields(F& f) {
    f.u16(half1);
    f.u16(x);
    f.u16(y);
  }
  DECLARE_MESSAGE(CPlayerPosReport);
};

// 0x20e8: kick a player out of the group (its uid); 0x20eb: invite to join
// (0); received as 0x20ea, the kick notice.
struct CPlayerPKAutoStartRequest : CMessageBody {
  unsigned word1 = 0;

  template <class F> void fields(F& f) { f.u32(word1); }
  DECLARE_MESSAGE(CPlayerPKAutoStartRequest);
};

// 0x208e: automatic fight started; 0x20e9: result of the kick; 0x20ec: result
// of the invitation.
struct CPlayerPKAutoStartResponse : CMessageBody {
  unsigned result = 0;
  unsigned word1 = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
  }
  DECLARE_MESSAGE(CPlayerPKAutoStartResponse);
};

// 0x20c7.
struct CPlayerPKAutoResultResponse : CMessageBody {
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
  DECLARE_MESSAGE(CPlayerPKAutoResultResponse);
};

// 0x2060: start hanging (idle fighting).
struct CGuajiRequest : CMessageBody {
  unsigned word1 = 0;

  template <class F> void fields(F& f) { f.u32(word1); }
  DECLARE_MESSAGE(CGuajiRequest);
};

// 0x2061.
struct CGuajiResponse : CMessageBody {
  unsigned result = 0;
  unsigned word1 = 0, word2 = 0, word3 = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
  }
  DECLARE_MESSAGE(CGuajiResponse);
};

// The argument of several operations: 0x20a1 buy elite-dungeon entries, 0x20a3
// buy demon-king-dungeon entries, 0x20b4 buy battle entries (0), 0x20b6 clear
// the battle cooldown (0), 0x20d0 clear the hanging cooldown, 0x20da ask for
// the first-run gift state, and 0x20d6 to the account server: the server id,
// asking for the login notices.
struct CBuyJinyinFubenRequest : CMessageBody {
  unsigned argument = 0;

  template <class F> void fields(F& f) { f.u32(argument); }
  DECLARE_MESSAGE(CBuyJinyinFubenRequest);
};

// 0x20a2, 0x20a4, 0x20b5, 0x20b7, 0x20d1: the answers of the five game-server
// operations above.
struct CBuyJinyinFubenResponse : CMessageBody {
  unsigned result = 0;
  unsigned word1 = 0, word2 = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
    f.u32(word2);
  }
  DECLARE_MESSAGE(CBuyJinyinFubenResponse);
};

// 0x20dc, awaits 0x20dd: buy an endless-tower buff.
struct CBuyBuffRequest : CMessageBody {
  unsigned short buff = 0;

  template <class F> void fields(F& f) { f.u16(buff); }
  DECLARE_MESSAGE(CBuyBuffRequest);
};

// 0x20dd.
struct CBuyBuffResponse : CMessageBody {
  unsigned result = 0;

  template <class F> void fields(F& f) { f.u32(result); }
  DECLARE_MESSAGE(CBuyBuffResponse);
};

// 0x20e6, awaits 0x20e7; sent as 0.
struct CRefreshBuffRequest : CMessageBody {
  unsigned word1 = 0;

  template <class F> void fields(F& f) { f.u32(word1); }
  DECLARE_MESSAGE(CRefreshBuffRequest);
};

// 0x20e7.
struct CRefreshBuffResponse : CMessageBody {
  unsigned result = 0;

  template <class F> void fields(F& f) { f.u32(result); }
  DECLARE_MESSAGE(CRefreshBuffResponse);
};

// One 16-bit word, sent as 0, for several requests: 0x20e0 reset the endless
// tower, 0x20ed jump floors (awaits 0x20ef), 0x20e2 the tower ranking, 0x20e4
// claim the ranking reward, 0x20f0 the mail list, 0x20f4 the questionnaire
// list.
struct CResetEndlessRequest : CMessageBody {
  unsigned short half1 = 0;

  template <class F> void fields(F& f) { f.u16(half1); }
  DECLARE_MESSAGE(CResetEndlessRequest);
};

// 0x20e1.
struct CResetEndlessResponse : CMessageBody {
  unsigned result = 0;

  template <class F> void fields(F& f) { f.u32(result); }
  DECLARE_MESSAGE(CResetEndlessResponse);
};

// 0x20ef, the answer of the jump 0x20ed.
struct CJumpEndlessLayerResponse : CMessageBody {
  unsigned result = 0;
  unsigned reward_id = 0;  // shown as a reward message on success

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(reward_id);
  }
  DECLARE_MESSAGE(CJumpEndlessLayerResponse);
};

// 0x20de.
struct CEndlessNotify : CMessageBody {
  endless_info endless = {};

  template <class F> void fields(F& f) { f.record(endless); }
  DECLARE_MESSAGE(CEndlessNotify);
};

// 0x20e3: the tower ranking.
struct CGetEndlessRankResponse : CMessageBody {
  static constexpr unsigned kRankCapacity = 128;

  unsigned result = 0;
  unsigned word1 = 0, word2 = 0, word3 = 0, word4 = 0;
  unsigned short count = 0;
  player_endless_rank_item ranks[kRankCapacity] = {};

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
    f.u32(word4);
    f.array16(count, ranks);
  }
  DECLARE_MESSAGE(CGetEndlessRankResponse);
};

// 0x20e5.
struct CGetEndlessRewardResponse : CMessageBody {
  unsigned result = 0;
  unsigned reward_id = 0;  // shown as a reward message on success
  unsigned word1 = 0, word2 = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(reward_id);
    f.u32(word1);
    f.u32(word2);
  }
  DECLARE_MESSAGE(CGetEndlessRewardResponse);
};

// Defined with a codec; no message of the client uses them.
struct CGameSelectMapRequest : CMessageBody {
  unsigned word1 = 0;

  template <class F> void fields(F& f) { f.u32(word1); }
  DECLARE_MESSAGE(CGameSelectMapRequest);
};

struct CGameSelectMapResonse : CMessageBody {
  unsigned word1 = 0, word2 = 0;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
  }
  DECLARE_MESSAGE(CGameSelectMapResonse);
};

struct CGameNotifyMapChanged : CMessageBody {
  unsigned word1 = 0;

  template <class F> void fields(F& f) { f.u32(word1); }
  DECLARE_MESSAGE(CGameNotifyMapChanged);
};

struct CPlayerPKAutoResultRequest : CMessageBody {
  unsigned word1 = 0, word2 = 0, word3 = 0, word4 = 0;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
    f.u32(word4);
  }
  DECLARE_MESSAGE(CPlayerPKAutoResultRequest);
};
