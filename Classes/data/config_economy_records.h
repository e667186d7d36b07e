#pragma once
// Records of the economy tables: VIP rows, purchase products, prices and
// feature switches, rewards, shops, exchanges, boxes, the single values of the
// misc table, waiting times and per-map limits. Text ids are ids of the text
// table. Records start zeroed unless a default is named.
#include <map>
#include <string>
#include <vector>

// "vip_table.xml" and "vip_privilege.xml"
constexpr int vip_row_capacity = 16;

struct vip_item {
  int limit, tl, buy_tl, ext_tl, liangong, qjl, jbp, wjk, rcrwsx, rxys, jyfbsx, mwfbsx, jjcsx, bag, endlessreset,
      flag, relife;
  std::string privilege;  // empty: no text
};

// "recharge_table.xml": one purchase product.
constexpr int recharge_row_capacity = 32;

struct recharge_item {
  int rmb, money, gift;
  char name[36];
  char iap_key[36];
  int bg, fg, sp, pf;
  char dollar[16];
};

// "custom_table.xml"
constexpr int price_list_count = 7;
constexpr int price_step_capacity = 16;
constexpr int pve_reward_step_capacity = 16;

enum price_list_id {
  price_jbp = 0,
  price_wjk = 1,
  price_pve_buy = 2,
  price_pve_clean = 3,
  price_totem = 4,
  price_jinyin_buy = 5,
  price_guaji_clean = 6,
};

// The price of every purchase below `to`.
struct price_step {
  int to, v;
};

struct price_list {
  unsigned short count;
  price_step steps[price_step_capacity];
};

// A menu command opened by one of the player's unlock bits: the bit is the
// entry's position in its list.
struct open_bit {
  int cmd, s, lv, p, iv;
};

// A menu command opened at a player level; `iv` non-zero hides the command.
struct open_level {
  int cmd, lv, s, iv;
};

struct pve_reward_step {
  int to, coin, offset, winh, losth;
};

struct one_three {
  int id, sub, mode;
};

// The debug switches keep only the lock value of the settings; the floats read
// 0 or absent as their defaults.
constexpr float system_default_m = 7.0f;
constexpr float system_default_y = 10.0f;
constexpr float system_default_w = 3.0f;
constexpr int system_default_chatlen = 60;

struct custom_system {
  // levels at which features open
  int slot, totem, kuang, chat, quick_compose, endless;
  std::vector<std::string> movefile;
  int chatlen;  // the longest chat text
  int debug0, debug1;
  float m, y, w;
  int funf;  // switch bits
  std::vector<one_three> spf;
};

struct agent_server {
  char auth[64];
  char pay[64];
};

// "reward_table.xml": ten categories of economy rows.
enum reward_category_id {
  reward_register = 0,
  reward_ol1,
  reward_wau,
  reward_dau,
  reward_dau1,
  reward_chongzhi,
  reward_vip,
  reward_level,
  reward_newplayer,
  reward_pve,
  reward_category_count,
};

constexpr int reward_item_capacity = 16;

struct economy_reward_item {
  int dict, amount, lv;
};

struct economy_row {
  int desc, sec, coin, money, exp, honor1, honor2;
  unsigned short item_count;
  economy_reward_item items[reward_item_capacity];
};

struct reward_category {
  unsigned short count;
  std::vector<economy_row> rows;  // `count` rows
};

// "store_table.xml"
struct store_goods {
  int id, dict;
  float discount;
  int shelf, amount, coin, money, sort;
};

struct store_one {
  int npc;  // the merchant's NPC id
  int tips, store;
  float discount;
  int start, end;
  std::map<unsigned, store_goods> goods;            // by goods id
  std::map<int, std::vector<unsigned>> shelves;     // shelf number to goods ids in file order
};

// "goods_exchange.xml"
struct exchange_one {
  int id, d1, amount, dict;
};

struct iap_channel_t {
  char name[36];
  char prefix[36];
  char r[36];
};

// "box_open_table.xml"
constexpr int box_result_capacity = 8;

struct box_open_result {
  int t, d, min, max, sp, r;
};

struct box_open_config {
  int b, p0, p1, p2, p3;
  short t;
  unsigned short count;
  box_open_result results[box_result_capacity];
};

// "misc_table.xml": single values that keep their value while a file does not
// name them, across reloads too.
constexpr int misc_rixinyisan_count = 3;
constexpr int misc_mowang_refresh_count = 16;
constexpr int misc_hour_tili_slots = 8;

struct level_sp_item {
  int lv, p0, p1;
};

struct misc_config {
  misc_config();

  // The row with the highest lv not above `lv` (the first on a tie), or null.
  const level_sp_item* get_jinyin_amount_level_config(int lv) const;
  const level_sp_item* get_mowang_amount_level_config(int lv) const;
  // The row with the highest lv that is above 0 and below `lv`, or null.
  const level_sp_item* get_soul_level_config(int lv) const;
  const level_sp_item* get_item_limit(unsigned id) const;

  // daily_task
  int ricangrenwu_refresh, richangrenwu_tili;
  // business
  int refresh_store_coin, refresh_store_money;
  int trader_equipment, trader_world, trader_level, trader_vip, trader_daily, trader_first_run_gift;
  int normal_shelf, good_shelf, trader_world_refresh;
  // getcoin
  int workforkuang_cd, jubaopen_base, wajinkuang_base;
  // honor2
  int rixinyisan[misc_rixinyisan_count];
  int rixinyisan_coin[misc_rixinyisan_count];
  int rixinyisan_money[misc_rixinyisan_count];
  // tili
  int buy_tili_money, buy_tili_tili;
  // fuben
  int max_guaji_second, deluxe_guaji_vip;
  int mowangfuben_refresh[misc_mowang_refresh_count];
  // pvp
  int jinjicang_cd, jinjicang_amount, jinjicang_second;
  // equipment
  int totem_base;
  // soul
  int exp_soul_dict, deluxe_soul_vip;
  // recharge
  int first_charge_rate, new_player_open_money, new_player_open_total, new_player_get_money_once,
      new_player_get_money_amont;
  // intpoint: stamina given at times of day; a time of -1 is no slot
  int hour_tili_dt[misc_hour_tili_slots];
  int hour_tili_amount[misc_hour_tili_slots];
  int hour_tili_amount_vip_ext, hour_tili_length;
  // other
  int rand_box_open, endless_guaji_money, endless_guaji_vip, endless_guaji_max;

  // level_sp
  std::vector<level_sp_item> soul_pos;
  std::vector<level_sp_item> jinyin_amount;
  std::vector<level_sp_item> mowang_amount;
  std::map<unsigned, level_sp_item> item_limit;  // by item id
};

// "wait_table.xml"
constexpr int wait_list_count = 3;
constexpr int daily_task_capacity = 8;

struct wait_table_config {
  unsigned short count;
  std::vector<int> values;  // `count` values
};

struct daily_task_config {
  int type, rate, cond;
};

struct daily_task_settings {
  float expmin, expmax;
  unsigned short count;
  daily_task_config tasks[daily_task_capacity];
};

// "limit_table.xml"
struct map_limit {
  int bit, id, refresh, guaji;
};
