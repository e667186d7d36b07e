#pragma once
// The player's day counters, by name. The server keeps them in the
// temporary-counter block of the player data (`tmp_info`): the
// temporary-info notice (0x20A5) writes them a few at a time by its type, and
// the day-change notice replaces the whole block with the new day's values,
// which is what sets the "today" counters back. Each field says the word it
// lives in and the notice type that carries it; the screens and the HUD read
// them only through these records.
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

// The stage kinds' counters, the arena's and the endless tower's resets of
// today, with the allowances of the own VIP row (buy_tl stamina purchases,
// jyfbsx jinyin and mwfbsx mowang purchases, endlessreset resets).
struct stage_counters {
  int stamina, stamina_bought, stamina_allowed;  // B0; B3 (types 4 and 11, the stamina notices)
  int open_stages[3];                            // F0, F1, F2: by stage kind (normal, jinyin, mowang)
  int jinyin_bought, jinyin_limit, jinyin_used;  // B2, C3 (type 2)
  unsigned mowang_used_bits[2];                  // E1, E2 (type 3): a mowang stage's bit set = used today
  int mowang_bought, mowang_limit, mowang_used;  // B9, C4 (type 3)
  int arena_used, arena_bought, arena_cooldown_end;  // C6, B8, A4 (type 5)
  int endless_resets, endless_reset_limit;       // the endless block's seventh trailing word
};
stage_counters read_stage_counters();

// The three ways to earn coins of the get-coin screen.
struct coin_counters {
  int tree_uses;          // C2 (type 10)
  unsigned tree_free_at;  // A2 (type 10): the money tree can be shaken again from then
  int bowl_uses;          // C0 (type 8)
  int mine_uses;          // C1 (type 9)
};
coin_counters read_coin_counters();

// Rewards and offers.
struct reward_counters {
  unsigned online_taken;          // D0 (type 13): online-time rewards taken
  unsigned online_wait_start;     // D9 (type 13): the start of the current online wait
  unsigned daily_reward_at;       // E7 (type 12): the daily reward can be claimed from then
  unsigned level_rewards_claimed; // D3 (type 19): bit n = level reward n taken
  unsigned recharge_claimed;      // D6 (type 19): bit n = cumulative-recharge step n taken
  unsigned cumulative_recharge;   // D8 (type 19)
  unsigned seven_day_taken;       // D1 (type 19)
  unsigned seven_day_next;        // A8 (type 19 and the 7-day answer): the next 7-day claim time
  unsigned vip_rewards_claimed;   // C5 (type 7): bit n = the one-time reward of VIP level n taken
  int hourly_collected;           // A12 (type 20): the last hourly-stamina window collected today, -1 none
  int first_recharge;             // B7 (type 6), 16-bit signed: negative once the gift is taken
  int new_player_offer;           // A11 (type 18): above 0 bought, negative done
  unsigned new_player_offer_end;  // D4 (type 18)
  unsigned extra_playing;         // E10 (type 17): the playing guide's extra count
  unsigned offline_claimed_at;    // A6: the last offline-experience claim
};
reward_counters read_reward_counters();
