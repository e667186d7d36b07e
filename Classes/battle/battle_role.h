#pragma once
// One fighter of a battle: its identity, combat values, statistics, controls,
// movement, attack slots and AI block. The battle manager owns every role.
#include "Classes/battle/CCRole.h"
#include "Classes/protocol/records_player.h"

// Role flags.
enum : int {
  ROLE_ELITE = 0x2,
  ROLE_BOSS = 0x4,
  ROLE_PLAYER = 0x100,
  ROLE_NEAREST_ON_HIT = 0x200,
  ROLE_AI_A = 0x400,
  ROLE_AI_B = 0x800,
  ROLE_SHOW_NAME = 0x1000,
  ROLE_WHITE_NAME = 0x2000,
  ROLE_SMALL = 0x4000,
  ROLE_STILL = 0x8000,  // world boss: scale 1.5, the AI never moves it
  ROLE_NO_CONTROL = 0x10000,
  ROLE_NO_DAMAGE = 0x20000,
  ROLE_REMOTE = 0x40000,
  ROLE_HOSTED = 0x100000,
};

// Move states.
enum : short {
  MS_NONE = 0,
  MS_IDLE = 1,
  MS_RUN = 2,
  MS_STEP = 3,
  MS_AIR = 4,
  MS_LYING = 5,
  MS_LAUNCHED = 6,
  MS_DYING = 7,
  MS_BLINK_A = 8,
  MS_BLINK_B = 9,
  MS_REMOVE = 10,
  MS_REVIVE = 12,
  MS_VICTORY = 13,
};

// Hit flags for the stage layer, cleared every frame.
enum : int {
  HIT_FACE = 0x1,
  HIT_COMBO_GREW = 0x2,
  HIT_COMBO_ENDED = 0x4,
  HIT_CRITICAL = 0x8,
  HIT_NORMAL = 0x10,
  HIT_STAND_UP = 0x20,
  HIT_PROTECT_ENDED = 0x40,
  HIT_BOSS_BAR = 0x100,
  HIT_SHOW_BAR = 0x200,
  HIT_MISS = 0x400,
};

// AI states.
enum : short {
  AI_APPROACH = 0,
  AI_REPOSITION = 1,
  AI_ATTACK = 2,
  AI_AIM = 3,
  AI_WAIT = 4,
  AI_WATCH = 5,
  AI_LIE = 7,
};

// AI events.
enum : short {
  AIE_NONE = 0,
  AIE_REACHED = 1,
  AIE_SHOT = 2,
  AIE_FELL = 5,
  AIE_HIT = 6,
};

struct add_role_param {
  int id = 0;
  unsigned uid = 0;
  int general = 0;
  int cfg = 0;
  int side = 0;
  int level = 1;
  int ai_level = 6;
  float x = 0, y = 0;
  int face = 1;
  int flags = 0;
  short weapon = 0, glow = 0;
  unsigned title[4] = {};
  const char* name = nullptr;
};

struct role_combat {
  double id = 0, general = 0, level = 0, uid = 0, cfg = 0;
  double max_hp = 0, base_hp = 0, atk = 0, def = 0, skill_atk = 0, skill_def = 0;
  double crit_rate = 0, crit_damage = 0, crit_resist = 0, bonus = 0, reduction = 0;
  float skill_values[5] = {}, skill_cds[5] = {};
  double remaining_hp = 0;
};

struct role_stats {
  double hp = 0;
  float mp = 200;
  int mp_flags = 0;  // 1 attacked, 2 was hit
  float mp_timer = 0;
  double last_damage = 0;
  short combo = 0, best_combo = 0;
  float combo_timer = 0;
  int hits_dealt = 0;
  double damage_dealt = 0;
  int hits_taken = 0;
  double damage_taken = 0;  // since the last group sample
};

struct role_control_t {
  float move_lock = 0;
  float slow_x = 0, slow_up = 0, slow_depth = 0;
  float immune = 0, protect = 0;
  float face_lock = 0, atk_lock = 0, turn_lock = 0, action_lock = 0;
  float gravity_pause = 0;
  float knock_x = 0, knock_up = 0, knock_depth = 0;
  float knock_time = 0;
  int hit_dir = 0;
  int knock_kind = 0;
  int atk_step = 0, limit_step = 0;
};

// The running move step of the role's attack.
struct move_t {
  int id = -1;
  int atk = -1;
  int step = 0;
  float vx = 0, vup = 0, vdepth = 0;
  float time = 0;
};

struct stage_slot {
  int atk = -1;
  float length = 0, end = 0, cd = 0;  // L_k, T_k, C_k
};

struct skill_slot {
  int atk = -1;
  float cd = 0, power = 0;
};

struct hate_slot {
  int id = -1;
  int value = 0;
};

struct CCRole {
  // identity
  int id = 0;
  unsigned uid = 0;
  int general = 0;
  int cfg = 0;
  short level = 1, ai_level = 0;
  short base_ai_level = 0;  // the level the AI switches give back
  int flags = 0;
  int side = 0;
  const general_atk* entry = nullptr;

  role_stats stats;
  role_combat combat;
  game_role_info server_record = {};  // the combat record as the server sent it, for the result
  int alive = 1;  // 1 alive, 2 died this frame, 0 left its side
  int fade = 0;
  short weapon = 0, glow = 0;
  float scale = 1.0f;
  float skill_timers[5] = {};

  role_control_t control;
  move_t move;
  // attacks
  stage_slot stages[5];
  skill_slot skills[5];
  float chain_total = 0;
  short action = 0;
  int last_shot = -1;
  int stage = -1;        // current chain stage, -1 none
  float chain_time = 0;  // time since the chain began
  float chain_cd = 0;
  int skill = -1;  // running skill slot
  float skill_wait = 0;
  int serial = 0;  // attack serial: changes cancel the waiting bullets
  int next_kind = 0;

  // movement
  int face = 1;
  float x = 0, z = 0, y = 0;
  float req_x = 0, req_y = 0;
  float vx = 0, vz = 0, vy = 0;
  short next_state = 0, state = MS_IDLE;
  int stiff = 0;
  int idle_frames = 0;
  int hit_flags = 0;
  int sound = 0, sound_loop = 0;

  // AI
  float sample_x = 0, sample_z = 0, sample_y = 0;
  float ai_move_timer = 0, ai_state_timer = 0, ai_choice_timer = 0;
  int ai_target = 0;
  short ai_state = AI_APPROACH, ai_sub = 0, ai_event = AIE_NONE;
  float goal_x = 0, goal_y = 0;
  int chosen = -1;  // 0-4 chain stages, 5-9 skills
  int chosen_kind = 0;
  int ai_steps = 0;
  int turn_request = 0;
  float prefer_x = 0, depth_offset = 0;
  int watched = -1;
  bool watch_flag = false;
  bool reposition = false;  // a reposition is pending
  int wait_counter = 0;
  int last_slot = -1;  // the last finished attack slot
  hate_slot hate[3];

  char name[64] = {};
  unsigned title[4] = {};

  bool has_hp() const { return stats.hp > 0; }
  bool on_ground() const { return z <= 0; }
};
