#pragma once
// Records of the item, equipment, skill, soul and role tables. Text ids (`n`,
// `d`, ...) are ids of the text table. Records start zeroed.
#include <vector>

// "base_table.xml"
struct role_base_item {
  int id, n, d;
  int sk0, sk1, sk2, sk3, sk4;  // the role's five skills
  int wp;                       // weapon
};

struct item_base_item {
  int id, n, d, d2;
  int sale, func, g;
  int flag;      // bits 0-15 name the item's attributes
  int lv;
  int type_bit;  // low byte: item type; second byte: quality
  int adap;      // icon number
  unsigned short sb0, sb1, sb2;  // gem-socket bits
  short sort;
};

struct skill_base_item {
  int id, n, d, xp;
  float cd;  // cool-down
};

struct soul_base_item {
  int id, n, d;
  int q;  // quality
  int exp;
  int f;  // attribute bits 0-15
  int dec, com, ct;
};

// "level_table.xml"
struct equipment_level_row {
  int p0, p1, p2, p3, p4, p5;
};

// Equipment and wing rules: one row per level from start to start + amount - 1.
struct equipment_level_rule {
  unsigned short start;
  unsigned short amount;
  std::vector<equipment_level_row> rows;
};

struct skill_level_row {
  int p0, c;
};

struct skill_level_rule {
  int amount;
  std::vector<skill_level_row> rows;
};

constexpr int soul_level_capacity = 16;

struct soul_level_row {
  int exp;  // cumulative experience threshold of the level
  int p0, p1;
};

struct soul_level_rule {
  unsigned short count;
  soul_level_row rows[soul_level_capacity];
};

struct role_level_row {
  int exp;  // experience needed to pass this level
  int hp, wl, zl, an, dn, as, ds, pj, bjd, yh, yc, jc, wc, fl, de;
  float gjh;
};

struct role_level_rule {
  int amount;
  std::vector<role_level_row> rows;
};

// "upgrade_table.xml"
constexpr int compose_material_capacity = 4;

struct config_compose_material {
  int id;
  unsigned short amount;
  int p;
};

struct config_compose_item {
  int build;  // the item built
  int amount;
  int x;
  unsigned short material_count;
  config_compose_material materials[compose_material_capacity];
};

// Equipment upgrade costs: one value per level from start to start + amount - 1.
struct config_update_item {
  unsigned short start;
  unsigned short amount;
  std::vector<int> costs;
};

struct config_update_skill_row {
  int c, h1, plv;
};

struct config_update_skill {
  int amount;
  std::vector<config_update_skill_row> rows;
};

constexpr int slot_update_capacity = 16;

struct config_update_slot_row {
  int id;  // the gem's dictionary id
  int c, m;
};

struct config_update_slot {
  unsigned short count;
  config_update_slot_row rows[slot_update_capacity];
};

struct wing_update_item {
  int lv, c, dict, amount, protect, r, f, money0, money1;
};

struct wing_update_rule {
  int id, amount, dict, amount0, lv, del, c, dst;
  std::vector<wing_update_item> items;
};

// An equipment that turns into another at a level.
struct config_equip_quality {
  int src;
  int dst;
  short lv0;  // the level at which it changes
  short lv1;  // the level it has afterwards
};

// "rate_table.xml": the odds of soul creation.
constexpr int soul_create_step_capacity = 12;
constexpr int soul_create_item_capacity = 32;

struct soul_create_item {
  int id;
  float r;
  float cumulative_r;  // running sum of r within the step, in file order
};

struct soul_create_step {
  int c, m, u;
  unsigned short count;
  soul_create_item items[soul_create_item_capacity];
};

// "color_table.xml"
struct color_item {
  int key;
  unsigned char r, g, b;
};

template <int N>
struct color_list {
  static constexpr int capacity = N;
  unsigned short count;
  color_item items[N];
};

struct color_config {
  color_list<8> equipment;  // by quality
  color_list<16> stone;     // searched by key
  color_list<16> skill;
  color_list<16> soul;
  color_list<8> totem;
  color_list<10> rank;      // by rank
};

// "jewellery_table.xml"
constexpr int jewellery_layer_capacity = 10;
constexpr int jewellery_line_capacity = 6;
constexpr int jewellery_slot_capacity = 12;

struct jewellery_line {
  short id;  // -1 when unset
  unsigned short attr_bit;
  int attr_value;
  unsigned char pos0, pos1, pos2, pos3;
};

struct jewellery_layer {
  short lv;  // -1 when unset
  unsigned short attr_bit;
  int attr_value;
  jewellery_line lines[jewellery_line_capacity];
  int slots[jewellery_slot_capacity];  // item ids by position
};

// "totem_table.xml"
struct totem_pair {
  int src, totem;
};

struct totem_level_row {
  int level, plus, one, count, q, ql, coin;
  int cumulative_count;  // sum of count over rows 0 to this one
};

struct totem_level_rule {
  std::vector<totem_pair> pairs;
  std::vector<totem_level_row> levels;
};

// "general_table.xml"
enum general_cost_type { general_cost_coin = 0, general_cost_money = 1, general_cost_stamina = 2 };

struct general_cost_slot {
  int type;
  int amount;
  int factor;
};

struct general_role_config {
  int id, role, exp, max_f, honor2;
  general_cost_slot cost[2];
  int wl, zl, cz, mj, hp, pz;
};
