// The battle AI: hate, the choice of state, movement goals and attacks, and
// the switches that turn it on and off.
#include <algorithm>
#include <cmath>

#include "Classes/battle/battle_ai_tables.h"
#include "Classes/battle/battleman2.h"

namespace {

// The mode-10 attack cycle runs over the whole program.
unsigned g_opening_cycle = 0;
// Slot 0 opens the chain and slots 5 to 9 are the five skills, so six picks in a row run one chain
// opening and then each skill. The length must match the modulo 6 in select_ai_atk.
constexpr int kOpeningSlots[] = {0, 5, 6, 7, 8, 9};

// The key kind of an attack slot: 4 for the chain's first stage, 11-14 for
// its others, 6-10 for the skills.
int slot_kind(int slot) { return slot <= 0 ? 4 : (slot < 5 ? 10 + slot : slot + 1); }

// The result indexes the per-column tables directly, so an entry's ai must stay inside their
// bounds; a role without an entry uses column 0.
int ai_column(const CCRole* role) { return role->entry ? role->entry->ai : 0; }
// The fallback of 80 lies between the limits 59 and 119 tested below, so a role without an entry
// behaves neither as a low nor as a high one.
int ig_of(const CCRole* role) { return role->entry ? role->entry->ig : 80; }
// The same test on f[0] decides in calc_inner and begin_chain_stage whether the stages are timed
// as one linked chain.
bool has_f0(const CCRole* role) { return role->entry && role->entry->f[0] != 0; }

// The index of the first cumulative weight above r, or -1.
template <std::size_t N>
int pick(const int (&weights)[N], int r) {
  long long sum = 0;
  for (std::size_t i = 0; i < N; ++i) {
    sum += weights[i];
    // With weights {30, 50, 20}, r = 29 gives index 0, while r = 30 fails 30 > 30 and gives index
    // 1 at the sum 80.
    if (sum > r) return static_cast<int>(i);
  }
  // Reached when the weights add up to r or less; the caller has to map -1 to a usable choice.
  return -1;
}

}  // namespace

// The counter lives outside the object and survives it, so without this call a new mode-10 battle
// would start somewhere inside the cycle.
void battleman2::reset_opening_cycle() { g_opening_cycle = 0; }

// ---- hate ---------------------------------------------------------------------

void battleman2::clear_ai_hate(CCRole* role) {
  for (hate_slot& h : role->hate) h = hate_slot{};
}

// Hate is a ranking of three slots with the current target in slot 0. A known target has its value
// changed in place, an unknown one takes over slot 2, and refresh_ai_hate then lets it climb.
void battleman2::add_ai_hate(CCRole* role, int target, int amount) {
  if (target == -1) return;
  hate_slot* slot = nullptr;
  if (role->hate[0].id == target) slot = &role->hate[0];
  if (role->hate[1].id == target) slot = &role->hate[1];
  if (slot || role->hate[2].id == target) {
    if (!slot) slot = &role->hate[2];
    // The cap of 3 keeps old grudges short: a value of 2 plus a hit of 2 is stored as 3, so three
    // steps of -1 are enough to forget it.
    slot->value = std::min(slot->value + amount, 3);
  } else {
    slot = &role->hate[2];
    slot->id = target;
    slot->value = std::min(amount, 3);
  }
  // A large negative amount, such as the -10000 given after a kill, empties the slot in one call
  // whatever value it had.
  if (slot->value <= 0) *slot = hate_slot{};
  refresh_ai_hate(role);
}

// One pass from the bottom up, so a newcomer in slot 2 can reach slot 0 in a single call: values
// 2, 1, 3 become 2, 3, 1 and then 3, 2, 1.
void battleman2::refresh_ai_hate(CCRole* role) {
  hate_slot* h = role->hate;
  if (h[1].id == -1) {
    CCRole* nearest = get_enemy_nearest(role);
    // The nearest enemy enters with the lowest value, 1, and not if another slot already holds it,
    // since a target may appear just once in the ranking.
    if (nearest && nearest->id != h[0].id && nearest->id != h[2].id) h[1] = hate_slot{nearest->id, 1};
  }
  // A tie also swaps, so of two equally hated targets the lower-ranked one moves up.
  if (h[2].id != -1 && (h[1].id == -1 || h[2].value >= h[1].value)) std::swap(h[1], h[2]);
  if (h[1].id != -1 && (h[0].id == -1 || h[1].value >= h[0].value)) std::swap(h[0], h[1]);
}

// Compares squared distances, which sort the same way as real ones, over x and depth y; the height
// z plays no part. Returns null when no opponent is alive with hp left.
CCRole* battleman2::get_enemy_nearest(CCRole* role) {
  CCRole* best = nullptr;
  double best_d = 1000000000.0;
  for (const auto& [id, side] : sides[role->side == 1 ? 0 : 1]) {
    CCRole* other = get_role(id);
    if (!other || other->alive != 1 || !other->has_hp()) continue;
    const double dx = other->x - role->x, dy = other->y - role->y;
    const double d = dx * dx + dy * dy;
    // The strict comparison keeps the first candidate on a tie.
    if (d < best_d) {
      best_d = d;
      best = other;
    }
  }
  return best;
}

// ---- switches -----------------------------------------------------------------

void battleman2::switch_enemy_ai(bool on) {
  // Clearing this first makes the trigger in hit_test fire once per wave: the first hit on a
  // side-1 role calls this method and the later ones do not.
  wave_pending = 0;
  // In a group battle one client is the master and runs the enemies. The others give them -1,
  // which update_ai skips just as it skips 0.
  const bool slave = (group_word & GROUP_BATTLE) && !(group_word & GROUP_AI_MASTER);
  for (auto& [id, role] : roles) {
    // The own role is left alone because switch_ai controls it through auto_fight.
    if (id == me) continue;
    if (role_is_player_figure(role)) {
      // A player figure runs at the fixed level 9 while hosted here; otherwise it gets -1, also
      // when the AI is being switched off.
      role->ai_level = static_cast<short>(on && (role->flags & ROLE_HOSTED) ? 9 : -1);
    } else if (on) {
      role->ai_level = slave ? -1 : role->base_ai_level;
    } else {
      role->ai_level = 0;
    }
  }
}

void battleman2::enable_enemy_ai(int id, bool on) {
  CCRole* role = get_role(id);
  if (!role) return;
  if (!on) {
    role->ai_level = 0;
  } else if (!(group_word & GROUP_BATTLE) || (group_word & GROUP_AI_MASTER) || id == me) {
    // Reached outside group battles, on the master, or for the own role: in these cases this
    // client may drive the role.
    role->ai_level = role->base_ai_level;
  } else if (!(role->flags & ROLE_HOSTED)) {
    role->ai_level = -1;
  }
}

void battleman2::switch_me_master() {
  group_word |= GROUP_AI_MASTER;
  // Levels are stored in each role, so changing the group bit has no effect until they are
  // assigned again. Passing true also starts an AI that was off.
  switch_enemy_ai(true);
}

void battleman2::switch_me_slave() {
  group_word &= ~GROUP_AI_MASTER;
  switch_enemy_ai(true);
}

void battleman2::switch_ai() {
  auto_fight = auto_fight ? 0 : 1;
  if (CCRole* own = get_role(me)) {
    own->ai_level = auto_fight ? own->base_ai_level : 0;
    // Dropping the chosen slot makes the next step select an attack afresh instead of resuming one
    // picked before the toggle.
    own->chosen = -1;
  }
}

// Hands a player's main figure over: with take this client stops driving it, without take it
// starts to host it.
void battleman2::deposit_role(unsigned uid, bool take) {
  for (auto& [id, role] : roles) {
    if (role->uid != uid || role->general != 0) continue;
    if (take) {
      role->ai_level = -1;
      role->flags &= ~ROLE_HOSTED;
    } else {
      role->ai_level = role->base_ai_level;
      // Both flags make on_calc_atk yield zero damage, for this role as target or as attacker, so
      // a hosted role must lose them before it can fight here.
      role->flags &= ~(ROLE_NO_DAMAGE | ROLE_REMOTE);
      role->flags |= ROLE_HOSTED;
    }
  }
}

// ---- the AI frame -------------------------------------------------------------

void battleman2::update_ai(float dt) {
  ai_clock += dt;
  for (auto& [id, role] : roles) {
    if (role->ai_level <= 0 || !role->has_hp() || role->alive != 1) continue;
    if (id == me && !auto_fight) continue;
    const short ev = role->ai_event;
    // The event is cleared before it is handled, because refresh_ai_step may post a new one
    // further down that has to survive until the next frame.
    role->ai_event = AIE_NONE;
    if (ev == AIE_REACHED) {
      on_ai_event_position(role);
    } else if (ev == AIE_SHOT) {
      on_ai_event_shoot(role);
    } else if (ev == AIE_FELL) {
      role->ai_state = AI_LIE;
      role->ai_move_timer = 0;
      // The role stays in the lying state for its down time and a margin of 0.1, so no new state
      // is rolled before then.
      role->ai_state_timer = (role->entry ? role->entry->down : 1.0f) + 0.1f;
    } else if (ev == AIE_HIT && (mode == 0 || mode == 10) && role->ai_state != AI_APPROACH &&
               role->ai_state != AI_ATTACK) {
      // A hit may break off the current state. With ig 80 the rolls 81 to 119 do it, 39 of 120;
      // with ig 119 or more none does.
      if (ig_of(role) < get_cache_rand(1) % 120) role->ai_state_timer = 0;
    }
    if (role->ai_steps > 99) role->ai_state_timer = 0;
    // The state is renewed before the step: refresh_ai_target zeroes the move timer, so the new
    // state acts within the same frame.
    if (role->ai_state_timer <= 0) refresh_ai_target(role);
    if (role->ai_move_timer <= 0) {
      role->ai_choice_timer -= dt;
      if (role->ai_choice_timer <= 0) {
        role->ai_choice_timer = 0;
        role->chosen = -1;
      }
      refresh_ai_step(role);
    }
  }
}

void battleman2::refresh_ai_target(CCRole* role) {
  const int (*table)[7] = g_ai_fight_n;
  const int ai = ai_column(role);
  // ai_sub is the last state rolled or the attack entered after aiming. Following an attack the
  // column no longer matters, and just a low ig selects the run table.
  if (role->ai_sub != AI_ATTACK) {
    if (ai == 2) table = g_ai_fight_f;
    if (ai == 4) table = g_ai_run;
  } else if (ig_of(role) <= 59) {
    table = g_ai_run;
  }
  const int* row = table[ai_row(role->ai_level)];
  const int r = get_cache_rand(2) % 100;
  // Choice 0 stands when the row's weights do not exceed the roll, and in every case with the
  // simple AI.
  int choice = 0;
  if (!(mode_switches & MODE_SIMPLE_AI)) {
    long long sum = 0;
    for (int s = 0; s < 7; ++s) {
      sum += row[s];
      if (sum > r) {
        choice = s;
        break;
      }
    }
  }
  // Rolls 0 to 91 match, so a role with ig above 119 turns 92 of 100 repositionings into an
  // approach.
  if (ig_of(role) > 119 && choice == AI_REPOSITION && get_cache_rand(2) % 100 <= 91) choice = AI_APPROACH;
  role->ai_state = role->ai_sub = static_cast<short>(choice);
  role->ai_move_timer = role->ai_choice_timer = 0;
  role->ai_steps = 0;
  // A one-shot flag: refresh_ai_step picks the new place once and then keeps walking there without
  // drawing again.
  role->reposition = choice == AI_REPOSITION;
  if (choice == AI_APPROACH) role->ai_state_timer = 8;
  if (choice == AI_REPOSITION) role->ai_state_timer = 5;
  if (choice == AI_ATTACK) role->ai_state_timer = has_f0(role) ? 1.0f : 0.2f;
}

// The move timer sets when the waiting role is next stepped, and the state timer when a new state
// is rolled; whichever runs out first ends the pause.
void battleman2::ai_set_wait(CCRole* role, float move_timer, float state_timer) {
  role->ai_state = AI_WAIT;
  role->ai_move_timer = move_timer;
  role->ai_state_timer = state_timer;
  role->next_kind = 0;
  role->wait_counter = 0;
}

void battleman2::refresh_ai_step(CCRole* role) {
  CCRole* target = get_role(role->hate[0].id);
  // A dead top target is dropped and the ranking moves up, so target has to be read again after
  // the refresh.
  if (role->hate[0].id != -1 && (!target || target->alive != 1 || !target->has_hp())) {
    role->hate[0] = hate_slot{};
    refresh_ai_hate(role);
    target = get_role(role->hate[0].id);
  }
  if (role->hate[0].id == -1) {
    // Covers a role that hates nobody yet: the nearest enemy enters slot 1 and is swapped into
    // slot 0 at once.
    refresh_ai_hate(role);
    target = get_role(role->hate[0].id);
  }
  const int ai = ai_column(role);
  const general_atk* e = role->entry;
  const float ix = e ? e->ix : 0, iz = e ? e->iz : 0;
  const bool still = role->flags & ROLE_STILL;
  switch (role->ai_state) {
    case AI_APPROACH:
    case AI_ATTACK: {
      if (!target) break;
      // A target lying under protection cannot be hit, so the role watches it instead; a role that
      // stands still has no such choice and carries on.
      if (!lying_protected(target) || still) {
        // After 80 steps without success the attack is given up and another one picked, which may
        // have a reach that fits better.
        if (++role->ai_steps > 80) role->chosen = -1;
        if (role->chosen == -1) {
          select_ai_atk(role);
          role->ai_steps = 0;
        }
        // The reach in x and depth within which the attack may start. The simple AI uses this
        // fixed pair, the full AI the reach of the chosen attack.
        int dx = 250, dz = 50;
        if (!(mode_switches & MODE_SIMPLE_AI)) {
          const int slot = role->chosen;
          const int atk_id = slot < 0 ? -1 : (slot < 5 ? role->stages[slot].atk : role->skills[slot - 5].atk);
          const atk_c* atk = atk_id < 0 ? nullptr : config_::get().find_atk(atk_id, "ai atk_id");
          dx = atk ? atk->dx : 180;
          dz = atk ? atk->dz : 100;
        }
        if (role->skill == -1) {
          if (still) {
            float step = 90.0f * static_cast<float>(role->face);
            // The step of 90 is turned round where it would leave the range from focus_x0 to
            // focus_x1 - 500, so the role paces inside it.
            if (role->x + step > focus_x1 - 500 || role->x + step < focus_x0) step = -step;
            role->goal_x = role->x + step;
            if (role->ai_state == AI_APPROACH && get_cache_rand(1) % 3 == 0) {
              role->ai_event = AIE_REACHED;
              role->next_kind = role->chosen_kind;
            }
          } else {
            const float ddx = role->x - target->x;
            bool within_x = false;
            if (ddx > dx) {
              // The goal lies on the role's own side of the target. At x 500 with the target at
              // 200 and a reach of 180, the gap of 300 sends it to 200 + prefer_x.
              role->goal_x = target->x + role->prefer_x;
            } else if (ddx < -dx) {
              role->goal_x = target->x - role->prefer_x;
            } else {
              within_x = true;
              const float side = target->x > role->x ? 1.0f : -1.0f;
              // Turning needs a gap above ix; without it a role standing almost on its target
              // would flip back and forth.
              if (std::fabs(ddx) > ix && side != static_cast<float>(role->face)) role->face = -role->face;
              role->goal_x = role->x;
            }
            const float ddy = role->y - target->y;
            bool within_y = false;
            if (ddy > dz) {
              role->goal_y = target->y + role->depth_offset;
            } else if (ddy < -dz) {
              role->goal_y = target->y - role->depth_offset;
            } else {
              within_y = true;
              role->goal_y = role->y;
            }
            if (within_x && within_y && role->ai_state == AI_APPROACH) {
              // The event is read in the next update_ai, where on_ai_event_position turns the
              // approach into aiming.
              role->ai_event = AIE_REACHED;
              role->next_kind = role->chosen_kind;
            }
          }
        } else if (role->skill_wait <= 0) {
          // During a skill the goal is renewed every 0.3 at most. The same timer also holds back a
          // new skill in _update_role_atk.
          role->skill_wait = 0.3f;
          if (std::fabs(role->x - target->x) > 30) role->goal_x = target->x + (role->x > target->x ? 300.0f : -300.0f);
          if (std::fabs(role->y - target->y) > 30) role->goal_y = target->y + (role->y > target->y ? 300.0f : -300.0f);
        }
        check_border(role->goal_x, role->goal_y);
        role->ai_target = role->id;
        role->ai_move_timer = g_ai_atk_follow_dt[ai];
      } else {
        role->ai_state = AI_WATCH;
        role->watched = target->id;
        // Outlasts the protection by 0.8 to 1.1: protection 1.5 with a roll of 2 gives 2.5.
        role->ai_state_timer = target->control.protect + static_cast<float>(get_cache_rand(1) % 4) / 10.0f + 0.8f;
        role->next_kind = 0;
      }
      if (role->ai_state == AI_ATTACK) {
        role->ai_move_timer = 0.1f;
        if (role->chosen == -1) select_ai_atk(role);
        // The key is set again on each attack step, which is what carries a linked chain from
        // stage to stage.
        role->next_kind = role->chosen_kind;
      }
      break;
    }
    case AI_AIM:
      // The switch must come before the timer reaches 0, or update_ai would roll a new state and
      // the aimed attack would be lost.
      if (role->ai_state_timer < 0.06f) {
        if (target && !still) role->face = target->x > role->x ? 1 : -1;
        role->ai_state = role->ai_sub = AI_ATTACK;
        role->ai_move_timer = 0.05f;
        role->ai_state_timer = 0.1f;
      }
      break;
    case AI_REPOSITION: {
      if (!role->reposition) break;
      role->reposition = false;
      // Lowers the current target by one, so that a second one with equal hate can take its place.
      if (target) add_ai_hate(role, target->id, -1);
      const int r = get_cache_rand(1) % 100;
      // Direction 0 runs back in x and 2 forward, 1 and 3 move up and down in depth, 4 and 5 pick
      // a random spot. Forward is +x for side 1 and -x for the other.
      int direction = 0;
      if (role->watch_flag) {
        direction = r % 2 ? 3 : 1;
      } else if (ai == 3) {
        direction = 5;
      } else if (ai == 4) {
        direction = 4;
      } else if (ai == 2) {
        direction = r % 2 + 1;
        // Away from the right edge a side-1 role uses its own split: rolls 0 to 9 a random spot,
        // 10 to 59 direction 1, 60 to 99 direction 3.
        if (role->side == 1 && role->x < max_x - 300) direction = r < 10 ? 4 : (r > 59 ? 3 : 1);
      } else if (ai < 5) {
        direction = std::max(0, pick(g_ai_atk_run_direct_rate[ai], r));
      }
      role->watch_flag = false;
      const float run = static_cast<float>(g_ai_atk_distance_runx[ai]);
      const float toward = role->side == 1 ? 1.0f : -1.0f;
      if (!still) {
        if (direction == 1) role->goal_y = role->y + run;
        if (direction == 2) role->goal_x = role->x + toward * run;
        if (direction == 3) role->goal_y = role->y - run;
        if (direction == 4) {
          role->goal_x = min_x + static_cast<float>(get_cache_rand(1) % 960);
          role->goal_y = min_y + static_cast<float>(get_cache_rand(1) % 300);
        }
        if (direction == 5) {
          role->goal_x = min_x + 500 + static_cast<float>(get_cache_rand(1) % 600);
          role->goal_y = min_y + static_cast<float>(get_cache_rand(1) % 300);
        }
        if (direction == 0) role->goal_x = role->x - toward * run;
        check_border(role->goal_x, role->goal_y);
      }
      role->ai_target = role->id;
      // A goal within the tolerances means there is nothing left to walk, so the role waits, and
      // no longer than its level allows.
      if (std::fabs(role->goal_x - role->x) <= ix && std::fabs(role->goal_y - role->y) <= iz) {
        role->ai_state = AI_WAIT;
        role->ai_state_timer = std::min(role->ai_state_timer, g_ai_atk_wait_dt[ai_row(role->ai_level)]);
      }
      role->ai_move_timer = 0.1f;
      break;
    }
    case AI_WATCH: {
      CCRole* watched = get_role(role->watched);
      const bool idle = watched && watched->stage == -1 && watched->skill == -1 && watched->control.protect < 0.1f;
      // With ig 80, 80 of 200 rolls let the role attack again as soon as the watched one is idle
      // and unprotected.
      if (idle && get_cache_rand(4) % 200 < ig_of(role)) {
        role->ai_state = AI_APPROACH;
        role->ai_state_timer = 2;
      } else {
        // Heads for the edge of the depth band farther from the watched role, out of its line.
        if (watched) role->goal_y = watched->y > ground_y + band_h / 2 ? ground_y : ground_y + band_h;
        role->ai_target = role->id;
        role->ai_state_timer = 2;
        role->ai_move_timer = g_ai_atk_follow_dt[ai];
      }
      break;
    }
    case AI_WAIT:
      role->ai_move_timer = 0.2f;
      if (still) break;
      if (target && lying_protected(target)) {
        role->ai_state = AI_WATCH;
        role->watched = target->id;
        role->ai_state_timer = target->control.protect;
      } else {
        // Old hate is forgotten after a wait, and the enemy nearest now becomes the target.
        clear_ai_hate(role);
        if (CCRole* nearest = get_enemy_nearest(role)) role->hate[0] = hate_slot{nearest->id, 1};
        role->ai_state = AI_APPROACH;
        role->ai_state_timer = 2;
      }
      break;
    default:
      break;
  }
  const short s = role->ai_state;
  if ((s == AI_ATTACK && role->next_kind) || s == AI_APPROACH || s == AI_REPOSITION || s > AI_WAIT) sync_ai0(role);
}

void battleman2::on_ai_event_position(CCRole* role) {
  if (mode_switches & MODE_SIMPLE_AI) {
    if (role->ai_state == AI_APPROACH) {
      role->ai_state = AI_ATTACK;
      role->ai_state_timer = has_f0(role) ? 1.0f : 0.2f;
    } else {
      role->ai_state = AI_APPROACH;
      role->ai_state_timer = 2;
    }
    return;
  }
  if (role->ai_state == AI_APPROACH) {
    const int row = ai_row(role->ai_level);
    role->ai_state = AI_AIM;
    role->ai_move_timer = 0.03f;
    const float t = g_ai_atk_aim_dt[row][ai_column(role)] + g_ai_atk_aim_offet_dt[row][get_cache_rand(1) % 5];
    // A timer of 0 would make update_ai roll a new state in this same frame, before the aim step
    // could run.
    role->ai_state_timer = t == 0 ? 0.03f : t;
  } else if (role->ai_state == AI_WAIT) {
    role->ai_move_timer = role->ai_state_timer = 0;
  }
}

void battleman2::on_ai_event_shoot(CCRole* role) {
  if (role->ai_state != AI_ATTACK) return;
  if (mode_switches & MODE_SIMPLE_AI) {
    role->ai_state = AI_APPROACH;
    role->ai_state_timer = 2;
    return;
  }
  if (role->flags & ROLE_STILL) {
    role->ai_state = AI_WAIT;
    role->ai_move_timer = role->ai_state_timer = 5;
    return;
  }
  const int ig = ig_of(role);
  const float wait = g_ai_atk_wait_dt[ai_row(role->ai_level)];
  CCRole* target = get_role(role->hate[0].id);
  // The follow-up: 0 keeps attacking, 1 repositions, 2 pauses briefly, 3 sidesteps a protected
  // lying target.
  int a = 0;
  if (role->last_slot >= 0 && role->last_slot < 5) {
    if (target && lying_protected(target)) {
      a = 3;
    } else if (has_f0(role)) {
      a = 0;
    } else if ((role->flags & (ROLE_AI_A | ROLE_AI_B)) && get_cache_rand(1) % 200 >= ig) {
      // With ig 80, the rolls 80 to 199 pause, 120 of 200; a higher ig pauses less often.
      a = 2;
    } else {
      a = 1;
    }
  } else {
    a = has_f0(role) ? 0 : 1;
  }
  bool last_rule = false;
  if (!(role->flags & ROLE_PLAYER)) {
    if (ig > 119) {
      if (role->wait_counter > 10) {
        ai_set_wait(role, 0.5f, wait);
        return;
      }
      // A role with ig above 119 does not retreat after its attack; it goes straight to the wait
      // rule at the end.
      last_rule = a == 1;
    }
    if (!last_rule) {
      if (a == 1 || a == 3) {
        role->ai_state = AI_REPOSITION;
        role->reposition = true;
        role->ai_state_timer = 5;
        role->ai_move_timer = 0.1f;
        role->watch_flag = a == 3;
        role->next_kind = 0;
        role->wait_counter = 0;
        return;
      }
      if (a == 2) {
        ai_set_wait(role, 0.1f, ig > 59 ? wait / 2 : wait);
        return;
      }
    }
  } else if (role->flags & ROLE_NEAREST_ON_HIT) {
    clear_ai_hate(role);
    refresh_ai_hate(role);
  }
  if (!has_f0(role) && role->wait_counter >= 3) {
    if (role->flags & ROLE_AI_B) {
      ai_set_wait(role, 0.3f, wait / 2);
    } else {
      ai_set_wait(role, 0.5f, wait);
    }
  }
}

void battleman2::select_ai_atk(CCRole* role) {
  // The choice is kept for the length of the whole chain, so a linked chain is not replaced
  // halfway.
  role->ai_choice_timer = role->chain_total;
  int slot = 0;
  if (mode == 10) {
    slot = kOpeningSlots[g_opening_cycle++ % 6];
    if (slot >= 5 && role->skills[slot - 5].atk < 0) slot = 0;
  } else {
    const int r = get_cache_rand(3) % 1000;
    const config_& cfg = config_::get();
    long long sum = 0;  // weights from the file: summed wide
    slot = -1;
    for (int s = 0; s < 10 && slot == -1; ++s) {
      const int atk_id = s < 5 ? role->stages[s].atk : role->skills[s - 5].atk;
      if (s >= 5 && role->skills[s - 5].power == 0) continue;
      const atk_c* atk = atk_id < 0 ? nullptr : cfg.find_atk(atk_id, "select_ai_atk atk_id");
      if (!atk) continue;
      // Weights count per thousand: 400 and 300 with r = 650 pass over slot 0 and pick slot 1 at
      // the sum 700. Slots left out add nothing, so their share falls to later slots or to slot 0.
      sum += mode == 3 ? atk->ar1 : atk->ar;
      if (sum > r) slot = s;
    }
    if (slot == -1) slot = 0;
  }
  const int atk_id = slot < 5 ? role->stages[slot].atk : role->skills[slot - 5].atk;
  const atk_c* atk = atk_id < 0 ? nullptr : config_::get().find_atk(atk_id, "select_ai_atk atk_id");
  if (atk && role->stats.mp >= static_cast<float>(atk->mp)) {
    const int minx = g_ai_atk_distance_minx[ai_column(role)];
    // At least 1, since it is used as a modulus. With a reach of 180 and a minimum of 80, the
    // preferred distance falls between 80 and 179, inside the reach.
    const long long room = std::max(1LL, static_cast<long long>(atk->dx) - minx);
    role->prefer_x = static_cast<float>(minx + get_cache_rand(1) % room);
    if (atk->dx < 1) {
      role->depth_offset = 50;
    } else {
      // A depth tolerance of 0 or less leaves no room for an offset.
      role->depth_offset = atk->dz > 0 ? static_cast<float>(get_cache_rand(1) % atk->dz) : 0;
    }
  } else {
    // Without the attack or the mp for it, the role falls back to the chain's first stage and
    // keeps its earlier distances.
    slot = 0;
  }
  role->chosen = slot;
  role->chosen_kind = slot_kind(slot);
}
