/*
 * Supplies the definitions behind DECLARE_RECORD for both server-list records.
 */
#include "Classes/protocol/records_server_list.h"

DEFINE_RECORD(recent_login_t)
DEFINE_RECORD(server_t)
