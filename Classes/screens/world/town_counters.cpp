/*
 * Gathers daily task and daily honour values from the player document into plain structs. The
 * honour allowance is looked up in the configuration by VIP level instead of the document's own
 * row.
 */
#include "Classes/screens/world/town_counters.h"

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "message_queue/singleton.h"

namespace {

constexpr int kDailySlot = 13;

}  // namespace

daily_task read_daily_task() {
  const player_doc& doc = *singleton_t<player_doc>::instance();
  const tmp_info& tmp = doc.data.tmp;
  const task_slot& slot = doc.data.tasks[kDailySlot];
  // Filled by position, so this order must follow the struct's fields: G[3] is kind, G[1] target.
  return daily_task{tmp.C[7],      tmp.C[8],   unsigned(doc.vip_row.rcrwsx), slot.task_id, slot.state,
                    slot.word4,    tmp.G[3],   tmp.G[1],                     tmp.G[2],     tmp.G[4]};
}

daily_honour read_daily_honour() {
  const player_doc& doc = *singleton_t<player_doc>::instance();
  const vip_item* row = singleton_t<global_config_t>::instance()->get_vip_item(doc.data.own.kernel.vip_level);
  // A level without a row allows 0.
  return daily_honour{doc.data.tmp.B[4], doc.data.tmp.A[9], row ? unsigned(row->rxys) : 0u};
}
