/*
 * Maps the player-data, economy-change and developer-command bodies to game-channel ids. One
 * request class serves both 0x2006 and 0x209a, so the class alone does not settle the id: the
 * sender's choice decides whether 0x2007 or 0x209b answers.
 */
#include "Classes/protocol/messages_player_info.h"

#include "Classes/protocol/message_tables.h"

DEFINE_MESSAGE(CGetPlayerInfoRequest)
DEFINE_MESSAGE(CGetPlayerInfoResponse)
DEFINE_MESSAGE(CGetPlayerMiscDataResponse)
DEFINE_MESSAGE(CEconomyChangeNotify)
DEFINE_MESSAGE(CGMCommandRequest)
DEFINE_MESSAGE(CGMCommandResponse)

namespace {

using protocol::inbound;
using protocol::outbound;

// CGMCommandResponse has no id: the client never decodes it.
constexpr protocol::MessageClass kPlayerInfoMessages[] = {
    outbound<CGetPlayerInfoRequest>(CHANNEL_GAME, 0x2006),
    inbound<CGetPlayerInfoResponse>(CHANNEL_GAME, 0x2007),
    outbound<CGetPlayerInfoRequest>(CHANNEL_GAME, 0x209a),
    inbound<CGetPlayerMiscDataResponse>(CHANNEL_GAME, 0x209b),
    inbound<CEconomyChangeNotify>(CHANNEL_GAME, 0x209f),
    outbound<CGMCommandRequest>(CHANNEL_GAME, 0x9F72),
};

}  // namespace

// Both request rows share one field list, so changing it alters both ids.
protocol::MessageTable protocol::player_info_message_table() { return table(kPlayerInfoMessages); }
