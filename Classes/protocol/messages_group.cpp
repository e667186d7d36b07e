/*
 * Defines the message classes for groups, game state, dungeon entries and the endless tower, and
 * publishes the table that ties their ids to them. The path runs from a (channel, id, direction)
 * key to a row, and from the row's function pointers to a constructed, measured or described body.
 * It does not run backwards: CResetEndlessRequest stands under six ids and CBuyJinyinFubenRequest
 * under six more, so a body alone cannot tell which operation it belongs to. Whoever sends or
 * handles one has to keep its id beside it.
 */
#include "Classes/protocol/messages_group.h"

#include "Classes/protocol/message_tables.h"

// A class with an id is entered in three places: DECLARE_MESSAGE in the header, a line here and at
// least one row in the table below. A class without a row can still be used directly by its type,
// but no lookup by id leads to it. The names must match in all three places, including the
// spelling Resonse. One line is enough however many ids share the class: CPlayerPKAutoStartRequest
// is outbound for 0x20e8 and 0x20eb and inbound for 0x20ea, with the same layout in both
// directions.
DEFINE_MESSAGE(CGameNewGroupRequest)
DEFINE_MESSAGE(CGameNewGroupResponse)
DEFINE_MESSAGE(CGameGetGroupInfoRequest)
DEFINE_MESSAGE(CGameGetGroupInfoResponse)
DEFINE_MESSAGE(CGameEnterGroupRequest)
DEFINE_MESSAGE(CGameEnterGroupResponse)
DEFINE_MESSAGE(CGameLeaveGroupRequest)
DEFINE_MESSAGE(CGameLeaveGroupResponse)
DEFINE_MESSAGE(CGameGetGroupUpdateRequest)
DEFINE_MESSAGE(CGameGetGroupUpdateResponse)
DEFINE_MESSAGE(CGameNotifyGameState)
DEFINE_MESSAGE(CGameNotifyRoleInfo)
DEFINE_MESSAGE(CGameSetGameStateRequest)
DEFINE_MESSAGE(CGameSetGameStateResonse)
DEFINE_MESSAGE(CGameRelifeRequest)
DEFINE_MESSAGE(CGameRelifeResponse)
DEFINE_MESSAGE(CPlayerPosReport)
DEFINE_MESSAGE(CPlayerPKAutoStartRequest)
DEFINE_MESSAGE(CPlayerPKAutoStartResponse)
DEFINE_MESSAGE(CPlayerPKAutoResultResponse)
DEFINE_MESSAGE(CGuajiRequest)
DEFINE_MESSAGE(CGuajiResponse)
DEFINE_MESSAGE(CBuyJinyinFubenRequest)
DEFINE_MESSAGE(CBuyJinyinFubenResponse)
DEFINE_MESSAGE(CBuyBuffRequest)
DEFINE_MESSAGE(CBuyBuffResponse)
DEFINE_MESSAGE(CRefreshBuffRequest)
DEFINE_MESSAGE(CRefreshBuffResponse)
DEFINE_MESSAGE(CResetEndlessRequest)
DEFINE_MESSAGE(CResetEndlessResponse)
DEFINE_MESSAGE(CJumpEndlessLayerResponse)
DEFINE_MESSAGE(CEndlessNotify)
DEFINE_MESSAGE(CGetEndlessRankResponse)
DEFINE_MESSAGE(CGetEndlessRewardResponse)
DEFINE_MESSAGE(CGameSelectMapRequest)
DEFINE_MESSAGE(CGameSelectMapResonse)
DEFINE_MESSAGE(CGameNotifyMapChanged)
DEFINE_MESSAGE(CPlayerPKAutoResultRequest)

namespace {

using protocol::inbound;
using protocol::outbound;

// CGameSelectMapRequest, CGameSelectMapResonse, CGameNotifyMapChanged and
// CPlayerPKAutoResultRequest have no id: no message of the client uses them.
constexpr protocol::MessageClass kGroupMessages[] = {
    inbound<CGameNotifyGameState>(CHANNEL_GAME, 0x204a),
    inbound<CGameNotifyRoleInfo>(CHANNEL_GAME, 0x204b),
    outbound<CGameNewGroupRequest>(CHANNEL_GAME, 0x204c),
    inbound<CGameNewGroupResponse>(CHANNEL_GAME, 0x204d),
    outbound<CGameGetGroupInfoRequest>(CHANNEL_GAME, 0x204e),
    inbound<CGameGetGroupInfoResponse>(CHANNEL_GAME, 0x204f),
    outbound<CGameEnterGroupRequest>(CHANNEL_GAME, 0x2050),
    inbound<CGameEnterGroupResponse>(CHANNEL_GAME, 0x2051),
    outbound<CGameLeaveGroupRequest>(CHANNEL_GAME, 0x2052),
    inbound<CGameLeaveGroupResponse>(CHANNEL_GAME, 0x2053),
    outbound<CGameGetGroupUpdateRequest>(CHANNEL_GAME, 0x2056),
    inbound<CGameGetGroupUpdateResponse>(CHANNEL_GAME, 0x2057),
    outbound<CGameSetGameStateRequest>(CHANNEL_GAME, 0x205b),
    inbound<CGameSetGameStateResonse>(CHANNEL_GAME, 0x205c),
    outbound<CGuajiRequest>(CHANNEL_GAME, 0x2060),
    inbound<CGuajiResponse>(CHANNEL_GAME, 0x2061),
    outbound<CPlayerPosReport>(CHANNEL_GAME, 0x208b),
    inbound<CPlayerPKAutoStartResponse>(CHANNEL_GAME, 0x208e),  // automatic fight started
    outbound<CBuyJinyinFubenRequest>(CHANNEL_GAME, 0x20a1),     // elite-dungeon entries
    inbound<CBuyJinyinFubenResponse>(CHANNEL_GAME, 0x20a2),
    outbound<CBuyJinyinFubenRequest>(CHANNEL_GAME, 0x20a3),     // demon-king-dungeon entries
    inbound<CBuyJinyinFubenResponse>(CHANNEL_GAME, 0x20a4),
    outbound<CBuyJinyinFubenRequest>(CHANNEL_GAME, 0x20b4),     // battle entries
    inbound<CBuyJinyinFubenResponse>(CHANNEL_GAME, 0x20b5),
    outbound<CBuyJinyinFubenRequest>(CHANNEL_GAME, 0x20b6),     // clear the battle cooldown
    inbound<CBuyJinyinFubenResponse>(CHANNEL_GAME, 0x20b7),
    inbound<CPlayerPKAutoResultResponse>(CHANNEL_GAME, 0x20c7),
    outbound<CBuyJinyinFubenRequest>(CHANNEL_GAME, 0x20d0),     // clear the hanging cooldown
    inbound<CBuyJinyinFubenResponse>(CHANNEL_GAME, 0x20d1),
    outbound<CGameRelifeRequest>(CHANNEL_GAME, 0x20d8),
    inbound<CGameRelifeResponse>(CHANNEL_GAME, 0x20d9),
    outbound<CBuyJinyinFubenRequest>(CHANNEL_GAME, 0x20da),     // first-run gift state, answered by 0x20db
    outbound<CBuyBuffRequest>(CHANNEL_GAME, 0x20dc),
    inbound<CBuyBuffResponse>(CHANNEL_GAME, 0x20dd),
    inbound<CEndlessNotify>(CHANNEL_GAME, 0x20de),
    outbound<CResetEndlessRequest>(CHANNEL_GAME, 0x20e0),       // reset the tower
    inbound<CResetEndlessResponse>(CHANNEL_GAME, 0x20e1),
    outbound<CResetEndlessRequest>(CHANNEL_GAME, 0x20e2),       // the tower ranking
    inbound<CGetEndlessRankResponse>(CHANNEL_GAME, 0x20e3),
    outbound<CResetEndlessRequest>(CHANNEL_GAME, 0x20e4),       // claim the ranking reward
    inbound<CGetEndlessRewardResponse>(CHANNEL_GAME, 0x20e5),
    outbound<CRefreshBuffRequest>(CHANNEL_GAME, 0x20e6),
    inbound<CRefreshBuffResponse>(CHANNEL_GAME, 0x20e7),
    outbound<CPlayerPKAutoStartRequest>(CHANNEL_GAME, 0x20e8),  // kick a player out of the group
    inbound<CPlayerPKAutoStartResponse>(CHANNEL_GAME, 0x20e9),
    inbound<CPlayerPKAutoStartRequest>(CHANNEL_GAME, 0x20ea),   // the kick notice
    outbound<CPlayerPKAutoStartRequest>(CHANNEL_GAME, 0x20eb),  // invite to join the group
    inbound<CPlayerPKAutoStartResponse>(CHANNEL_GAME, 0x20ec),
    outbound<CResetEndlessRequest>(CHANNEL_GAME, 0x20ed),       // jump floors, answered by 0x20ef
    inbound<CJumpEndlessLayerResponse>(CHANNEL_GAME, 0x20ef),
    outbound<CResetEndlessRequest>(CHANNEL_GAME, 0x20f0),       // the mail list
    outbound<CResetEndlessRequest>(CHANNEL_GAME, 0x20f4),       // the questionnaire list
};

}  // namespace

// Hands out a pointer to the constant array and its row count, which is deduced from the array, so
// an added row is counted without further change. The array has static storage, so the pointer
// stays valid while the program runs. Inbound rows limit the list capacities: with 256 steps in
// CGameGetGroupUpdateResponse, a group_step must stay below 256 bytes, since 256 times 256 already
// fills the 65536-byte dispatch buffer. An inbound id added here must not name another class on a
// different channel, because find_inbound() searches by id alone.
protocol::MessageTable protocol::group_message_table() { return table(kGroupMessages); }
