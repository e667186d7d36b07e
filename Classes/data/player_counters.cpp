/*
 * Copies scattered counter words of the player document into small named records. Each call builds
 * a new snapshot, so a caller must read again after the document changes. Allowances come from the
 * document's own VIP row, except for the daily honour, whose row is looked up in the global
 * configuration by VIP level.
 */
#include "Classes/data/player_counters.h"

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "message_queue/singleton.h"

namespace {

// Must stay below player_data::kTaskSlots, which is 15, as it indexes that array unchecked.
constexpr int kDailySlot = 13;

}  // namespace

daily_task read_daily_task() {
  const player_doc& doc = *singleton_t<player_doc>::instance();
  const tmp_info& tmp = doc.data.tmp;
  const task_slot& slot = doc.data.tasks[kDailySlot];
  // The values are matched to daily_task by position, so the order follows its declaration; that
  // is why G3 comes before G1 and G2.
  return daily_task{tmp.C[7],      tmp.C[8],   unsigned(doc.vip_row.rcrwsx), slot.task_id, slot.state,
                    slot.word4,    tmp.G[3],   tmp.G[1],                     tmp.G[2],     tmp.G[4]};
}

daily_honour read_daily_honour() {
  const player_doc& doc = *singleton_t<player_doc>::instance();
  // A level outside the loaded table gets row 0, so the allowance is then that row's.
  const vip_item* row = singleton_t<global_config_t>::instance()->get_vip_item(doc.data.own.kernel.vip_level);
  return daily_honour{doc.data.tmp.B[4], doc.data.tmp.A[9], row ? unsigned(row->rxys) : 0u};
}

stage_counters read_stage_counters() {
  const player_doc& d = *singleton_t<player_doc>::instance();
  const tmp_info& t = d.data.tmp;
  stage_counters c{};
  // Going through short makes the low 16 bits signed: 0xFFFF reads as -1, not 65535.
  c.stamina = short(t.B[0]);
  c.stamina_bought = short(t.B[3]);
  c.stamina_allowed = d.vip_row.buy_tl;
  for (int kind = 0; kind < 3; ++kind) c.open_stages[kind] = int(t.F[kind]);
  c.jinyin_bought = short(t.B[2]);
  c.jinyin_limit = d.vip_row.jyfbsx;
  c.jinyin_used = short(t.C[3]);
  c.mowang_used_bits[0] = t.E[1];
  c.mowang_used_bits[1] = t.E[2];
  c.mowang_bought = short(t.B[9]);
  c.mowang_limit = d.vip_row.mwfbsx;
  c.mowang_used = short(t.C[4]);
  c.arena_used = short(t.C[6]);
  c.arena_bought = short(t.B[8]);
  c.arena_cooldown_end = int(t.A[4]);
  c.endless_resets = int(d.data.endless.word8);
  c.endless_reset_limit = d.vip_row.endlessreset;
  return c;
}

coin_counters read_coin_counters() {
  const tmp_info& t = singleton_t<player_doc>::instance()->data.tmp;
  return coin_counters{t.C[2], t.A[2], t.C[0], t.C[1]};
}

reward_counters read_reward_counters() {
  const tmp_info& t = singleton_t<player_doc>::instance()->data.tmp;
  // Matched by position as well, and most fields are unsigned, so swapping two words would compile
  // silently. The cast of A12 turns 0xFFFFFFFF into the -1 that means none.
  return reward_counters{t.D[0],
                         t.D[9],
                         t.E[7],
                         t.D[3],
                         t.D[6],
                         t.D[8],
                         t.D[1],
                         t.A[8],
                         t.C[5],
                         static_cast<int>(t.A[12]),
                         static_cast<short>(t.B[7]),
                         static_cast<int>(t.A[11]),
                         t.D[4],
                         t.E[10],
                         t.A[6]};
}
