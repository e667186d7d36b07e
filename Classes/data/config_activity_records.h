#pragma once
// Records of the activity, achievement and title tables: stage-star rewards and
// the lucky wheel, timed activity rewards, achievements, titles, the task
// guide, the zone settings and the activity plays (world bosses, the endless
// mode, first-run gifts, daily activities, the copy guide). Records copy by
// value, lists included. Text ids are ids of the text table.
#include <map>
#include <string>
#include <vector>

// "three_star_table.xml"
struct three_star {
  int reward_star, treasurebox1, treasurebox2;
};

struct wheel_reset {
  int vip, p;
};

constexpr int wheel_item_capacity = 24;

struct wheel_item {
  int dict, amount, lv;
  float r;
  float cumulative_r;  // running sum of r up to this item
};

struct lucky_wheel {
  std::vector<wheel_reset> reset;
  unsigned short count;
  wheel_item items[wheel_item_capacity];
};

// "activityreward.xml"
struct activity_reward_item {
  int id, amount;
};

struct activity_item {
  std::string desc;
  int needtype, needNumber;
  std::string reward;  // "id-amount;" pieces
  std::vector<activity_reward_item> rewards;
};

struct activity_group {
  int type;
  std::string title, desc;
  std::string starttime, endtime;  // date-time texts
  int start_t, end_t;              // the same as times
  bool isopen;
  std::string image_normal, image_select;
  bool ismultiselect;
  std::vector<activity_item> items;
};

struct activity_groups {
  std::string open, close;  // date-time texts
  int open_t, close_t;
  int version;
  std::vector<activity_group> groups;
};

// "achievement.xml"
struct achievement_item {
  int id, dict, index, type, targetvalue, param1, param2;
  std::string comment, icon;
  int award0, count0, award1, count1, award2, count2;
  int money, coin, exp, zhangong, rp;
};

// The achievements of one type, by ascending index.
struct achievement {
  int type;
  std::vector<achievement_item> items;
};

// "chenghao.xml": titles.
struct chenghao {
  int id, dict, monitortype, targettype, targetvalue, param1, param2, addproptype, expiretime;
  std::string comment, icon;
  int fa, fd, sa, sd, hp, bj, bjsh, bjdk, jmsh, pjsh, wl, zl, ishide;
};

// "task_guide.xml"
struct guide_priority {
  int to;
  std::vector<int> pri;
};

struct level_compare {
  int to, equipment, slot, keyin, soul_q, soul_lv, skill_lv, iswujiang, zhengbao;
};

// "zone_sp.xml": the regional edition's settings.
constexpr int zone_tips_size = 512;
constexpr int zone_reward_items = 4;

struct reward_item_yuenan {
  int i, v, c;
  int items[zone_reward_items];
  int amounts[zone_reward_items];  // at least 1
};

struct zone_invite {
  int i, v;
  char tips[zone_tips_size];
};

struct yuenan_activity_config_t {
  int open;
  char tips[zone_tips_size], tips1[zone_tips_size];
  char fenxiang_tips[zone_tips_size];
  std::vector<reward_item_yuenan> fenxiang;  // sharing rewards
  char level_tips[zone_tips_size];
  std::vector<reward_item_yuenan> level;
  char recharge_tips[zone_tips_size];
  zone_invite invite, beinvite;
  std::map<int, std::map<int, int>> ui;  // frame to element id to font size
};

// "activityplay_table.xml"
constexpr int world_boss_capacity = 16;
constexpr int world_boss_damage_capacity = 32;
constexpr int world_boss_result_capacity = 8;
constexpr int world_boss_id_capacity = 8;
constexpr int world_boss_default_expect_dt = 300;

struct world_boss_damage_reward {
  int to, coin, honor;
};

struct world_boss_result {
  int to, lv;
};

struct world_boss_config {
  int level, lvx, vip, baselv, map_id, name, expect_dt, base_hp, growup_hp;
  int opendt, startdt, enddt, closedt;  // seconds of the day
  int key;
  // reward
  int max_atk, acoin, ahonor, ahtype, lcoin, lmoney;
  unsigned short damage_count;
  world_boss_damage_reward damage[world_boss_damage_capacity];
  // result
  unsigned short success_count;
  world_boss_result success[world_boss_result_capacity];
  unsigned short fail_count;
  world_boss_result fail[world_boss_result_capacity];
  // desc
  unsigned short boss_count;
  int boss[world_boss_id_capacity];
  int desc, reward;  // text ids
  char icon[64], tm[64];
};

constexpr int attack_pair_capacity = 128;

struct attack_pair {
  int to, v;
};

constexpr int endless_plus_capacity = 8;
constexpr int endless_dt_capacity = 5;
constexpr int endless_floor_capacity = 100;
constexpr int endless_drop_items = 8;

struct endless_plus {
  int coin, money, v;
  int cumulative_v;  // running sum of v up to this row
};

struct endless_dt {
  int opendt, closedt;
};

struct endless_drop_item {
  int layer;
  int items[endless_drop_items];
};

struct endless_floor {
  int map_id, mode, param0, param1, r;
};

struct endless_config {
  int refresh_buff, reset;
  unsigned short plus_count;
  endless_plus plus[endless_plus_capacity];
  unsigned short dt_count;
  endless_dt dt[endless_dt_capacity];
  std::vector<endless_drop_item> drop;
  unsigned short floor_count;
  endless_floor floors[endless_floor_capacity];
};

constexpr int first_run_gift_capacity = 8;
enum first_run_gift_flag { first_run_gift_once = 1, first_run_gift_ani = 2 };

struct first_run_gift_item {
  int index, key, name, goods_id, amount;
  unsigned flags;  // first_run_gift_flag bits
};

struct first_run_gift_config {
  int endtm;
  unsigned short count;
  first_run_gift_item items[first_run_gift_capacity];
};

constexpr int daily_activity_capacity = 16;

struct daily_activity_item {
  int index, p, lv, desc, rt, rv;
};

constexpr int copy_guide_capacity = 4;

struct copy_guide_item {
  int index;
  std::vector<int> item_id;
};
