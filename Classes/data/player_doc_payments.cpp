// The player document's payments. The receipt cache and the payment requests
// come with the payment road; what stands here is the entry through which the
// channel-SDK bridge reports an inner payment.
#include "Classes/data/player_doc.h"

#include "message_queue/thread_log.h"

void player_doc::pay_inner(int a, int recharge_id) { LOG_INFO("pay_inner %d %d", a, recharge_id); }
