#pragma once
// The document's words that the small town screens read: the daily task
// (slot 13 and the temporary counters the daily-task notice fills) and the
// daily honour counter with its flags.
#include <cstddef>

struct daily_task {
  static constexpr unsigned kLimit = 10;  // daily tasks per day
  unsigned done;                // C7, the fifth word of the daily-task notice
  unsigned refreshes_used;      // C8
  unsigned refreshes_allowed;   // the own VIP row's rcrwsx
  unsigned task_id, state, progress;  // slot 13: task id, state (1 to accept, 2 running, 3 to hand in), fifth word
  unsigned kind, target, map_id, reward;  // G3, G1, G2, G4
};
daily_task read_daily_task();

struct daily_honour {
  unsigned count;    // B4, the 16-bit counter of temporary-info type 21
  unsigned flags;    // A9: bits 8 and 9 open the second and third choices
  unsigned allowed;  // rxys of the VIP row of the head record's VIP level
};
daily_honour read_daily_honour();
