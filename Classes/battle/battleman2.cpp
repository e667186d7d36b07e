// The battle's state machine, its waves, the random caches and the revive.
#include "Classes/battle/battleman2.h"

#include <cstdlib>
#include <cstring>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "message_queue/singleton.h"
#include "message_queue/thread_log.h"

// reset() does not touch the map, the mode, the group word or the post target, so they get their
// first values here.
battleman2::battleman2() {
  map.id = -1;
  map.h = battle_map_default_h;
  map.ailv = battle_map_default_ailv;
  post = [](int id, CMessageBody* body, int channel) {
    return singleton_t<player_doc>::instance()->PostServerMessage(id, body, channel);
  };
  reset();
  set_mode(0);
  group_word = 0;
}

battleman2::~battleman2() {
  remove_all_role();
  clear_bullets();
}

// Clears roles, bullets and timers but keeps the map, the mode, its switches and the random
// caches. Roles for the next battle are added after this call, since start() itself removes none;
// restart() places its debug role that way.
int battleman2::reset() {
  state = BS_FIRST_STEP;
  enemy_ai_switch = 1;
  std::memset(keys, 0, sizeof keys);
  margin = 0.05f;
  scroll_kind = 1;
  trigger_left = trigger_right = 0.5f;
  tune_a = 0;
  tune_b = 0.8f;
  camera_x = camera_y = camera_min = 0;
  total_time = state_timer = second_timer = ai_clock = 0;
  step_index = -1;
  next_enemy_id = 10000;
  remove_all_role();
  clear_bullets();
  me = follow = 0;
  win = -1;
  countdown = 4.0f;
  event = 0;
  speed = 1.0f;
  wave_pending = 0;
  result_sound = colour_mask = result_phase = revive_flag = boss_cfg = 0;
  no_waves = false;
  shake = 0;
  return -1;
}

// Only modes 0, 3 and 10 write the switches; with another mode number the earlier switches stay in
// force.
void battleman2::set_mode(int m) {
  mode = m;
  if (m == 0) mode_switches = 0;
  if (m == 3) mode_switches = MODE_WORLD_BOSS;
  if (m == 10) mode_switches = MODE_NO_INPUT | MODE_FREE_MP | MODE_SIMPLE_AI;
}

void battleman2::setmap(int id) {
  // Kept so that loadmap() can check that the cached layout really belongs to the stage asked for.
  map_id = id;
  singleton_t<global_config_t>::instance()->load_game_map(id);
}

void battleman2::set_seed(long seed) {
  // A separate flag, so that 0 and negative numbers count as seeds too.
  has_seed_ = true;
  seed_ = seed;
}

int battleman2::start() {
  step_index = -1;
  next_bullet_id = 100000;
  next_enemy_id = 10000;
  // Seeding must come before the cache fill. The caches take the first 4 x 1024 draws, and later
  // ones such as the group shuffle follow, so an extra or moved draw changes how a seed replays.
  rand_.seed(has_seed_ ? seed_ : lrand48());
  for (int c = 0; c < 4; ++c) {
    for (int& v : caches_[c]) v = static_cast<int>(rand_.next());
    cache_index_[c] = 0;
  }
  total_time = state_timer = second_timer = ai_clock = 0;
  state = BS_STARTED;
  return loadmap();
}

void battleman2::restart() {
  reset();
  init_debug_me(14001);
  start();
}

int battleman2::loadmap() {
  const battle_map* cached = singleton_t<global_config_t>::instance()->get_cur_battle_map();
  // A failed load leaves an empty layout cached under another id (0 for a stage the table lacks).
  map_loaded = cached && cached->id != -1 && cached->id == map_id;
  if (map_loaded) {
    map = *cached;
  } else {
    // Nothing stale stays from an earlier battle: the map has no steps.
    map.id = -1;
    map.steps.clear();
    map.npcs.clear();
  }
  group_choice.clear();
  if (!map.steps.empty()) apply_area(map.steps.front());
  return map_loaded ? 0 : 1;
}

// Caches 0 to 3 repeat after 1024 values: call 1025 returns the first value again. A larger number
// draws live and so advances the shared generator.
int battleman2::get_cache_rand(unsigned cache) {
  if (cache >= 4) return static_cast<int>(rand_.next());
  if (cache_index_[cache] >= kCacheSize) cache_index_[cache] = 0;
  return caches_[cache][cache_index_[cache]++];
}

void battleman2::key_enter(int flag) {
  // Step 0 passes here twice: flag 0 first starts the countdown, and the next call starts the
  // fight. Later steps go straight to the fight. A nonzero flag on step 0 outside the countdown
  // does nothing.
  if (step_index != 0 || state == BS_COUNTDOWN) {
    state = BS_FIGHT;
    state_timer = 0;
    // The fight branch of update() holds the AI back until these 0.3 seconds have run out.
    second_timer = 0.3f;
    if (mode != 10) switch_enemy_ai(enemy_ai_switch != 0);
  } else if (flag == 0) {
    state = BS_COUNTDOWN;
    state_timer = 0;
  }
}

void battleman2::enable_enemy_ai(bool on) {
  // Stored as well as applied, because key_enter() and the end of the countdown apply the switch
  // again.
  enemy_ai_switch = on ? 1 : 0;
  switch_enemy_ai(on);
}

void battleman2::change_animation_speed(float s) {
  if (s != 0) {
    speed = s;
  } else {
    // Zero toggles: 1.0 becomes 0.5, and whatever else is set goes back to 1.0.
    speed = speed == 1.0f ? 0.5f : 1.0f;
  }
  event = BE_SPEED;
}

// ---- the frame --------------------------------------------------------------

void battleman2::update_auto(float dt) {
  update_atk(dt);
  update_pos(dt);
}

// One state runs per call. After start() the first frame raises the speed event, the second enters
// step 0, and the following ones spawn it; then the battle waits in BS_WAIT_HUD for key_enter().
// States that leave with break also run update_net() at the end, those that return skip it.
void battleman2::update(float dt) {
  total_time += dt;
  switch (state) {
    case BS_STARTED:
      state_timer = 0;
      countdown = 4.8f;
      event = BE_SPEED;
      state = BS_FIRST_STEP;
      return;
    case BS_FIRST_STEP:
      step_index = -1;
      updateStep();
      return;
    case BS_PAUSED:
      return;
    case BS_SPAWNING:
      update_dt(dt);
      process_input(dt);
      update_ai(dt);
      update_auto(dt);
      on_sync_loading();
      update_scroll(dt);
      break;
    case BS_WALK:
      update_dt(dt);
      process_input(dt);
      update_ai(dt);
      auto_location(dt, 16);
      update_auto(dt);
      break;
    case BS_FORCED_WALK:
      update_dt(dt);
      force_location(dt, 0.15f);
      update_ai(dt);
      update_auto(dt);
      break;
    case BS_WAIT_HUD:
      update_dt(dt);
      update_auto(dt);
      return;
    case BS_COUNTDOWN:
      update_dt(dt);
      update_countdown(dt);
      return;
    case BS_VICTORY:
      update_victory(dt);
      break;
    case BS_OVER:
      update_over(dt);
      return;
    case BS_AFTER_RESULT:
      update_dt(dt);
      process_input(dt);
      update_auto(dt);
      update_scroll(dt);
      break;
    case BS_REVIVE_WAIT:
      update_dt(dt);
      update_auto(dt);
      state_timer -= dt;
      // The state is tested again because the updates above may have changed it, and a revived
      // battle must not be ended here.
      if (state == BS_REVIVE_WAIT && state_timer < 0) {
        state = BS_OVER;
        state_timer = second_timer = 0;
        over_first_frame_ = true;
      }
      break;
    default:  // the fight, and any state value not listed
      state_timer += dt;
      update_dt(dt);
      if (second_timer > 0) {
        second_timer -= dt;
        if (second_timer < 0) second_timer = 0;
      } else {
        update_ai(dt);
      }
      process_input(dt);
      update_auto(dt);
      update_scroll(dt);
      break;
  }
  update_net(dt);
}

void battleman2::update_countdown(float dt) {
  event = 0;
  const float c = countdown;
  if (c > 4 && c - dt < 4) {
    event = BE_COUNTDOWN;
  } else if (c > 1 && c - dt < 1) {
    event = BE_GO_SOUND;
  }
  // Below 2 the countdown is over. The end event is raised on each further update until the state
  // changes, normally through key_enter().
  if (c < 2) {
    countdown = 0;
    event = BE_COUNTDOWN_END;
    switch_enemy_ai(enemy_ai_switch != 0);
  }
  countdown -= dt;
}

void battleman2::update_victory(float dt) {
  const float a = state_timer;
  state_timer += dt;
  const float b = state_timer;
  update_dt(dt);
  process_input(dt);
  update_ai(dt);
  update_auto(dt);
  update_scroll(dt);
  // True in the one frame that reaches t: with a = 0.98 and dt = 0.05, b is 1.03 and the mark at 1
  // fires once. A long frame may pass several marks, which then run in order.
  auto crossed = [a, b](float t) { return a < t && b >= t; };
  if (crossed(1)) change_animation_speed(0.2f);
  if (crossed(2)) {
    change_animation_speed(0.5f);
    // Set after the speed change, which writes its own event into the same word; the other way
    // round this one would be lost.
    event = BE_FINISHING_BLOW;
  }
  if (crossed(3)) change_animation_speed(0.7f);
  if (crossed(4)) change_animation_speed(0.95f);
  if (crossed(4.5f)) {
    if (CCRole* own = get_role(me)) own->next_state = MS_VICTORY;
    mode_switches |= MODE_NO_INPUT;
  }
  if (a <= 4.6f && b > 4.6f) {
    state = BS_OVER;
    state_timer = second_timer = 0;
    over_first_frame_ = true;
    if (boss_cfg) colour_mask = 1;
    change_animation_speed(1.0f);
  }
}

void battleman2::update_over(float dt) {
  update_dt(dt);
  process_input(dt);
  update_auto(dt);
  update_scroll(dt);
  // Runs once per ending, so each path into BS_OVER has to set the flag. This state returns before
  // the shared update_net() in update(), so the last sync is made here, ahead of the result event.
  if (over_first_frame_) {
    over_first_frame_ = false;
    update_net(0.5f);
    event = BE_SEND_RESULT;
  }
  state_timer += dt;
  if (state_timer > 0.8f) state = BS_AFTER_RESULT;
}

// Victory or defeat decided now: the slow motion of state 5 for a victory; a
// defeat without a fight goes straight to the end.
void battleman2::end_battle(int won, int sound) {
  win = won;
  state_timer = 0;
  result_sound = sound;
  result_phase = 2;
  if (won) {
    state = BS_VICTORY;
    colour_mask = 0;
    speed = 0.1f;
  } else {
    state = BS_OVER;
    over_first_frame_ = true;
  }
}

// ---- waves ------------------------------------------------------------------

void battleman2::updateStep() {
  // The index starts at -1, so the first call enters step 0. Zeroing groups_spawned makes
  // init_step() apply the new step's area.
  ++step_index;
  groups_spawned = 0;
  state = BS_SPAWNING;
  state_timer = 0;
}

void battleman2::on_sync_loading() {
  init_step();
  // Status 0 (no waves) and 1 (a group was handled this frame) stay in BS_SPAWNING. 2 means the
  // step is fully spawned, 3 that no step is left, which wins the battle if its map was loaded.
  if (step_status == 2) {
    if (step_index != 0) {
      const step_item& step = map.steps[static_cast<std::size_t>(step_index)];
      state = step.talk_id ? BS_FORCED_WALK : BS_WALK;
      state_timer = 0;
      walk_event_raised = false;
      if (step_index > 0 && mode == 0) event = BE_SHOW_GO;
    } else {
      state = BS_WAIT_HUD;
    }
  } else if (step_status == 3) {
    if (!map_loaded) {
      // A battle without a map has nothing to win.
      LOG_ERROR("battle map %d not loaded: the battle ends as a defeat", map_id);
      end_battle(0, 19);
      return;
    }
    end_battle(1, 18);
  }
}

// Handles at most one chosen group per call, so a step with three groups needs three frames and a
// fourth to report status 2.
void battleman2::init_step() {
  step_status = 3;
  if (step_index < 0 || step_index >= static_cast<int>(map.steps.size())) return;
  const step_item& step = map.steps[static_cast<std::size_t>(step_index)];
  if (groups_spawned == 0) apply_area(step);
  if (no_waves) {
    step_status = 0;
    return;
  }
  step_status = 1;
  const int n = static_cast<int>(step.groups.size());
  // Draws which groups appear, once per step: the choice stays filled across frames and is cleared
  // when the step is done. With 4 groups and s = 2, a shuffle to 2,0,3,1 keeps groups 2 and 0.
  if (step.s > 0 && group_choice.empty() && n > 0) {
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
    for (int i = n - 1; i > 0; --i) {
      const int j = static_cast<int>(rand_.next() % (i + 1));
      std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
    }
    // More groups asked for than the step has: all of them, in the shuffled order's set.
    order.resize(static_cast<std::size_t>(std::min(step.s, n)));
    group_choice = order;
  }
  while (groups_spawned < n) {
    const int index = groups_spawned++;
    // An empty choice means every group. Chosen groups spawn in the map's order, not the shuffled
    // one.
    bool chosen = group_choice.empty();
    for (int c : group_choice) chosen = chosen || c == index;
    if (!chosen) continue;
    spawn_group(step, step.groups[static_cast<std::size_t>(index)]);
    return;
  }
  step_status = 2;
  wave_pending = 1;
  group_choice.clear();
  story_talk = story_id = 0;
  if (!(group_word & GROUP_NO_STORY) && step.talk_id) {
    story_talk = step.talk_id;
    story_id = step.story_id;
    // A step with a story leaves the wave flag down; the talk ids announce it instead.
    wave_pending = 0;
  }
}

void battleman2::spawn_group(const step_item& step, const group_item_ex& group) {
  const group_item* positions = singleton_t<global_config_t>::instance()->get_group_item(static_cast<unsigned>(group.g));
  if (!positions) return;
  for (const group_position& pos : positions->positions) {
    add_role_param p;
    p.id = next_enemy_id++;
    p.cfg = mode == 3 ? world_boss_cfg : group.e;
    p.level = group.l > 0 ? group.l : step.level;
    p.ai_level = group.a > 0 ? group.a : map.ailv;
    p.side = 1;
    p.face = -1;
    // Summed wide: the map's numbers may be anything a file holds.
    p.x = static_cast<float>(static_cast<double>(step.x) + group.x + pos.x);
    p.y = static_cast<float>(static_cast<double>(map.y) + pos.y);
    // A refused role is skipped, but its id stays used up.
    if (add_role(p) != 0) continue;
    CCRole* role = get_role(p.id);
    // Replaces whatever flags add_role() left, so the additions below must come after it.
    role->flags = group.c;
    role->scale = group.as > 0 ? static_cast<float>(group.as) / 100.0f : 1.0f;
    if (group.c & 2) {
      // ROLE_ELITE and ROLE_AI_A.
      role->flags |= 0x402;
      role->hit_flags = HIT_SHOW_BAR;
    }
    if (group.c & 4) role->hit_flags += HIT_BOSS_BAR;
    // ROLE_STILL and ROLE_NO_CONTROL.
    if (mode == 3) role->flags |= 0x18000;
    init_role_comat(role);
    init_role_statistics(role);
    // Per thousand: h = 500 starts the role at half its hp.
    if (group.h > 0) role->stats.hp = role->stats.hp * group.h / 1000.0;
    if (mode == 3) {
      long long boss_hp = 0;
      // The hp is an 8-byte integer at offset 16 of a plain byte array, so it is copied out
      // instead of read through a cast. It replaces the values set by the init calls and the
      // scaling above.
      std::memcpy(&boss_hp, activity + 16, sizeof boss_hp);
      role->combat = role_combat{};
      role->combat.max_hp = role->combat.remaining_hp = static_cast<double>(boss_hp);
      role->stats.hp = static_cast<double>(boss_hp);
    }
  }
}

// ---- revive and the placeholder roles ----------------------------------------

void battleman2::relife() {
  // Uses the role set aside at its death if there is one, returning it to the role map and its
  // side; otherwise restores the own role in place. Without either, nothing happens.
  CCRole* role = kept;
  int side = kept_side;
  if (role) {
    roles[role->id] = role;
    kept = nullptr;
  } else {
    role = get_role(me);
    if (!role) return;
    side = role->side;
  }
  role->side = side;
  sides[side][role->id] = side;
  // The damage dealt so far survives the revive; the other statistics start afresh.
  const double dealt = role->stats.damage_dealt;
  role->stats = role_stats{};
  role->stats.damage_dealt = dealt;
  role->stats.hp = role->combat.max_hp;
  role->combat.remaining_hp = role->combat.max_hp;
  role->stats.mp = g_mp_max;
  role->alive = 1;
  role->fade = 0;
  role->control = role_control_t{};
  role->control.action_lock = 0.1f;
  role->control.protect = role->entry ? role->entry->protect : 0;
  role->stage = role->skill = -1;
  role->chain_time = 0;
  role->move = move_t{};
  role->req_x = role->req_y = 0;
  role->state = MS_IDLE;
  role->next_state = 0;
  follow = role->id;
  revive_flag = 1;
  if (state == BS_REVIVE_WAIT) state = BS_FIGHT;
}

int battleman2::skip_relife() {
  if (state != BS_REVIVE_WAIT) return 1;
  // The wait ends when the timer drops below zero, so the next update with a positive step moves
  // to BS_OVER. Outside the wait the call returns 1 and changes nothing.
  state_timer = 0;
  return 0;
}

void battleman2::init_debug_me(int role_cfg) {
  add_role_param p;
  p.id = 0;
  p.uid = 10001;
  p.cfg = role_cfg;
  p.level = 10;
  p.ai_level = 0;
  p.face = 1;
  p.side = 0;
  p.x = 230;
  p.y = 150;
  if (add_role(p) != 0) return;
  CCRole* role = get_role(0);
  role_combat& c = role->combat;
  c.id = 0;
  c.uid = 10001;
  c.cfg = role_cfg;
  c.level = 10;
  c.max_hp = c.base_hp = 50000000;
  c.atk = 85;
  c.def = 248;
  c.skill_atk = 89;
  c.skill_def = 168;
  c.crit_rate = c.crit_damage = c.crit_resist = c.bonus = c.reduction = 20;
  for (float& v : c.skill_values) v = 1;
  init_role_statistics(role);
  me = follow = 0;
}

void battleman2::debug_me(unsigned role_cfg) {
  CCRole* role = get_role(me);
  const general_atk* entry = config_::get().find_general(static_cast<int>(role_cfg));
  // The general is swapped only while no chain stage, skill or move step runs, since those refer
  // to the old entry's attacks.
  if (!role || !entry || role->stage != -1 || role->skill != -1 || role->move.id != -1) return;
  role->cfg = static_cast<int>(role_cfg);
  role->entry = entry;
  role->stats.mp = g_mp_max;
  calc_inner(role);
  // Rounded to a whole number: 1234.6 gives 1235.
  role->stats.hp = static_cast<double>(static_cast<long long>(role->combat.max_hp + 0.5));
}
