/*
 * Supplies, in one place, the definitions behind DECLARE_RECORD for the records exchanged between
 * servers.
 */
#include "Classes/protocol/records_server_to_server.h"

DEFINE_RECORD(new_item_param)
DEFINE_RECORD(new_soul_param)
DEFINE_RECORD(soul_simple)
DEFINE_RECORD(tongji_score_t)
DEFINE_RECORD(mineElem)
DEFINE_RECORD(system_notice_info)
DEFINE_RECORD(server_control)
DEFINE_RECORD(rank_one_t)
