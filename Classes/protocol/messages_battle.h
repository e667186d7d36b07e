#pragma once
// The battle's exchange with the game server while it runs. Every sub-message
// travels inside a game-inside envelope: the request 0x2058, the answers
// 0x2059 and the notices 0x205a, each naming the sub-message by its sub-type.
// The sub-messages are bodies like any other; MessageRegistry::game_inside()
// maps each sub-type to its class, the received ones as Flow::inbound, so a
// received envelope whose sub-type is one the client only sends finds no class.
#include "Classes/protocol/field_list.h"
#include "Classes/protocol/message_body.h"
#include "Classes/protocol/records_battle.h"
#include "Classes/protocol/records_player.h"

enum : unsigned {
  MSGID_GAME_INSIDE_REQUEST = 0x2058,
  MSGID_GAME_INSIDE_RESPONSE = 0x2059,
  MSGID_GAME_INSIDE_NOTIFY = 0x205a,
};

// The sub-types of the envelopes.
enum : unsigned {
  GI_GAME_SYNC_REQUEST = 1,
  GI_GAME_SYNC_RESPONSE = 2,
  GI_GAME_SYNC_NOTIFY = 3,
  GI_GAME_CHECK_REQUEST = 4,
  GI_GAME_CHECK_RESPONSE = 5,
  GI_GAME_CHECK_NOTIFY = 6,
  GI_GAME_OVER_REQUEST = 7,
  GI_GAME_OVER_RESPONSE = 8,
  GI_GAME_OVER_NOTIFY = 9,
  GI_GAME_HURT_SYNC_REQUEST = 12,
  GI_GAME_GET_RANK_REQUEST = 14,
  GI_GAME_GET_RANK_RESPONSE = 15,
  GI_GAME_GET_ACTIVITY_STATE_REQUEST = 16,
  GI_GAME_GET_ACTIVITY_STATE_RESPONSE = 17,
  GI_GAME_PLAYER_STATE_NOTIFY = 18,
  GI_GAME_GET_RAND_PLAYER_REQUEST = 20,
  GI_GAME_GET_RAND_PLAYER_RESPONSE = 21,
  GI_GAME_GET_ACTIVITY_REWARD_REQUEST = 22,
  GI_GAME_GET_ACTIVITY_REWARD_RESPONSE = 23,
  GI_GAME_PK_WITH_PLAYER_REQUEST = 24,
  GI_GAME_PK_WITH_PLAYER_RESPONSE = 25,
  GI_GAME_AI_MASTER_NOTIFY = 26,         // the client that runs the AI changed
  GI_GAME_ROLE_DISCONNECT_NOTIFY = 27,   // a role's player disconnected
  GI_GAME_ROLE_RECONNECT_NOTIFY = 28,    // a role's player is back
  GI_GAME_ROLE_DISCONNECT_NOTIFY2 = 29,  // handled as 27
  GI_GAME_ACTIVITY_STATE_NOTIFY = 30,
};

// The room for an envelope's payload; sub-messages are encoded into it with
// this capacity.
constexpr unsigned kGameInsidePayloadCapacity = 0xFF00;

// 0x2058.
struct CGameInsideRequest : CMessageBody {
  unsigned sub_type = 0;
  unsigned short length = 0;
  char payload[kGameInsidePayloadCapacity] = {};

  template <class F> void fields(F& f) {
    f.u32(sub_type);
    f.u16(length);
    f.bytes(payload, length);
  }
  DECLARE_MESSAGE(CGameInsideRequest);
};

// 0x2059: an answer, behind a leading word that the client reads past.
struct CGameInsideResponse : CMessageBody {
  unsigned word1 = 0;
  unsigned sub_type = 0;
  unsigned short length = 0;
  char payload[kGameInsidePayloadCapacity] = {};

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(sub_type);
    f.u16(length);
    f.bytes(payload, length);
  }
  DECLARE_MESSAGE(CGameInsideResponse);
};

// 0x205a: a notice.
struct CGameInsideNotify : CMessageBody {
  unsigned sub_type = 0;
  unsigned short length = 0;
  char payload[kGameInsidePayloadCapacity] = {};

  template <class F> void fields(F& f) {
    f.u32(sub_type);
    f.u16(length);
    f.bytes(payload, length);
  }
  DECLARE_MESSAGE(CGameInsideNotify);
};

// Sub-type 1: the own side's role positions and hits since the last sync. Its
// sequence number and that of the check request come from one running counter.
struct CGIGameSyncRequest : CMessageBody {
  unsigned sequence = 0;
  unsigned short role_count = 0;
  role_sync_item roles[64] = {};
  unsigned short hurt_count = 0;
  game_hurt_once hurts[64] = {};

  template <class F> void fields(F& f) {
    f.u32(sequence);
    f.array16(role_count, roles);
    f.array16(hurt_count, hurts);
  }
  DECLARE_MESSAGE(CGIGameSyncRequest);
};

// Sub-type 2.
struct CGIGameSyncResponse : CMessageBody {
  unsigned word1 = 0, word2 = 0;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
  }
  DECLARE_MESSAGE(CGIGameSyncResponse);
};

// Sub-type 3: the other side's positions and hits, in the sync request's
// layout; the first word is the uid of the player whose roles these are.
struct CGIGameSyncNotify : CMessageBody {
  unsigned uid = 0;
  unsigned short role_count = 0;
  role_sync_item roles[64] = {};
  unsigned short hurt_count = 0;
  game_hurt_once hurts[64] = {};

  template <class F> void fields(F& f) {
    f.u32(uid);
    f.array16(role_count, roles);
    f.array16(hurt_count, hurts);
  }
  DECLARE_MESSAGE(CGIGameSyncNotify);
};

// Sub-type 4: a per-role hit summary.
struct CGIGameCheckRequest : CMessageBody {
  unsigned sequence = 0;
  single_game_check check = {};

  template <class F> void fields(F& f) {
    f.u32(sequence);
    f.record(check);
  }
  DECLARE_MESSAGE(CGIGameCheckRequest);
};

// Sub-type 5.
struct CGIGameCheckResponse : CMessageBody {
  unsigned word1 = 0, word2 = 0;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
  }
  DECLARE_MESSAGE(CGIGameCheckResponse);
};

// Sub-type 6: another role's hit summary.
struct CGIGameCheckNotify : CMessageBody {
  unsigned word1 = 0, word2 = 0;
  single_game_check check = {};

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
    f.record(check);
  }
  DECLARE_MESSAGE(CGIGameCheckNotify);
};

// Sub-type 7: the battle result, one score per own-side role taking part.
struct CGIGameOverRequest : CMessageBody {
  unsigned short win = 0;
  unsigned short battle_time = 0;  // seconds
  unsigned short battle_type = 0;
  unsigned room_id = 0;
  unsigned short score_count = 0;
  player_score_t scores[64] = {};
  char map[36] = {};  // the text of the current battle map

  template <class F> void fields(F& f) {
    f.u16(win);
    f.u16(battle_time);
    f.u16(battle_type);
    f.u32(room_id);
    f.array16(score_count, scores);
    f.str(map);
  }
  DECLARE_MESSAGE(CGIGameOverRequest);
};

// Sub-type 8: the settlement. The scores hold as many as the request sends.
struct CGIGameOverResponse : CMessageBody {
  static constexpr unsigned kScoreCapacity = 64;

  unsigned word1 = 0;
  unsigned short half1 = 0;
  unsigned short score_count = 0;
  player_score_t scores[kScoreCapacity] = {};

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u16(half1);
    f.array16(score_count, scores);
  }
  DECLARE_MESSAGE(CGIGameOverResponse);
};

// Sub-type 9: score and results of a finished battle.
struct CGIGameOverNotify : CMessageBody {
  unsigned score = 0;  // a positive score beating the stored one is the map's best
  unsigned word2 = 0, word3 = 0, word4 = 0, word5 = 0, word6 = 0;
  unsigned amount = 0;  // added to one of the player document's counters
  unsigned map_id = 0;
  unsigned word9 = 0;

  template <class F> void fields(F& f) {
    f.u32(score);
    f.u32(word2);
    f.u32(word3);
    f.u32(word4);
    f.u32(word5);
    f.u32(word6);
    f.u32(amount);
    f.u32(map_id);
    f.u32(word9);
  }
  DECLARE_MESSAGE(CGIGameOverNotify);
};

// Sub-type 12: the own role's damage totals.
struct CGIGameHurtSyncRequest : CMessageBody {
  game_hurt_once hurt = {};

  template <class F> void fields(F& f) { f.record(hurt); }
  DECLARE_MESSAGE(CGIGameHurtSyncRequest);
};

// Sub-type 14.
struct CGIGameGetRankRequest : CMessageBody {
  unsigned role_id = 0;  // the own role's

  template <class F> void fields(F& f) { f.u32(role_id); }
  DECLARE_MESSAGE(CGIGameGetRankRequest);
};

// Sub-type 15: the damage ranking and the own entry.
struct CGIGameGetRankResponse : CMessageBody {
  unsigned word1 = 0;
  unsigned short count = 0;
  game_rank_item ranks[64] = {};
  game_rank_item own = {};
  unsigned word2 = 0, word3 = 0;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.array16(count, ranks);
    f.record(own);
    f.u32(word2);
    f.u32(word3);
  }
  DECLARE_MESSAGE(CGIGameGetRankResponse);
};

// Sub-type 16.
struct CGIGameGetActivityStateRequest : CMessageBody {
  unsigned word1 = 0;  // the battle sends 0

  template <class F> void fields(F& f) { f.u32(word1); }
  DECLARE_MESSAGE(CGIGameGetActivityStateRequest);
};

// Sub-type 17.
struct CGIGameGetActivityStateResponse : CMessageBody {
  unsigned result = 0;
  unsigned short state = 0;
  unsigned time = 0;
  unsigned word1 = 0;
  game_activity_param param = {};
  unsigned word2 = 0, word3 = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u16(state);
    f.u32(time);
    f.u32(word1);
    f.record(param);
    f.u32(word2);
    f.u32(word3);
  }
  DECLARE_MESSAGE(CGIGameGetActivityStateResponse);
};

// Sub-type 30: the activity's state, sent unasked; it reaches the handler of
// sub-type 17.
struct CGIGameActivityStateNotify : CMessageBody {
  unsigned time = 0;
  unsigned word1 = 0;
  game_activity_param param = {};

  template <class F> void fields(F& f) {
    f.u32(time);
    f.u32(word1);
    f.record(param);
  }
  DECLARE_MESSAGE(CGIGameActivityStateNotify);
};

// Sub-type 18: a player who joined.
struct CGIGamePlayerStateNotify : CMessageBody {
  role_uid_and_name player = {};

  template <class F> void fields(F& f) { f.record(player); }
  DECLARE_MESSAGE(CGIGamePlayerStateNotify);
};

// Sub-type 20.
struct CGIGameGetRandPlayerRequest : CMessageBody {
  unsigned short count = 0;  // players asked for; the battle asks for 10

  template <class F> void fields(F& f) { f.u16(count); }
  DECLARE_MESSAGE(CGIGameGetRandPlayerRequest);
};

// Sub-type 21: the random opponents. The battle takes at most 10 players other
// than itself; the list holds 64 so that an answer that includes the own
// player and more than asked for still decodes.
struct CGIGameGetRandPlayerResponse : CMessageBody {
  static constexpr unsigned kPlayerCapacity = 64;

  unsigned word1 = 0;
  unsigned short count = 0;
  role_uid_and_name players[kPlayerCapacity] = {};

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.array16(count, players);
  }
  DECLARE_MESSAGE(CGIGameGetRandPlayerResponse);
};

// Sub-type 22.
struct CGIGameGetActivityRewardRequest : CMessageBody {
  unsigned role_id = 0;  // the own role's

  template <class F> void fields(F& f) { f.u32(role_id); }
  DECLARE_MESSAGE(CGIGameGetActivityRewardRequest);
};

// Sub-type 23.
struct CGIGameGetActivityRewardResponse : CMessageBody {
  unsigned word1 = 0;
  unsigned short count = 0;
  game_rank_reward_item rewards[64] = {};
  game_rank_reward_item reward1 = {};
  game_rank_reward_item reward2 = {};
  unsigned word2 = 0;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.array16(count, rewards);
    f.record(reward1);
    f.record(reward2);
    f.u32(word2);
  }
  DECLARE_MESSAGE(CGIGameGetActivityRewardResponse);
};

// Sub-type 24: fight the player chosen on the player-versus-environment screen.
struct CGIGamePkWithPlayerRequest : CMessageBody {
  unsigned opponent = 0;

  template <class F> void fields(F& f) { f.u32(opponent); }
  DECLARE_MESSAGE(CGIGamePkWithPlayerRequest);
};

// Sub-type 25.
struct CGIGamePkWithPlayerResponse : CMessageBody {
  unsigned result = 0;  // non-zero: the screen shows its text and leaves the group
  unsigned word1 = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
  }
  DECLARE_MESSAGE(CGIGamePkWithPlayerResponse);
};

// Sub-types 26 to 29. 26: the player whose client now runs the AI (the own uid
// makes this client the master); 27 and 29: the player whose roles the AI
// takes over; 28: the player who is back.
struct CGIGameAiMasterNotify : CMessageBody {
  unsigned uid = 0;

  template <class F> void fields(F& f) { f.u32(uid); }
  DECLARE_MESSAGE(CGIGameAiMasterNotify);
};
