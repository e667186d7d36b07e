// Roles: adding them and their combat values, the per-frame role pass, the
// side checks, removal and the placeholder of a revive.
#include <algorithm>
#include <cstring>

#include "Classes/battle/battleman2.h"
#include "Classes/data/global_config.h"
#include "Classes/protocol/records_player.h"
#include "message_queue/singleton.h"

namespace {

void count_down(float& timer, float v) {
  // Stops at exactly 0, so a finished timer fails the tests for above 0 and cannot store up a
  // debt.
  timer -= v;
  if (timer < 0) timer = 0;
}

}  // namespace

int battleman2::add_role(add_role_param& p) {
  const general_atk* entry = config_::get().find_general(p.cfg);
  // Checked before the map is touched, so an unknown cfg leaves no empty slot behind. The loops
  // over roles use the pointers without a null test.
  if (!entry) return 1;
  CCRole*& slot = roles[p.id];
  // An id already present keeps its object, so pointers to the role stay valid and fields not
  // written below keep their values.
  if (!slot) slot = new CCRole();
  CCRole* role = slot;
  role->id = p.id;
  role->uid = p.uid;
  role->general = p.general;
  role->cfg = p.cfg;
  role->ai_level = static_cast<short>(p.ai_level);
  role->flags = p.flags;
  std::memcpy(role->title, p.title, sizeof role->title);
  role->entry = entry;
  if (role->ai_level < 5 && entry->ig > 59) role->ai_level = 5;
  role->base_ai_level = role->ai_level;
  role->level = static_cast<short>(p.level);
  // A role with any other side is in the battle but in neither side map, so it does not hold up
  // the checks for a beaten side.
  if (p.side == 0 || p.side == 1) {
    role->side = p.side;
    sides[p.side][p.id] = p.side;
  }
  // The sample starts at the role's own position, so a pull towards it has no distance to cover
  // before a real sample arrives.
  role->x = role->sample_x = p.x;
  role->z = role->sample_z = 0;
  role->y = role->sample_y = p.y;
  role->face = p.face;
  role->weapon = p.weapon;
  role->glow = p.glow;
  // Its own id as target makes the role walk to its goal in _update_role_pos; another id would
  // make it follow samples.
  role->ai_target = p.id;
  if (p.name) {
    // strncpy writes no terminator when the name fills the buffer, so the last byte is set by
    // hand.
    std::strncpy(role->name, p.name, sizeof role->name - 1);
    role->name[sizeof role->name - 1] = 0;
  }
  calc_inner(role);
  // stats.hp is copied from combat.max_hp, so the combat values must be in place before this call.
  init_role_statistics(role);
  return 0;
}

void battleman2::set_comat_info(const game_role_info* info) {
  if (!info) return;
  // The id is read as a signed 16-bit number, so 65535 finds role -1. A record for an id not in
  // the battle is dropped.
  CCRole* role = get_role(static_cast<short>(info->half1));
  if (!role) return;
  role->server_record = *info;
  role_combat& c = role->combat;
  c.id = static_cast<short>(info->half1);
  c.general = info->half2;
  c.level = info->half3;
  role->level = static_cast<short>(info->half3);
  c.uid = info->word1;
  c.cfg = info->word2;
  c.max_hp = c.base_hp = info->word5;
  c.atk = info->word6;
  c.def = info->word7;
  c.skill_atk = info->word8;
  c.skill_def = info->word9;
  c.crit_rate = info->word10;
  c.crit_damage = info->word11;
  c.crit_resist = info->word12;
  c.bonus = info->word13;
  c.reduction = info->word14;
  for (int i = 0; i < 5; ++i) {
    c.skill_values[i] = static_cast<float>(info->list1[i]);
    c.skill_cds[i] = static_cast<float>(info->list2[i]);
    // The role's skills hold thousandths scaled down, while combat keeps the raw numbers: 8000
    // becomes a cd of 8 here and stays 8000 in skill_cds.
    role->skills[i].cd = static_cast<float>(info->list2[i]) / 1000.0f;
    role->skills[i].power = static_cast<float>(info->list1[i]) / 1000.0f;
  }
  c.remaining_hp = c.max_hp;
  // Runs after max_hp is set and starts the statistics over, so a record arriving during a fight
  // refills HP and MP.
  init_role_statistics(role);
  role->weapon = static_cast<short>(info->half5);
  role->glow = static_cast<short>(info->half6);
}

void battleman2::init_role_comat(CCRole* role) {
  global_config_t* config = singleton_t<global_config_t>::instance();
  role_combat& c = role->combat;
  if (const role_base_item* base = config->get_role_base_item(static_cast<unsigned>(role->cfg))) {
    const int skills[5] = {base->sk0, base->sk1, base->sk2, base->sk3, base->sk4};
    for (int i = 0; i < 5; ++i) {
      const skill_base_item* skill = config->get_skill_base_item(static_cast<unsigned>(skills[i]));
      // A skill without a table entry leaves its slot as it was, and a missing level row still
      // lets the cd through.
      if (!skill) continue;
      role->skills[i].cd = skill->cd;
      if (const skill_level_row* row = config->get_skill_level_plus(static_cast<unsigned>(skills[i]), role->level)) {
        c.skill_values[i] = static_cast<float>(row->p0);
        role->skills[i].power = static_cast<float>(row->p0) / 1000.0f;
      }
    }
  }
  const role_level_rule* rule = config->get_role_level_rule(static_cast<unsigned>(role->cfg));
  // The level is the row index, so it is checked against both ends; outside the table the combat
  // values stay as they are.
  if (rule && role->level >= 0 && role->level < static_cast<int>(rule->rows.size())) {
    const role_level_row& r = rule->rows[static_cast<std::size_t>(role->level)];
    // Columns 1 to 9 of the level row: hp, wl, zl, an, dn, as, ds, pj, bjd.
    c.max_hp = r.hp;
    // wl counts twice for attack and once for defence: wl 100, an 30 and dn 20 give atk 230 and
    // def 120. bonus and crit_resist below are added to what the role already has, the other
    // values are replaced.
    c.atk = 2.0 * r.wl + r.an;
    c.def = static_cast<double>(r.wl) + r.dn;
    c.skill_atk = static_cast<double>(r.zl) + r.as;
    c.skill_def = static_cast<double>(r.zl) + r.ds;
    c.bonus += r.pj;
    c.crit_resist += r.bjd;
  }
  // Comes after the level row, which would otherwise overwrite the raised atk and skill_atk. The
  // crit values and bonus are fixed numbers here, whatever the table gave.
  if (mode == 10) {
    c.skill_atk += 800;
    c.atk += 2000;
    c.crit_damage = 20;
    c.crit_rate = 1820;
    c.bonus = 120;
    role->weapon = 5;
    role->glow = 4;
    role->flags |= 0x300;
  }
  c.remaining_hp = c.max_hp;
}

void battleman2::init_role_statistics(CCRole* role) {
  role->stats = role_stats{};
  role->stats.hp = role->combat.max_hp;
  role->stats.mp = g_mp_max;
}

void battleman2::set_me(int id) {
  me = id;
  // The role must have been added before, since add_role writes ai_level from its own parameters.
  // For an unknown id only me changes.
  if (CCRole* role = get_role(id)) {
    role->ai_level = role->base_ai_level = 10;
    kept_side = role->side;
  }
}

void battleman2::set_follow(int id) { follow = id; }

CCRole* battleman2::get_role(int id) {
  // find is used because the index operator would insert a null role for an unknown id.
  auto it = roles.find(id);
  return it == roles.end() ? nullptr : it->second;
}

// Answers 0 for side 0, but also for unknown ids and for roles that have already left their side.
int battleman2::get_role_group(int id) const { return sides[1].count(id) ? 1 : 0; }

void battleman2::leave_sides(CCRole* role) {
  sides[0].erase(role->id);
  sides[1].erase(role->id);
}

void battleman2::remove_role(int id) {
  CCRole* role = get_role(id);
  if (!role) return;
  role->state = MS_DYING;
  // One frame short of the end, so the display sees state 10 before the role goes.
  role->fade = 58;
  role->ai_level = 0;
  leave_sides(role);
}

void battleman2::delete_role(std::map<int, CCRole*>::iterator it) {
  CCRole* role = it->second;
  roles.erase(it);
  // The own role outlives its map entry: kept takes ownership and an earlier kept role is freed
  // first. The caller must fetch the next iterator beforehand, because the erase invalidates this
  // one.
  if (role->id == me) {
    delete kept;
    kept = role;
    kept_side = role->side;
  } else {
    delete role;
  }
}

void battleman2::erase_role(int id) {
  auto it = roles.find(id);
  if (it == roles.end()) return;
  // Frees the role at once, without the fade and without keeping the own role. Sides are left
  // first because that needs the role's id.
  leave_sides(it->second);
  delete it->second;
  roles.erase(it);
}

void battleman2::remove_all_role() {
  for (auto& [id, role] : roles) delete role;
  roles.clear();
  sides[0].clear();
  sides[1].clear();
  delete kept;
  kept = nullptr;
}

void battleman2::clear_bullets() {
  for (auto& list : bullets) {
    // The lists hold owning pointers, so clearing them without the deletes would leak the bullets.
    for (bullet_t* b : list) delete b;
    list.clear();
  }
}

// A role whose HP the server took to 0 falls over before it dies.
void battleman2::knock_dead(CCRole* role, int direction) {
  role->next_state = MS_AIR;
  // A known hit direction decides the throw; with 0 the role flies backwards, so facing 1 gives
  // -15.
  role->control.knock_x = direction ? 15.0f * static_cast<float>(direction) : -15.0f * static_cast<float>(role->face);
  role->control.knock_up = 50;
  role->control.knock_time = 0.2f;
  role->move = move_t{};
  if (role->entry) role->sound = role->entry->ds;
}

void battleman2::update_dt(float dt) {
  const float v = dt * speed;
  // These results describe one call only and must be read before the next one. The move requests
  // cleared in the loop are likewise set anew for each frame, before update_pos uses them.
  event = 0;
  shake = 0;
  colour_mask = 0;
  result_phase = 0;
  result_sound = 0;
  for (auto it = roles.begin(); it != roles.end();) {
    CCRole* role = it->second;
    role->req_x = role->req_y = 0;
    role->hit_flags = 0;
    if (role->state == MS_DYING) {
      role->next_state = 0;
      ++role->fade;
      role->control.atk_lock = role->control.action_lock = 5.0f;
      if (role->fade >= 60) {
        // The next iterator is taken first, since delete_role erases the current one.
        auto next = std::next(it);
        delete_role(it);
        it = next;
        continue;
      }
      if (role->fade == 59) {
        // Past 10 the fade blinks on each multiple of 6: 12 gives MS_BLINK_B, 18 gives MS_BLINK_A,
        // and so on up to 54.
        role->next_state = MS_REMOVE;
      } else if (role->fade > 10 && role->fade % 6 == 0) {
        role->next_state = (role->fade / 6) % 2 ? MS_BLINK_A : MS_BLINK_B;
      }
      ++it;
      continue;
    }
    if (role->next_state != 0) {
      // Leaving the ground state clears the locks lie_down set, so a role that gets up early can
      // act at once.
      if (role->state == MS_LYING && role->next_state != MS_LYING) {
        role->control.move_lock = role->control.face_lock = role->control.atk_lock = 0;
        role->control.action_lock = role->control.turn_lock = 0;
      }
      role->state = role->next_state;
      // MS_VICTORY stays pending and is applied again on later calls, so it wins over states set
      // directly in between.
      if (role->next_state != MS_VICTORY) role->next_state = 0;
    }
    if (!role->has_hp()) {
      // alive goes from 2 to 1 to 0. sync_role_hp sets 2 for a role that still has to be thrown;
      // the throw is set up here and the next test finishes the death in the same call. A role
      // already at 1 skips the throw.
      if (role->alive == 2) {
        role->ai_level = 0;
        knock_dead(role, role->control.hit_dir);
        role->control.move_lock = role->control.atk_lock = 3.0f;
        role->alive = 1;
      }
      if (role->alive == 1) {
        leave_sides(role);
        role->alive = 0;
        // The dead role has left its side by now, so the view passes to the lowest id still on it.
        // With nobody left, follow stays.
        if (follow == role->id) {
          const std::map<int, int>& mine = sides[role->side];
          if (!mine.empty()) follow = mine.begin()->first;
        }
        // win at -1 means undecided, so a boss dying after the result does not end the battle
        // twice.
        if ((role->flags & ROLE_BOSS) && win == -1) {
          boss_cfg = role->cfg;
          end_battle(1, 18);
          colour_mask = 1;
        }
      }
      // A dead role fades only after it has hit the ground; the call that takes up MS_LYING moves
      // it straight on to MS_DYING.
      if (role->state == MS_LYING) role->state = MS_DYING;
    }
    role_control_t& c = role->control;
    const float move_lock_before = c.move_lock;
    for (float* timer : {&c.move_lock, &c.face_lock, &c.atk_lock, &c.turn_lock, &c.action_lock, &c.knock_time,
                         &c.gravity_pause, &c.immune, &role->chain_cd, &role->ai_move_timer, &role->ai_state_timer,
                         &role->skill_wait}) {
      count_down(*timer, v);
    }
    for (float& t : role->skill_timers) count_down(t, v);
    if (role->stage != -1) role->chain_time += v;
    // Comparing with the earlier value catches the one call in which the lock runs out. With three
    // limits, steps 1 and 2 follow in turn and then the sequence stops.
    if (role->skill != -1 && move_lock_before > 0 && c.move_lock <= 0) {
      const atk_c* atk = config_::get().find_atk(role->skills[role->skill].atk, "skill atk_id");
      if (atk && c.limit_step + 1 < static_cast<int>(atk->limits.size())) {
        select_control_limit(c, atk->id, ++c.limit_step, 0);
      }
    }
    if (c.protect > 0) {
      const float before = c.protect;
      count_down(c.protect, v);
      // Protection also covers the time on the ground. With protect 3 and down 1, HIT_STAND_UP
      // comes when 2 is left, one second after the fall, and HIT_PROTECT_ENDED at 0.
      const float stand = role->entry ? role->entry->protect - role->entry->down : 0;
      if (before > stand && c.protect <= stand) role->hit_flags |= HIT_STAND_UP;
      if (c.protect <= 0) role->hit_flags |= HIT_PROTECT_ENDED;
    }
    role_stats& s = role->stats;
    if (s.combo_timer > 0) {
      count_down(s.combo_timer, v);
      if (s.combo_timer <= 0) {
        s.best_combo = std::max(s.best_combo, s.combo);
        s.combo = 0;
        role->hit_flags |= HIT_COMBO_ENDED;
      }
    }
    s.mp_timer += v;
    if (s.mp_timer > g_mp_recovery_interval) {
      // Subtracting the interval keeps the excess, so uneven frames do not slow recovery. The
      // flags add their points once per interval, however many hits set them.
      s.mp_timer -= g_mp_recovery_interval;
      s.mp += g_mp_recovery_point_auto;
      if (s.mp_flags & 1) s.mp += g_mp_recovery_point_atk;
      if (s.mp_flags & 2) s.mp += g_mp_recovery_point_hurt;
      if (s.mp > g_mp_max) s.mp = g_mp_max;
      s.mp_flags = 0;
    }
    // A remote-driven role keeps the attack kind sync_ai1 stored between frames; clearing it here
    // would lose it.
    if (!remote_driven(role)) role->next_kind = 0;
    ++it;
  }
  // Waits until the loop is over, because deaths inside it are what empties the sides.
  side_checks();
}

void battleman2::side_checks() {
  if (sides[1].empty() && state == BS_FIGHT) {
    // Set before updateStep runs, so the step logic already sees the spawning state and a fresh
    // timer.
    state = BS_SPAWNING;
    state_timer = 0;
    updateStep();
  }
  if (sides[0].empty() && (state == BS_FIGHT || state == BS_WALK || state == BS_FORCED_WALK)) {
    state = BS_REVIVE_WAIT;
    state_timer = 30;
    win = 0;
    result_phase = 2;
    result_sound = 19;
    event = BE_WIPED_OUT;
  }
}
