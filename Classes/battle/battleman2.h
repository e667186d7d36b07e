#pragma once
// The battle simulation: every role, the waves of the battle map, the bullets,
// the AI and the group synchronisation, advanced once per frame by update(dt).
// It shows nothing: the battle scene, the stage layer and the HUD read its
// state word, its one-frame event word and the roles, and call its operations.
//
// Time comes only from the frame step; every random draw comes from the
// battle's own generator (battle_rand), seeded at start() from set_seed() or
// else from one lrand48() draw, so a battle replays exactly from its seed.
#include <functional>
#include <map>
#include <vector>

#include "Classes/battle/battle_rand.h"
#include "Classes/battle/battle_role.h"
#include "Classes/battle/bullet_pool.h"
#include "Classes/data/config_stage_records.h"
#include "Classes/protocol/messages_battle.h"
#include "engine_ext/CCWnd.h"

struct game_role_info;

// States of the battle.
enum : int {
  BS_STARTED = 1,
  BS_SPAWNING = 2,
  BS_FIGHT = 3,
  BS_PAUSED = 4,
  BS_VICTORY = 5,
  BS_OVER = 6,
  BS_WAIT_HUD = 7,
  BS_WALK = 8,
  BS_FORCED_WALK = 9,
  BS_AFTER_RESULT = 10,
  BS_COUNTDOWN = 11,
  BS_FIRST_STEP = 12,
  BS_REVIVE_WAIT = 15,
};

// Events of one frame.
enum : int {
  BE_COUNTDOWN = 1,
  BE_GO_SOUND = 2,
  BE_COUNTDOWN_END = 3,
  BE_SHOW_GO = 4,
  BE_HIDE_GO = 5,
  BE_SPEED = 6,
  BE_FINISHING_BLOW = 7,
  BE_SEND_RESULT = 8,
  BE_WIPED_OUT = 9,
};

// Mode switches.
enum : int {
  MODE_NO_INPUT = 0x1,
  MODE_FREE_MP = 0x2,
  MODE_DAMAGE_ONLY = 0x4,
  MODE_WORLD_BOSS = 0x8,
  MODE_SIMPLE_AI = 0x20,
};

// Group word.
enum : int {
  GROUP_BATTLE = 0x10,
  GROUP_AI_MASTER = 0x20,
  GROUP_APPLY_SAMPLES = 0x40,
  GROUP_NO_STORY = 0x1000000,
};

// Input keys: up, left, down, right, then one byte per attack kind 4 to 14.
enum : int { KEY_UP = 0, KEY_LEFT = 1, KEY_DOWN = 2, KEY_RIGHT = 3, KEY_COUNT = 15 };

// Battle tunables of MP.
constexpr float g_mp_recovery_interval = 0.12f;
constexpr float g_mp_recovery_point_auto = 0.5f;
constexpr float g_mp_recovery_point_atk = 0.7f;
constexpr float g_mp_recovery_point_hurt = 3.6f;
constexpr float g_mp_max = 200.0f;

class battleman2 : public CCWnd {
 public:
  static constexpr int kCacheSize = 1024;
  static constexpr int kSyncCapacity = 64;

  battleman2();
  ~battleman2() override;
  battleman2(const battleman2&) = delete;
  battleman2& operator=(const battleman2&) = delete;

  void update(float dt) override;

  // ---- the battle's life ----------------------------------------------------
  int reset();
  void set_mode(int mode);
  void setmap(int map_id);
  // The seed of the next start()s; without one, start() draws it from lrand48().
  void set_seed(long seed);
  int start();
  void restart();
  int loadmap();
  int get_cache_rand(unsigned cache);
  void key_enter(int flag);
  void enable_enemy_ai(bool on);
  void enable_enemy_ai(int id, bool on);
  void change_animation_speed(float s);
  void relife();
  int skip_relife();
  void debug_me(unsigned role_cfg);
  void init_debug_me(int role_cfg);
  void update_state(float) {}
  void sync_battle_result() {}

  // ---- roles, movement and camera -----------------------------------------
  int add_role(add_role_param& p);
  void set_comat_info(const game_role_info* info);
  void init_role_comat(CCRole* role);
  void init_role_statistics(CCRole* role);
  void set_me(int id);
  void set_follow(int id);
  CCRole* get_role(int id);
  int get_role_group(int id) const;
  void remove_role(int id);
  void remove_all_role();
  // Deletes the role at once (no fall, no revive copy): a line-up replacing a role.
  void erase_role(int id);
  void check_border(float& x, float& y) const;
  void check_face(CCRole* role);
  void update_dt(float dt);
  void update_pos(float dt);
  void _update_role_pos(float dt, CCRole* role);
  void update_scroll(float dt);
  void auto_location(float dt, float step);
  void force_location(float dt, float share);

  // ---- attacks, bullets, hits and damage ----------------------------------
  void process_input(float dt);
  void process_move_input(float dt, CCRole* role);
  void process_atk_input(float dt, CCRole* role);
  void calc_inner(CCRole* role);
  float get_atk_lift(int atk_id) const;
  float get_atk_cd(int atk_id) const;
  void _update_role_atk(float dt, CCRole* role);
  void update_atk(float dt);
  void shoot_bullet(int role_id, int atk_id, int direction, int power, int atk_type, float delay);
  int select_move_rule(move_t& move, CCRole* role, int atk_id, int step);
  int select_move_rule(bullet_t& bullet, int bullet_cfg, int step);
  int select_control_limit(role_control_t& control, int atk_id, int step, int add);
  void on_bullet_valid(bullet_t& bullet);
  // A hit box placed at a bullet (x, height z, depth y) facing `direction`.
  static void trans_atkrt(atk_rt& box, int direction, float x, float z, float y);
  void _update_bullet_pos(float dt, bullet_t& bullet);
  void on_calc_atk(CCRole* target, CCRole* attacker, int hit_flags, int power, int spread, int direction,
                   int atk_type);
  void on_atk_limit_role(CCRole* target, CCRole* attacker, const atk_one& one, int direction);

  // ---- AI and group synchronisation ---------------------------------------
  void update_ai(float dt);
  void refresh_ai_target(CCRole* role);
  void refresh_ai_step(CCRole* role);
  void select_ai_atk(CCRole* role);
  void on_ai_event_position(CCRole* role);
  void on_ai_event_shoot(CCRole* role);
  void add_ai_hate(CCRole* role, int target, int amount);
  void refresh_ai_hate(CCRole* role);
  void clear_ai_hate(CCRole* role);
  CCRole* get_enemy_nearest(CCRole* role);
  void switch_enemy_ai(bool on);
  void switch_me_master();
  void switch_me_slave();
  void switch_ai();
  void deposit_role(unsigned uid, bool take);
  void sync_me_pos(float dt);
  void sync_me_atk(int kind);
  void sync_ai0(CCRole* role);
  void sync_ai1(const role_sync_item* item);
  void set_ai_feedback(int id, float x, float y);
  void update_net(float dt);
  void sync_now(float dt);
  void sync_role_hp(int id, unsigned hp);
  void sync_role_hp_dlt(int id, unsigned damage);
  void sync_role_hurt(int id, unsigned total);
  // The mode-10 attack cycle counts over the whole program run; tests restart it.
  static void reset_opening_cycle();

  // Where the sync bodies go: (message id, body, channel). The player
  // document's PostServerMessage unless a test or host sets another.
  std::function<int(int, CMessageBody*, int)> post;

  // ---- state read by the scene, the stage layer and the HUD -----------------
  int state = 0;
  int event = 0;
  unsigned char enemy_ai_switch = 1;
  unsigned char auto_fight = 0;
  int mode = 0;
  int mode_switches = 0;
  int group_word = 0;
  int win = -1;
  int wave_pending = 0;
  int map_id = 0;
  battle_map map{};
  bool map_loaded = false;
  int step_index = -1;
  int groups_spawned = 0;
  std::vector<int> group_choice;
  int step_status = 0;
  int story_talk = -1, story_id = -1;
  int next_enemy_id = 10000;
  int world_boss_cfg = 0;
  unsigned char activity[40] = {};
  int me = 0, follow = 0;
  float total_time = 0, state_timer = 0, second_timer = 0, countdown = 4.0f;
  float ai_clock = 0;
  float speed = 1.0f;
  int result_sound = 0, colour_mask = 0, result_phase = 0, revive_flag = 0, boss_cfg = 0;
  bool no_waves = false;
  unsigned char keys[KEY_COUNT] = {};
  // shake request of this frame
  int shake = 0;
  float shake_wp = 0, shake_lp = 0;

  // camera and borders
  float screen_width = 960;
  float base_x = 0;  // where the line-ups start (30 in the arena)
  float margin = 0.05f;
  int scroll_kind = 1;
  float trigger_left = 0.5f, trigger_right = 0.5f, tune_a = 0, tune_b = 0.8f;
  float camera_x = 0, camera_y = 0, camera_min = 0;
  float area_x0 = 0, area_x1 = 0, ground_y = 0, band_h = 300;
  float focus_x0 = 0, focus_x1 = 0;
  float min_x = 0, min_y = 0, max_x = 0, max_y = 0;
  bool walk_event_raised = false;

  std::map<int, CCRole*> roles;
  std::map<int, int> sides[2];
  CCRole* kept = nullptr;  // the own role kept aside at its death
  int kept_side = 0;
  std::vector<bullet_t*> bullets[2];
  int next_bullet_id = 100000;
  int atk_serial = 0;

  // group synchronisation
  CGIGameSyncRequest sync_body;
  role_sync_item own_sample{};
  int own_sample_kind = 7;
  int pending_samples = 0;
  bool sync_due = false;
  float since_send = 0;
  unsigned sync_serial = 0;
  unsigned hurt_cursor = 0;  // where the next hurt list starts

 private:
  void delete_role(std::map<int, CCRole*>::iterator it);
  void leave_sides(CCRole* role);
  void clear_bullets();
  void apply_area(const step_item& step);
  void updateStep();
  void on_sync_loading();
  void init_step();
  void spawn_group(const step_item& step, const group_item_ex& group);
  void update_countdown(float dt);
  void update_victory(float dt);
  void update_over(float dt);
  void end_battle(int won, int sound);
  void update_auto(float dt);
  bool walk_skipped();
  void activate_bullet(bullet_t& b, const bullet2_c& cfg, CCRole& shooter);
  void update_bullet_life(float dt, std::vector<bullet_t*>& list);
  void hit_test(float dt, int side);
  void step_done(CCRole* role);
  void land(CCRole* role);
  void lie_down(CCRole* role);
  void knock_dead(CCRole* role, int direction);
  void place_bullet(bullet_t& b, const bullet2_c& cfg, const CCRole& shooter);
  void side_checks();
  void begin_chain_stage(CCRole* role, int stage, short action);
  bool role_is_player_figure(const CCRole* role) const;
  bool remote_driven(const CCRole* role) const { return role->ai_level == -1; }
  bool lying_protected(const CCRole* target) const;
  void ai_set_wait(CCRole* role, float move_timer, float state_timer);
  void post_sync();

  battle_rand rand_;
  bool has_seed_ = false;
  long seed_ = 0;
  int caches_[4][kCacheSize] = {};
  unsigned short cache_index_[4] = {kCacheSize, kCacheSize, kCacheSize, kCacheSize};
  bool over_first_frame_ = false;
};
