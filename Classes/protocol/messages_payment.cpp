/*
 * Ties the recharge, payment-confirmation, store-receipt and hot-configuration bodies to their ids
 * and directions on the game channel. An answer has its request's id plus one, so 0x20a6 is
 * answered by 0x20a7; 0x2109 and 0x211e are notices the server sends unasked.
 */
#include "Classes/protocol/messages_payment.h"

#include "Classes/protocol/message_tables.h"

DEFINE_MESSAGE(CRechargeRequest)
DEFINE_MESSAGE(CRechargeResponse)
DEFINE_MESSAGE(CPlatformRechargeRequest)
DEFINE_MESSAGE(CPlatformRechargeResponse)
DEFINE_MESSAGE(CPayNotify)
DEFINE_MESSAGE(CPayConfirmRequest)
DEFINE_MESSAGE(CPayConfirmResponse)
DEFINE_MESSAGE(CCheckIAPReceiptRequest)
DEFINE_MESSAGE(CCheckIAPReceiptResponse)
DEFINE_MESSAGE(CGetHotConfigFeatureResponse)
DEFINE_MESSAGE(CHotConfigFeatureNotify)
DEFINE_MESSAGE(CGetHotConfigContextResponse)

namespace {

using protocol::inbound;
using protocol::outbound;

// The requests 0x211a and 0x211c are rows of the shop messages.
constexpr protocol::MessageClass kPaymentMessages[] = {
    outbound<CRechargeRequest>(CHANNEL_GAME, 0x20a6),
    inbound<CRechargeResponse>(CHANNEL_GAME, 0x20a7),
    outbound<CPlatformRechargeRequest>(CHANNEL_GAME, 0x20d2),
    inbound<CPlatformRechargeResponse>(CHANNEL_GAME, 0x20d3),
    inbound<CPayNotify>(CHANNEL_GAME, 0x2109),
    outbound<CPayConfirmRequest>(CHANNEL_GAME, 0x210a),
    inbound<CPayConfirmResponse>(CHANNEL_GAME, 0x210b),
    inbound<CGetHotConfigFeatureResponse>(CHANNEL_GAME, 0x211b),
    inbound<CGetHotConfigContextResponse>(CHANNEL_GAME, 0x211d),
    inbound<CHotConfigFeatureNotify>(CHANNEL_GAME, 0x211e),
    outbound<CCheckIAPReceiptRequest>(CHANNEL_GAME, 0x220e),
    inbound<CCheckIAPReceiptResponse>(CHANNEL_GAME, 0x220f),
};

}  // namespace

// The rows have internal linkage, so this function is the only way to them from elsewhere. A body
// added to the header needs a definition and a row above.
protocol::MessageTable protocol::payment_message_table() { return table(kPaymentMessages); }
