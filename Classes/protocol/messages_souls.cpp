/*
 * Registers the message bodies for souls, skills and generals on the game channel, and fills the
 * variable-length list of the soul upgrade request. Class definitions come first, then a
 * file-private table with one row per class, which leaves only through the accessor at the end.
 */
#include "Classes/protocol/messages_souls.h"

#include <algorithm>

#include "Classes/protocol/message_tables.h"

// Each line completes the DECLARE_MESSAGE of one class; a new message needs this line as well as a
// table row.
DEFINE_MESSAGE(CNewSoulRequest)
DEFINE_MESSAGE(CNewSoulResponse)
DEFINE_MESSAGE(CUpdateSoulRequest)
DEFINE_MESSAGE(CUpdateSoulResponse)
DEFINE_MESSAGE(CMoveSoulRequest)
DEFINE_MESSAGE(CMoveSoulResponse)
DEFINE_MESSAGE(CUpdateSkillRequest)
DEFINE_MESSAGE(CUpdateSkillResponse)
DEFINE_MESSAGE(CNewSkillNotify)
DEFINE_MESSAGE(CCharmGeneralRequest)
DEFINE_MESSAGE(CCharmGeneralResponse)
DEFINE_MESSAGE(CSetGeneralStateRequest)
DEFINE_MESSAGE(CSetGeneralStateResponse)
DEFINE_MESSAGE(CNewGeneralNotify)
DEFINE_MESSAGE(CGeneralInfoNotify)
DEFINE_MESSAGE(CSoulDecomposeRequest)
DEFINE_MESSAGE(CSoulDecomposeResponse)
DEFINE_MESSAGE(CSoulComposeRequest)
DEFINE_MESSAGE(CSoulComposeResponse)
DEFINE_MESSAGE(CComatChangeNotify)

void CUpdateSoulRequest::set_used(const unsigned* list, unsigned n) {
  // Clamping comes before the narrowing cast: 65537 cast first would become 1, while here it gives
  // 25. With n = 30 the last five uids are dropped without any sign to the caller.
  used_count = static_cast<unsigned short>(std::min(n, kUsedCapacity));
  // Reads only used_count entries, so list may be null when n is 0. Slots past the count keep what
  // an earlier, longer call left there; used_count alone marks the valid part.
  std::copy(list, list + used_count, used);
}

namespace {

using protocol::inbound;
using protocol::outbound;

// Eight requests are each followed by their answer under the next id; 0x202a, 0x208a, 0x2092 and
// 0x20c8 are notices without a request.
constexpr protocol::MessageClass kSoulMessages[] = {
    outbound<CNewSoulRequest>(CHANNEL_GAME, 0x2010),
    inbound<CNewSoulResponse>(CHANNEL_GAME, 0x2011),
    outbound<CUpdateSoulRequest>(CHANNEL_GAME, 0x2012),
    inbound<CUpdateSoulResponse>(CHANNEL_GAME, 0x2013),
    outbound<CMoveSoulRequest>(CHANNEL_GAME, 0x2014),
    inbound<CMoveSoulResponse>(CHANNEL_GAME, 0x2015),
    outbound<CUpdateSkillRequest>(CHANNEL_GAME, 0x2016),
    inbound<CUpdateSkillResponse>(CHANNEL_GAME, 0x2017),
    inbound<CNewSkillNotify>(CHANNEL_GAME, 0x202a),
    outbound<CCharmGeneralRequest>(CHANNEL_GAME, 0x202c),
    inbound<CCharmGeneralResponse>(CHANNEL_GAME, 0x202d),
    outbound<CSetGeneralStateRequest>(CHANNEL_GAME, 0x202e),
    inbound<CSetGeneralStateResponse>(CHANNEL_GAME, 0x202f),
    inbound<CNewGeneralNotify>(CHANNEL_GAME, 0x208a),
    inbound<CComatChangeNotify>(CHANNEL_GAME, 0x2092),
    outbound<CSoulDecomposeRequest>(CHANNEL_GAME, 0x20b8),
    inbound<CSoulDecomposeResponse>(CHANNEL_GAME, 0x20b9),
    outbound<CSoulComposeRequest>(CHANNEL_GAME, 0x20ba),
    inbound<CSoulComposeResponse>(CHANNEL_GAME, 0x20bb),
    inbound<CGeneralInfoNotify>(CHANNEL_GAME, 0x20c8),
};

}  // namespace

protocol::MessageTable protocol::soul_message_table() { return table(kSoulMessages); }
