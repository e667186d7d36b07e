/*
 * Holds the one DEFINE_RECORD that matches each item record's DECLARE_RECORD in the header.
 */
#include "Classes/protocol/records_items.h"

DEFINE_RECORD(simple_id_and_amount)
DEFINE_RECORD(simple_item_amount_and_level)
DEFINE_RECORD(simple_id_and_dict)
DEFINE_RECORD(simple_id_and_name)
DEFINE_RECORD(buy_item_one)
DEFINE_RECORD(achievementEle)
DEFINE_RECORD(chenghaoElem)
