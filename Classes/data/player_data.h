#pragma once
// The player model the document keeps: the own player's data and the quick
// block of own values that the scripts read.
#include <map>
#include <memory>
#include <vector>

#include "Classes/data/login_info.h"
#include "Classes/data/player_records.h"
#include "Classes/protocol/records_player.h"

// One player's data.
struct player_cache_data {
  int cache_time;         // frame-clock seconds when the record was last filled
  unsigned parts_flags;   // the player-info parts received so far (another player's: all answers OR-ed)
  player_kernel_info kernel;  // the head record: uid, name, counters
  std::vector<skill_info> skills;
  std::vector<general_info> generals;
  std::map<unsigned, item_info> items;  // by instance id
  int item_count;
  std::map<unsigned, soul_info> souls;  // by soul id
  std::vector<game_role_info> game_roles;
  int total_combat;       // another player's: the sum of its game roles' combat values
  int in_view;            // cleared when the own role leaves the view
  unsigned shown_titles[4];

  // The record owns its lists and maps; a copy is deep (a screen keeps one
  // that later cache updates leave alone).
  player_cache_data() { reset(); }
  player_cache_data(const player_cache_data&) = default;
  player_cache_data& operator=(const player_cache_data&) = default;
  player_cache_data(player_cache_data&&) = default;
  player_cache_data& operator=(player_cache_data&&) = default;
  // Clears the game roles, the souls, the items, the generals and the skills, in that order.
  ~player_cache_data();
  void reset();

  // Lookups (null when absent): the last general with the id (0: the role of
  // the player), the game role with the role id, an item, a soul.
  general_info* get_general(unsigned id);
  // The template of general 0, or 14000 without one.
  unsigned get_mastar_general_dict();
  game_role_info* get_comat(unsigned role);
  item_info* get_item(unsigned id);
  soul_info* get_soul(unsigned id);
  // The first of the 27 soul-bag places not taken by a soul in the bag (owner
  // -1) whose last word is set; -1 when all are taken.
  int get_soul_bag_empty_pos() const;
};

// Own values kept apart for quick reading, and the record through which the
// scripts read them (they may also create their own). The scripts see the
// fields from m_uid to m_weapon_effect except m_display3; the record keeps
// its 120-byte layout, with an owned array released with the record.
struct player_quick {
  static constexpr int kOwnedWords = 16;

  player_quick();
  player_quick(const player_quick&) = delete;
  player_quick& operator=(const player_quick&) = delete;

  unsigned m_uid;
  unsigned m_general_dict;
  short m_level;
  unsigned m_exp_extra;
  unsigned m_exp_level;
  unsigned m_comat_me;
  unsigned m_comat_all;
  int m_vip_level;
  unsigned short m_display3;  // not visible to scripts
  int m_weapon_ani;
  int m_weapon_effect;
  // Not visible to scripts: kOwnedWords words owned by the record, and spare
  // words that keep the record's size.
  std::unique_ptr<int[]> m_owned;
  int m_spare[16];

  // Back to a new record's values: m_level -1, the two weapon words 1, every
  // other word 0.
  void reset();
};

// A task's text record, filled by the script function "get_task_data" for the
// task id in m_task_dict (m_title and m_desc are string-table ids).
struct task_data_t {
  int m_task_dict;
  int m_unlock_level;
  int m_pre_unlock_task_dict;
  int m_scene_index;
  int m_task_type;
  int m_title;
  int m_desc;
  int m_reward_coin;
  int m_reward_exp;
  int m_reward_honor1;
  int m_reward_honor2;
  int m_reward_money;
  int m_reward_dict0;
  int m_reward_amount0;
  int m_reward_level0;
  int m_reward_dict1;
  int m_reward_amount1;
  int m_reward_level1;
  int m_publish_npc;
  int m_return_npc;
  int m_condition_type;
  int m_condition_key;
  int m_condition_pt0;
  int m_condition_pv0;
  int m_condition_pt1;
  int m_condition_pv1;
  int m_publish_talk_id;
  int m_finish_talk_id;
  int m_guide;
  int m_int;
};

// Two words the scripts hand back to native code (the first-recharge gift:
// its coin amount and its item id).
struct tmp_data_lua_t {
  int m_data0;
  int m_data1;
};

// The own player.
struct player_data {
  static constexpr int kTaskSlots = 15;

  login_info login;         // the active login record
  player_cache_data own;
  tmp_info tmp;             // the temporary counters: B0 stamina, A7 its last gain, E8 the mine worked at, ...
  tongji_info tongji[2];
  player_settings settings;
  unsigned settings_word;   // line 5 of the account file
  // The blocks of the misc-data answer.
  instance_info instance;
  statistics_info statistics;
  compensate_info compensate;
  repay_info repay;
  system_storage storages[64];  // by slot
  endless_info endless;
  daily_activity_info daily_activity;
  std::map<unsigned, mapscore_info> map_scores;  // by map id
  player_mail_t mail;
  // Item template id to the own instance ids of that template.
  std::map<unsigned, std::vector<unsigned>> item_index;
  task_slot tasks[kTaskSlots];
  task_data_t task_texts[kTaskSlots];  // filled by the scripts
  int current_task_slot;    // -1: none

  player_data() { reset(); }
  void reset();
};
