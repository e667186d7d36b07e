/*
 * Supplies the out-of-line parts of the item messages and lists them for the protocol layer. Each
 * table row ties a message class to a direction, a channel and a numeric id, and
 * item_message_table() hands the rows out as one table. A row is told apart by direction as well
 * as id, because one id appears here both outbound and inbound with different classes.
 */
#include "Classes/protocol/messages_items.h"

#include <algorithm>

#include "Classes/protocol/message_tables.h"

// Pairs with the DECLARE_MESSAGE inside each struct. A new message needs both macros, and also a
// row in kItemMessages if it is to travel.
DEFINE_MESSAGE(CEquipmentItemRequest)
DEFINE_MESSAGE(CEquipmentItemResponse)
DEFINE_MESSAGE(CUpdateItemRequest)
DEFINE_MESSAGE(CUpdateItemResponse)
DEFINE_MESSAGE(CGlyphItemRequest)
DEFINE_MESSAGE(CGlyphItemResponse)
DEFINE_MESSAGE(CSlotItemRequest)
DEFINE_MESSAGE(CSlotItemResponse)
DEFINE_MESSAGE(CUseItemResponse)
DEFINE_MESSAGE(CUseItemRequest)
DEFINE_MESSAGE(CSaleItemRequest)
DEFINE_MESSAGE(CSaleItemResponse)
DEFINE_MESSAGE(CComposeItemRequest)
DEFINE_MESSAGE(CComposeItemResponse)
DEFINE_MESSAGE(CNewItemNotify)
DEFINE_MESSAGE(CItemChangeNotify)
DEFINE_MESSAGE(CRewardNotify)
DEFINE_MESSAGE(CExchangeItemRequest)
DEFINE_MESSAGE(CExchangeItemResponse)
DEFINE_MESSAGE(COpenRandBoxRequest)
DEFINE_MESSAGE(COpenRandBoxResponse)
DEFINE_MESSAGE(CCommitRandBoxRequest)
DEFINE_MESSAGE(CCommitRandBoxResponse)
DEFINE_MESSAGE(COpenNormalBoxRequest)
DEFINE_MESSAGE(COpenNormalBoxResponse)

void CSaleItemRequest::set_uids(const unsigned* list, unsigned n) {
  // Clamp first, narrow second: 65537 cast directly to 16 bits would become 1, whereas here it
  // gives 10. With n = 12 the last two uids are dropped without notice to the caller.
  count = static_cast<unsigned short>(std::min(n, kUidCapacity));
  // The clamped count bounds both the read and the write. Slots past count keep their old
  // contents, so count must travel with uids.
  std::copy(list, list + count, uids);
}

namespace {

using protocol::inbound;
using protocol::outbound;

// CUseItemRequest has no id: the client never sends it.
constexpr protocol::MessageClass kItemMessages[] = {
    outbound<CEquipmentItemRequest>(CHANNEL_GAME, 0x2008),
    inbound<CEquipmentItemResponse>(CHANNEL_GAME, 0x2009),
    outbound<CUpdateItemRequest>(CHANNEL_GAME, 0x200a),
    inbound<CUpdateItemResponse>(CHANNEL_GAME, 0x200b),
    outbound<CGlyphItemRequest>(CHANNEL_GAME, 0x200c),
    inbound<CGlyphItemResponse>(CHANNEL_GAME, 0x200d),
    outbound<CSlotItemRequest>(CHANNEL_GAME, 0x200e),
    inbound<CSlotItemResponse>(CHANNEL_GAME, 0x200f),
    inbound<CUseItemResponse>(CHANNEL_GAME, 0x2019),
    inbound<CRewardNotify>(CHANNEL_GAME, 0x2028),
    inbound<CNewItemNotify>(CHANNEL_GAME, 0x202b),
    outbound<CSaleItemRequest>(CHANNEL_GAME, 0x2030),
    inbound<CSaleItemResponse>(CHANNEL_GAME, 0x2031),
    outbound<CComposeItemRequest>(CHANNEL_GAME, 0x2032),
    inbound<CComposeItemResponse>(CHANNEL_GAME, 0x2033),
    outbound<COpenRandBoxRequest>(CHANNEL_GAME, 0x2094),
    outbound<CCommitRandBoxRequest>(CHANNEL_GAME, 0x2095),  // answered by 0x2097
    inbound<COpenRandBoxResponse>(CHANNEL_GAME, 0x2095),    // the answer to 0x2094
    inbound<CCommitRandBoxResponse>(CHANNEL_GAME, 0x2097),
    outbound<COpenNormalBoxRequest>(CHANNEL_GAME, 0x2098),
    inbound<COpenNormalBoxResponse>(CHANNEL_GAME, 0x2099),
    inbound<CItemChangeNotify>(CHANNEL_GAME, 0x2102),
    outbound<CExchangeItemRequest>(CHANNEL_GAME, 0x2106),
    inbound<CExchangeItemResponse>(CHANNEL_GAME, 0x2107),
};

}  // namespace

// The array has static storage duration, so the rows stay valid after this call returns.
protocol::MessageTable protocol::item_message_table() { return table(kItemMessages); }
