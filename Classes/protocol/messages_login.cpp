/*
 * Supplies the out-of-line parts of the login and account messages and lists them for the protocol
 * layer. The single table spans two connections, so each row names its channel besides its
 * direction, id and class. login_message_table() hands out the rows of both channels together.
 */
#include "Classes/protocol/messages_login.h"

#include "Classes/protocol/message_tables.h"
#include "Classes/protocol/messages_group.h"

// All the classes defined here have a row below. The table's one extra class,
// CBuyJinyinFubenRequest, is absent from this list and is the reason messages_group.h is included.
DEFINE_MESSAGE(CGetServerListRequest)
DEFINE_MESSAGE(CGetServerListResponse)
DEFINE_MESSAGE(CGetVersionCheckRequest)
DEFINE_MESSAGE(CGetVersionCheckResponse)
DEFINE_MESSAGE(CLoginRequest)
DEFINE_MESSAGE(CLoginResponse)
DEFINE_MESSAGE(CRegisterRequest)
DEFINE_MESSAGE(CRegisterResponse)
DEFINE_MESSAGE(CGetLoginNoticeResponse)
DEFINE_MESSAGE(CBeKickNotify)
DEFINE_MESSAGE(CServerNotify)
DEFINE_MESSAGE(CDayChangeNotify)
DEFINE_MESSAGE(CTmpInfoNotify)
DEFINE_MESSAGE(CSystemOpenStateNotify)
DEFINE_MESSAGE(CUnlockChangeNotify)
DEFINE_MESSAGE(CUnlockBattleNotify)
DEFINE_MESSAGE(CUpdateUserSettingsRequest)
DEFINE_MESSAGE(CUpdateUserSettingsResponse)
DEFINE_MESSAGE(CChangeRoleNameRequest)
DEFINE_MESSAGE(CChangeRoleNameResponse)
DEFINE_MESSAGE(CBindInviteRequest)
DEFINE_MESSAGE(CBindInviteResponse)
DEFINE_MESSAGE(CUseActiveCodeRequest)
DEFINE_MESSAGE(CUseActiveCodeResponse)

namespace {

using protocol::inbound;
using protocol::outbound;

// The channel cannot be worked out from the id: 0x20d6 and 0x20d7 lie among the game server's
// numbers yet belong to the account server. Every request here is followed by its response at the
// next id, as with 0x201c and 0x201d; the Notify rows have no request.
constexpr protocol::MessageClass kLoginMessages[] = {
    // The account server.
    outbound<CGetServerListRequest>(CHANNEL_ACCOUNT, 0x1001),
    inbound<CGetServerListResponse>(CHANNEL_ACCOUNT, 0x1002),
    outbound<CGetVersionCheckRequest>(CHANNEL_ACCOUNT, 0x1003),
    inbound<CGetVersionCheckResponse>(CHANNEL_ACCOUNT, 0x1004),
    outbound<CBuyJinyinFubenRequest>(CHANNEL_ACCOUNT, 0x20d6),  // the server id: ask for the login notices
    inbound<CGetLoginNoticeResponse>(CHANNEL_ACCOUNT, 0x20d7),
    // The game server.
    outbound<CLoginRequest>(CHANNEL_GAME, 0x2001),
    inbound<CLoginResponse>(CHANNEL_GAME, 0x2002),
    outbound<CRegisterRequest>(CHANNEL_GAME, 0x2004),
    inbound<CRegisterResponse>(CHANNEL_GAME, 0x2005),
    outbound<CChangeRoleNameRequest>(CHANNEL_GAME, 0x201c),
    inbound<CChangeRoleNameResponse>(CHANNEL_GAME, 0x201d),
    inbound<CSystemOpenStateNotify>(CHANNEL_GAME, 0x2027),
    inbound<CBeKickNotify>(CHANNEL_GAME, 0x2077),
    inbound<CUnlockChangeNotify>(CHANNEL_GAME, 0x2078),
    inbound<CDayChangeNotify>(CHANNEL_GAME, 0x2079),
    outbound<CUpdateUserSettingsRequest>(CHANNEL_GAME, 0x2090),
    inbound<CUpdateUserSettingsResponse>(CHANNEL_GAME, 0x2091),
    inbound<CServerNotify>(CHANNEL_GAME, 0x20a0),
    inbound<CTmpInfoNotify>(CHANNEL_GAME, 0x20a5),
    outbound<CUseActiveCodeRequest>(CHANNEL_GAME, 0x20ca),
    inbound<CUseActiveCodeResponse>(CHANNEL_GAME, 0x20cb),
    inbound<CUnlockBattleNotify>(CHANNEL_GAME, 0x20ce),
    outbound<CBindInviteRequest>(CHANNEL_GAME, 0x220c),
    inbound<CBindInviteResponse>(CHANNEL_GAME, 0x220d),
};

}  // namespace

// The body can call table() unqualified because a function defined as protocol:: looks names up in
// that namespace; the return type comes before the qualified name and so must spell it out.
protocol::MessageTable protocol::login_message_table() { return table(kLoginMessages); }
