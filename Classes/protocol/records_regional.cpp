/*
 * Supplies the definitions behind DECLARE_RECORD for the regional records.
 */
#include "Classes/protocol/records_regional.h"

DEFINE_RECORD(yuenan_activity_fenxiang_t)
DEFINE_RECORD(yuenan_activity_common_t)
DEFINE_RECORD(zone_yuenan_t)
DEFINE_RECORD(zone_yuenan_invite_t)
