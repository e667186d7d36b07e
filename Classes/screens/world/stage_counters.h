#pragma once
// The document's words that the stage screens (the stage map, its tip, the
// stage guide) and the arena read. The server fills the temporary counters;
// which word holds which count is this client's reading of them, kept here
// once:
//   B0 stamina, B1 stamina purchases made today;
//   F0, F1, F2 the open-stage count of the normal, jinyin and mowang kinds;
//   B2 jinyin purchases made today, C3 jinyin entries used today;
//   E1, E2 the mowang daily-use bits 0-31 and 32-63, B9 mowang purchases
//   made today, C4 mowang entries used today (temporary-info notice type 3);
//   C6 arena challenges used today, A4 the arena cool-down end, B8 arena
//   challenges bought today (type 5);
//   the endless block's seventh trailing word: endless resets used today.
// The allowances come from the own VIP row: buy_tl stamina purchases,
// jyfbsx jinyin and mowang mwfbsx purchases, endlessreset resets.
struct stage_counters {
  int stamina, stamina_bought, stamina_allowed;
  int open_stages[3];  // by stage kind
  int jinyin_bought, jinyin_limit, jinyin_used;
  unsigned mowang_used_bits[2];
  int mowang_bought, mowang_limit, mowang_used;
  int arena_used, arena_bought, arena_cooldown_end;
  int endless_resets, endless_reset_limit;
};
stage_counters read_stage_counters();
