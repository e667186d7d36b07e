/*
 * Copies counters and VIP allowances from the player document into one plain struct. The result is
 * a snapshot, so callers read again after the document changes.
 */
#include "Classes/screens/world/stage_counters.h"

#include "Classes/data/player_doc.h"
#include "message_queue/singleton.h"

stage_counters read_stage_counters() {
  const player_doc& d = *singleton_t<player_doc>::instance();
  const tmp_info& t = d.data.tmp;
  stage_counters c{};
  // The cast keeps 16 bits as a signed value: 0xFFFF reads as -1.
  c.stamina = short(t.B[0]);
  c.stamina_bought = short(t.B[1]);
  c.stamina_allowed = d.vip_row.buy_tl;
  for (int kind = 0; kind < 3; ++kind) c.open_stages[kind] = int(t.F[kind]);
  c.jinyin_bought = short(t.B[2]);
  c.jinyin_limit = d.vip_row.jyfbsx;
  c.jinyin_used = short(t.C[3]);
  // Kept as raw unsigned words: bit 40 is bit 8 of the second.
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
