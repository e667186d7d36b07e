#pragma once
// Records of the stage, battle-map and scene tables: stages with their rewards
// and sections, the cached battle-map layout, monster groups, dialogues, scene
// backgrounds and pictures, the armature index and the short tips. Text ids are
// ids of the text table. Records start zeroed unless a default is named.
#include <map>
#include <string>
#include <vector>

// "map_table.xml"
constexpr int stage_star_levels = 3;
constexpr int stage_group_count = 4;
constexpr int stage_section_capacity = 12;
// A stage that no section lists.
constexpr int stage_group_none = 3;

enum stage_group_id { stage_group_normal = 0, stage_group_jinyin = 1, stage_group_mowang = 2 };

struct stage_reward {
  int exp, coin, honor1, dict, amount;
};

struct stage_target {
  int tm, combo, hurt;
};

struct map_item {
  int id;
  int scene;
  int name;   // text id
  int group;  // stage_group_id, or stage_group_none
  int si, bigboss, bg;
  short sub, music, tl, gj, lv;  // tl: stamina cost
  stage_reward rewards[stage_star_levels];
  stage_target targets[stage_star_levels];
  std::string file;  // the battle-map file under the battle-map directory
};

struct stage_section {
  int index;  // the section's slot, 0-11
  int scene;
  int amount;
  std::vector<int> ids;  // `amount` stage ids
};

struct map_section {
  stage_section sections[stage_group_count][stage_section_capacity];
};

// Battle maps
struct npc_item {
  int npc_id, x, say_id;
};

struct group_item_ex {
  int g, x, e, l, a, h, as, c;
};

struct step_item {
  int level, story_id, talk_id, x, width, s;
  std::vector<group_item_ex> groups;
};

constexpr int battle_map_default_h = 300;
constexpr int battle_map_default_ailv = 3;

struct battle_map {
  int id;  // -1: nothing cached
  int bg_id, y, h, ailv;
  char md5[36];  // digest of the map file
  std::vector<npc_item> npcs;
  std::vector<step_item> steps;
};

// The summary of one stage's battle map.
constexpr int battle_usage_flagged_capacity = 8;

struct battle_usage {
  int id, group, tl;
  stage_reward rewards[stage_star_levels];
  int monster_count;
  unsigned short flagged_count;
  group_item_ex flagged[battle_usage_flagged_capacity];  // entries whose `e` is set
};

// "group_table.xml": monster positions of a group.
struct group_position {
  int x, y;
};

struct group_item {
  int id;
  std::vector<group_position> positions;
};

// "talk_table.xml"
struct talk_line {
  int talker;
  int content;  // text id
  int group;
};

struct talk_item {
  int id;
  std::vector<talk_line> lines;
};

// "bginfo_table.xml": the layers of a scene background.
struct bginfo_layer {
  float r;
  int z;
  std::string fn;  // picture
};

struct bginfo {
  unsigned id;
  std::vector<bginfo_layer> layers;
};

// "scene_resource.xml"
constexpr int scene_record_capacity = 12;

struct scene_resource_item {
  int scene;  // -1: unset
  // picture names; empty when absent
  std::string bg0, bg1, bnh0, bnh1, bsh0, bsh1, npc0, npc1, npc2, npc3;
};

struct scene_point {
  float x, y;
};

struct scene_resource {
  char bg_ext[6], bnh_ext[6], bsh_ext[6], npc_ext[6];
  scene_resource_item items[scene_record_capacity];
  std::map<int, scene_point> small_head;  // by role id
};

// "armature_table.xml"
struct plist_file_item {
  unsigned id;  // from the process-wide sheet counter
  char pn[36], pl[36], xml[36];  // folder "/" name
  std::vector<unsigned> armatures;  // ids in file order
};

struct armature_item {
  unsigned id;
  int alias, t, flag;
  std::string n;  // empty when absent
  int h, hpt;
  unsigned sheet;
};

struct armature_dependent_item {
  int id, amount, max;
};

struct armature_dependent {
  int id;
  std::vector<armature_dependent_item> items;
};

// "lite_tips.xml"
struct help_tips_t {
  int id, c0, c1, c2, c3;
};

// Positions parsed from a text such as "1,2;3,4".
struct map_pos_t {
  int x, y;
};
