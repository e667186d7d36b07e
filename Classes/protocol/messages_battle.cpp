/*
 * Gives the battle's message classes their definitions and publishes two tables that lead from an
 * id to a class. A received envelope is resolved in two steps: its message id belongs to the first
 * table, and the sub-type it carries is then looked up in the second. For instance, a 0x2059 whose
 * sub-type is 21 leads to CGIGameGetRandPlayerResponse. Each row holds the functions that
 * construct, measure and describe its class, so code that has found a row can handle the body
 * without naming the type.
 */
#include "Classes/protocol/messages_battle.h"

#include "Classes/protocol/message_tables.h"

// Each class that the header marks with DECLARE_MESSAGE has its line here. The rows below read
// kName, encoded_size() and describe() from the class, so a new sub-message needs this line, a
// sub-type constant and a row. CGIGameAiMasterNotify has one line but four rows, sub-types 26 to
// 29, so its handler must still look at the sub-type.
DEFINE_MESSAGE(CGameInsideRequest)
DEFINE_MESSAGE(CGameInsideResponse)
DEFINE_MESSAGE(CGameInsideNotify)
DEFINE_MESSAGE(CGIGameSyncRequest)
DEFINE_MESSAGE(CGIGameSyncResponse)
DEFINE_MESSAGE(CGIGameSyncNotify)
DEFINE_MESSAGE(CGIGameCheckRequest)
DEFINE_MESSAGE(CGIGameCheckResponse)
DEFINE_MESSAGE(CGIGameCheckNotify)
DEFINE_MESSAGE(CGIGameOverRequest)
DEFINE_MESSAGE(CGIGameOverResponse)
DEFINE_MESSAGE(CGIGameOverNotify)
DEFINE_MESSAGE(CGIGameHurtSyncRequest)
DEFINE_MESSAGE(CGIGameGetRankRequest)
DEFINE_MESSAGE(CGIGameGetRankResponse)
DEFINE_MESSAGE(CGIGameGetActivityStateRequest)
DEFINE_MESSAGE(CGIGameGetActivityStateResponse)
DEFINE_MESSAGE(CGIGameActivityStateNotify)
DEFINE_MESSAGE(CGIGamePlayerStateNotify)
DEFINE_MESSAGE(CGIGameGetRandPlayerRequest)
DEFINE_MESSAGE(CGIGameGetRandPlayerResponse)
DEFINE_MESSAGE(CGIGameGetActivityRewardRequest)
DEFINE_MESSAGE(CGIGameGetActivityRewardResponse)
DEFINE_MESSAGE(CGIGamePkWithPlayerRequest)
DEFINE_MESSAGE(CGIGamePkWithPlayerResponse)
DEFINE_MESSAGE(CGIGameAiMasterNotify)

namespace {

using protocol::inbound;
using protocol::outbound;

// The envelopes. The player document reads the received two itself, field by
// field, and decodes the sub-message through MessageRegistry::game_inside();
// their classes serve the same layout to tests and tools.
constexpr protocol::MessageClass kBattleMessages[] = {
    outbound<CGameInsideRequest>(CHANNEL_GAME, MSGID_GAME_INSIDE_REQUEST),
    inbound<CGameInsideResponse>(CHANNEL_GAME, MSGID_GAME_INSIDE_RESPONSE),
    inbound<CGameInsideNotify>(CHANNEL_GAME, MSGID_GAME_INSIDE_NOTIFY),
};

// The sub-messages by sub-type, on the envelope's channel. Sub-types the
// client only sends are outbound, so a received one finds no class.
constexpr protocol::MessageClass kGameInsideMessages[] = {
    outbound<CGIGameSyncRequest>(CHANNEL_GAME, GI_GAME_SYNC_REQUEST),
    inbound<CGIGameSyncResponse>(CHANNEL_GAME, GI_GAME_SYNC_RESPONSE),
    inbound<CGIGameSyncNotify>(CHANNEL_GAME, GI_GAME_SYNC_NOTIFY),
    outbound<CGIGameCheckRequest>(CHANNEL_GAME, GI_GAME_CHECK_REQUEST),
    inbound<CGIGameCheckResponse>(CHANNEL_GAME, GI_GAME_CHECK_RESPONSE),
    inbound<CGIGameCheckNotify>(CHANNEL_GAME, GI_GAME_CHECK_NOTIFY),
    outbound<CGIGameOverRequest>(CHANNEL_GAME, GI_GAME_OVER_REQUEST),
    inbound<CGIGameOverResponse>(CHANNEL_GAME, GI_GAME_OVER_RESPONSE),
    inbound<CGIGameOverNotify>(CHANNEL_GAME, GI_GAME_OVER_NOTIFY),
    outbound<CGIGameHurtSyncRequest>(CHANNEL_GAME, GI_GAME_HURT_SYNC_REQUEST),
    outbound<CGIGameGetRankRequest>(CHANNEL_GAME, GI_GAME_GET_RANK_REQUEST),
    inbound<CGIGameGetRankResponse>(CHANNEL_GAME, GI_GAME_GET_RANK_RESPONSE),
    outbound<CGIGameGetActivityStateRequest>(CHANNEL_GAME, GI_GAME_GET_ACTIVITY_STATE_REQUEST),
    inbound<CGIGameGetActivityStateResponse>(CHANNEL_GAME, GI_GAME_GET_ACTIVITY_STATE_RESPONSE),
    inbound<CGIGamePlayerStateNotify>(CHANNEL_GAME, GI_GAME_PLAYER_STATE_NOTIFY),
    outbound<CGIGameGetRandPlayerRequest>(CHANNEL_GAME, GI_GAME_GET_RAND_PLAYER_REQUEST),
    inbound<CGIGameGetRandPlayerResponse>(CHANNEL_GAME, GI_GAME_GET_RAND_PLAYER_RESPONSE),
    outbound<CGIGameGetActivityRewardRequest>(CHANNEL_GAME, GI_GAME_GET_ACTIVITY_REWARD_REQUEST),
    inbound<CGIGameGetActivityRewardResponse>(CHANNEL_GAME, GI_GAME_GET_ACTIVITY_REWARD_RESPONSE),
    outbound<CGIGamePkWithPlayerRequest>(CHANNEL_GAME, GI_GAME_PK_WITH_PLAYER_REQUEST),
    inbound<CGIGamePkWithPlayerResponse>(CHANNEL_GAME, GI_GAME_PK_WITH_PLAYER_RESPONSE),
    inbound<CGIGameAiMasterNotify>(CHANNEL_GAME, GI_GAME_AI_MASTER_NOTIFY),
    inbound<CGIGameAiMasterNotify>(CHANNEL_GAME, GI_GAME_ROLE_DISCONNECT_NOTIFY),
    inbound<CGIGameAiMasterNotify>(CHANNEL_GAME, GI_GAME_ROLE_RECONNECT_NOTIFY),
    inbound<CGIGameAiMasterNotify>(CHANNEL_GAME, GI_GAME_ROLE_DISCONNECT_NOTIFY2),
    inbound<CGIGameActivityStateNotify>(CHANNEL_GAME, GI_GAME_ACTIVITY_STATE_NOTIFY),
};

}  // namespace

// Building the two inbound rows also checks the envelopes' size: the payload takes 0xFF00 = 65280
// of the dispatch buffer's 65536 bytes, which leaves 256 for the base class and the leading
// fields. A larger payload capacity that exceeds this stops the build.
protocol::MessageTable protocol::battle_message_table() { return table(kBattleMessages); }
// Kept apart from the envelopes because sub-types are small numbers on the same channel as real
// message ids; in a shared registry, sub-type 1 would answer a lookup for message id 1.
protocol::MessageTable protocol::game_inside_message_table() { return table(kGameInsideMessages); }
