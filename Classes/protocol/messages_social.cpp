/*
 * Binds the social message bodies declared in the header to the ids they travel under on the game
 * channel. Each class gets its out-of-class definitions once, then a constant table pairs it with
 * a direction and an id, and a single accessor hands that table out. The table itself is private
 * to this file, so a body without a row here is not reachable through the accessor.
 */
#include "Classes/protocol/messages_social.h"

#include "Classes/protocol/message_tables.h"

// One line per class, matching its DECLARE_MESSAGE, however many ids the class serves:
// CGetRankDayRequest stands here once but has three rows below.
DEFINE_MESSAGE(CGetRankDayRequest)
DEFINE_MESSAGE(CGetRankDayResponse)
DEFINE_MESSAGE(CGetPkRankResponse)
DEFINE_MESSAGE(CGetPkRankRewardResponse)
DEFINE_MESSAGE(CGetFriendInfoRequest)
DEFINE_MESSAGE(CGetFriendInfoResponse)
DEFINE_MESSAGE(CAddFriendRequest)
DEFINE_MESSAGE(CAddFriendResponse)
DEFINE_MESSAGE(CDeleteFriendRequest)
DEFINE_MESSAGE(CDeleteFriendResponse)
DEFINE_MESSAGE(CMomoFriendRequest)
DEFINE_MESSAGE(CMomoFriendResponse)
DEFINE_MESSAGE(CGetOnlinePlayerRequest)
DEFINE_MESSAGE(CGetOnlinePlayerResponse)
DEFINE_MESSAGE(CPlayerActiveNotify)
DEFINE_MESSAGE(CTalkOnChannelRequest)
DEFINE_MESSAGE(CTalkOnChannelResponse)
DEFINE_MESSAGE(CNoticeNotify)
DEFINE_MESSAGE(CGetMailInfoResponse)
DEFINE_MESSAGE(CSetMailStateRequest)
DEFINE_MESSAGE(CSetMailStateResponse)
DEFINE_MESSAGE(CNewMailResponse)
DEFINE_MESSAGE(CGetQAInfoResponse)
DEFINE_MESSAGE(CSetQAInfoRequest)
DEFINE_MESSAGE(CSetQAInfoResponse)

namespace {

using protocol::inbound;
using protocol::outbound;

// The rows ascend by id. A class alone does not identify a row, because CGetRankDayRequest goes
// out as 0x2073, 0x20c2 and 0x20c4, each with its own answer class under the next id. The answers
// 0x20f1 and 0x20f5 have no request row beside them, since their requests use a body of the group
// messages.
constexpr protocol::MessageClass kSocialMessages[] = {
    outbound<CGetOnlinePlayerRequest>(CHANNEL_GAME, 0x2048),
    inbound<CGetOnlinePlayerResponse>(CHANNEL_GAME, 0x2049),
    outbound<CTalkOnChannelRequest>(CHANNEL_GAME, 0x2062),
    inbound<CTalkOnChannelResponse>(CHANNEL_GAME, 0x2063),
    inbound<CNoticeNotify>(CHANNEL_GAME, 0x2064),
    outbound<CGetFriendInfoRequest>(CHANNEL_GAME, 0x2065),
    inbound<CGetFriendInfoResponse>(CHANNEL_GAME, 0x2066),
    outbound<CAddFriendRequest>(CHANNEL_GAME, 0x2067),
    inbound<CAddFriendResponse>(CHANNEL_GAME, 0x2068),
    outbound<CDeleteFriendRequest>(CHANNEL_GAME, 0x2069),
    inbound<CDeleteFriendResponse>(CHANNEL_GAME, 0x206a),
    outbound<CMomoFriendRequest>(CHANNEL_GAME, 0x206b),
    inbound<CMomoFriendResponse>(CHANNEL_GAME, 0x206c),
    outbound<CGetRankDayRequest>(CHANNEL_GAME, 0x2073),  // the daily ranking
    inbound<CGetRankDayResponse>(CHANNEL_GAME, 0x2074),
    inbound<CPlayerActiveNotify>(CHANNEL_GAME, 0x2089),
    outbound<CGetRankDayRequest>(CHANNEL_GAME, 0x20c2),  // the fighting ranking near the player
    inbound<CGetPkRankResponse>(CHANNEL_GAME, 0x20c3),
    outbound<CGetRankDayRequest>(CHANNEL_GAME, 0x20c4),  // claim the fighting-ranking reward
    inbound<CGetPkRankRewardResponse>(CHANNEL_GAME, 0x20c5),
    inbound<CGetMailInfoResponse>(CHANNEL_GAME, 0x20f1),
    outbound<CSetMailStateRequest>(CHANNEL_GAME, 0x20f2),
    inbound<CSetMailStateResponse>(CHANNEL_GAME, 0x20f3),
    inbound<CGetQAInfoResponse>(CHANNEL_GAME, 0x20f5),
    outbound<CSetQAInfoRequest>(CHANNEL_GAME, 0x20f6),
    inbound<CSetQAInfoResponse>(CHANNEL_GAME, 0x20f7),
    inbound<CNewMailResponse>(CHANNEL_GAME, 0x2108),
};

}  // namespace

// The array is constexpr with static storage, so its rows exist before any dynamic initialisation
// runs.
protocol::MessageTable protocol::social_message_table() { return table(kSocialMessages); }
