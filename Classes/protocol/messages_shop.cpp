/*
 * Defines the shop, reward, stamina and mine bodies and maps them to game-channel ids, mostly as a
 * request row followed by its answer at the next id. Many features share one generic reward
 * request and answer, so there the id, not the class, tells which reward is meant. An id can also
 * stand for different bodies in the two directions, so a lookup has to take the direction into
 * account: outbound 0x2070 collects the mine, while inbound 0x2070 brings the goods asked for with
 * 0x206f.
 */
#include "Classes/protocol/messages_shop.h"

#include "Classes/protocol/message_tables.h"

// One line per class, not per id: CGetOnlineRewardRequest is defined once although it has many
// rows below. A class without a row still gets its line here, because being defined and being
// mapped to an id are separate steps.
DEFINE_MESSAGE(CBuyGoodsRequest)
DEFINE_MESSAGE(CBuyGoodsResponse)
DEFINE_MESSAGE(CGetStoreItemsRequest)
DEFINE_MESSAGE(CGetStoreItemsResponse)
DEFINE_MESSAGE(CGetOnlineRewardRequest)
DEFINE_MESSAGE(CGetOnlineRewardResponse)
DEFINE_MESSAGE(CRewardResultResponse)
DEFINE_MESSAGE(CGetDailyRewardStateRequest)
DEFINE_MESSAGE(CGetDailyRewardStateResponse)
DEFINE_MESSAGE(CGetExpExtRewardRequest)
DEFINE_MESSAGE(CGetExpExtRewardResponse)
DEFINE_MESSAGE(CGetFirstRunGiftStateResponse)
DEFINE_MESSAGE(CBuyTiliRequest)
DEFINE_MESSAGE(CBuyTiliResponse)
DEFINE_MESSAGE(CGethourTiliRequest)
DEFINE_MESSAGE(CGethourTiliResponse)
DEFINE_MESSAGE(CTiliUpdateNotify)
DEFINE_MESSAGE(CRixinyisanRequest)
DEFINE_MESSAGE(CRixinyisanResponse)
DEFINE_MESSAGE(CRefreshXXRequest)
DEFINE_MESSAGE(CRefreshXXResponse)
DEFINE_MESSAGE(CWorkForKuangRequest)
DEFINE_MESSAGE(CWorkForKuangResponse)
DEFINE_MESSAGE(CKuangRecruitWorkerRequest)
DEFINE_MESSAGE(CKuangRecruitWorkerResponse)
DEFINE_MESSAGE(CKuangClosedRequest)
DEFINE_MESSAGE(CKuangClosedResponse)
DEFINE_MESSAGE(CKuangClosedNotify)
DEFINE_MESSAGE(CNotifyWorkerJoin)
DEFINE_MESSAGE(CGetZoneYuenanRequest)
DEFINE_MESSAGE(CGetZoneYuenanResponse)
DEFINE_MESSAGE(CGetZoneYuenanRewardRequest)
DEFINE_MESSAGE(CGetActivityRewardResponse)

CBuyGoodsRequest CBuyGoodsRequest::of(unsigned first, unsigned second) {
  // Starts from a default request, so whatever is not set below keeps its default.
  CBuyGoodsRequest request;
  // The members are set by name, so the order of these two assignments has no effect: of(7, 2)
  // gives first_arg 7 and second_arg 2 either way. Both parameters have the same type, so the
  // compiler does not notice a call that swaps them.
  request.second_arg = second;
  request.first_arg = first;
  // The request is returned by value, so the caller owns its copy and may still change it before
  // sending.
  return request;
}

namespace {

using protocol::inbound;
using protocol::outbound;

// CGetDailyRewardStateResponse and CTiliUpdateNotify have no id: no message
// of the client uses them. 0x2039 and 0x20f9 get the result word alone.
constexpr protocol::MessageClass kShopMessages[] = {
    outbound<CBuyGoodsRequest>(CHANNEL_GAME, 0x201a),
    inbound<CBuyGoodsResponse>(CHANNEL_GAME, 0x201b),
    outbound<CGetOnlineRewardRequest>(CHANNEL_GAME, 0x2034),  // online time, and the money tree
    inbound<CGetOnlineRewardResponse>(CHANNEL_GAME, 0x2035),
    outbound<CGetOnlineRewardRequest>(CHANNEL_GAME, 0x2036),  // registration
    inbound<CGetOnlineRewardResponse>(CHANNEL_GAME, 0x2037),
    outbound<CGetOnlineRewardRequest>(CHANNEL_GAME, 0x2038),  // daily
    inbound<CRewardResultResponse>(CHANNEL_GAME, 0x2039),
    outbound<CGetDailyRewardStateRequest>(CHANNEL_GAME, 0x203a),
    outbound<CGetOnlineRewardRequest>(CHANNEL_GAME, 0x203c),  // seven days
    inbound<CGetOnlineRewardResponse>(CHANNEL_GAME, 0x203d),
    outbound<CGetExpExtRewardRequest>(CHANNEL_GAME, 0x2046),
    inbound<CGetExpExtRewardResponse>(CHANNEL_GAME, 0x2047),
    outbound<CGetOnlineRewardRequest>(CHANNEL_GAME, 0x206d),  // treasure bowl
    inbound<CGetOnlineRewardResponse>(CHANNEL_GAME, 0x206e),
    outbound<CGetStoreItemsRequest>(CHANNEL_GAME, 0x206f),    // a merchant's goods
    outbound<CGetOnlineRewardRequest>(CHANNEL_GAME, 0x2070),  // collect the mine
    inbound<CGetStoreItemsResponse>(CHANNEL_GAME, 0x2070),    // the goods, for 0x206f
    outbound<CGetStoreItemsRequest>(CHANNEL_GAME, 0x2071),    // refresh the goods
    inbound<CGetOnlineRewardResponse>(CHANNEL_GAME, 0x2071),  // the mine's answer
    inbound<CGetStoreItemsResponse>(CHANNEL_GAME, 0x2072),
    outbound<CWorkForKuangRequest>(CHANNEL_GAME, 0x2075),
    inbound<CWorkForKuangResponse>(CHANNEL_GAME, 0x2076),
    outbound<CRixinyisanRequest>(CHANNEL_GAME, 0x2081),
    inbound<CRixinyisanResponse>(CHANNEL_GAME, 0x2082),
    outbound<CRefreshXXRequest>(CHANNEL_GAME, 0x2083),
    inbound<CRefreshXXResponse>(CHANNEL_GAME, 0x2084),
    outbound<CBuyTiliRequest>(CHANNEL_GAME, 0x2085),
    inbound<CBuyTiliResponse>(CHANNEL_GAME, 0x2086),
    outbound<CGetOnlineRewardRequest>(CHANNEL_GAME, 0x20a8),  // first recharge
    inbound<CGetOnlineRewardResponse>(CHANNEL_GAME, 0x20a9),
    outbound<CGetOnlineRewardRequest>(CHANNEL_GAME, 0x20aa),  // open the new-player pack
    inbound<CGetOnlineRewardResponse>(CHANNEL_GAME, 0x20ab),
    outbound<CGetOnlineRewardRequest>(CHANNEL_GAME, 0x20ac),  // the new-player pack's reward
    inbound<CGetOnlineRewardResponse>(CHANNEL_GAME, 0x20ad),
    outbound<CGetOnlineRewardRequest>(CHANNEL_GAME, 0x20ae),  // level
    inbound<CGetOnlineRewardResponse>(CHANNEL_GAME, 0x20af),
    outbound<CGetOnlineRewardRequest>(CHANNEL_GAME, 0x20b0),  // one-time VIP
    inbound<CGetOnlineRewardResponse>(CHANNEL_GAME, 0x20b1),
    outbound<CGetOnlineRewardRequest>(CHANNEL_GAME, 0x20b2),  // recharge
    inbound<CGetOnlineRewardResponse>(CHANNEL_GAME, 0x20b3),
    inbound<CNotifyWorkerJoin>(CHANNEL_GAME, 0x20bc),
    inbound<CKuangClosedNotify>(CHANNEL_GAME, 0x20bd),
    outbound<CKuangRecruitWorkerRequest>(CHANNEL_GAME, 0x20be),
    inbound<CKuangRecruitWorkerResponse>(CHANNEL_GAME, 0x20bf),
    outbound<CKuangClosedRequest>(CHANNEL_GAME, 0x20c0),
    inbound<CKuangClosedResponse>(CHANNEL_GAME, 0x20c1),
    outbound<CGethourTiliRequest>(CHANNEL_GAME, 0x20cc),
    inbound<CGethourTiliResponse>(CHANNEL_GAME, 0x20cd),
    outbound<CGetOnlineRewardRequest>(CHANNEL_GAME, 0x20d4),  // repay
    inbound<CGetOnlineRewardResponse>(CHANNEL_GAME, 0x20d5),
    inbound<CGetFirstRunGiftStateResponse>(CHANNEL_GAME, 0x20db),
    outbound<CGetOnlineRewardRequest>(CHANNEL_GAME, 0x20f8),  // daily activity
    inbound<CRewardResultResponse>(CHANNEL_GAME, 0x20f9),
    outbound<CGetOnlineRewardRequest>(CHANNEL_GAME, 0x20fa),  // three-star box
    inbound<CGetOnlineRewardResponse>(CHANNEL_GAME, 0x20fb),
    outbound<CGetOnlineRewardRequest>(CHANNEL_GAME, 0x20fc),  // the wheel
    inbound<CGetOnlineRewardResponse>(CHANNEL_GAME, 0x20fd),
    outbound<CGetZoneYuenanRequest>(CHANNEL_GAME, 0x20fe),
    inbound<CGetZoneYuenanResponse>(CHANNEL_GAME, 0x20ff),
    outbound<CGetZoneYuenanRewardRequest>(CHANNEL_GAME, 0x2100),  // regional share
    inbound<CGetOnlineRewardResponse>(CHANNEL_GAME, 0x2101),
    outbound<CGetZoneYuenanRewardRequest>(CHANNEL_GAME, 0x2104),  // consumption activity
    inbound<CGetActivityRewardResponse>(CHANNEL_GAME, 0x2105),
    outbound<CGetDailyRewardStateRequest>(CHANNEL_GAME, 0x211a),  // the hot-configuration list
    outbound<CGetDailyRewardStateRequest>(CHANNEL_GAME, 0x211c),  // one hot-configuration file
};

}  // namespace

// Gives access to the rows, which have internal linkage. When adding one, compare the id within
// its own direction: 0x2071 appears twice, going out to refresh the goods and coming in as the
// mine's answer, and the refreshed goods then arrive as 0x2072. A changed field list in a shared
// class reaches each id that uses it; the reward answer, for example, also serves 0x2101, whose
// request is of another class. The last two rows have their answers, 0x211b and 0x211d, in the
// payment table, so a hot-configuration exchange depends on both tables.
protocol::MessageTable protocol::shop_message_table() { return table(kShopMessages); }
