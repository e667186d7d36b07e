#pragma once
// The configuration object: every parsed table of the game, their per-file
// digests, loading and reloading. Used on the rendering thread only.
//
// Lookups return records the object owns, or null; a returned pointer stays
// valid until the next reload (`reload` frees every record, so nobody keeps
// one across the configuration-reloaded broadcast).
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "Classes/data/config_activity_records.h"
#include "Classes/data/config_economy_records.h"
#include "Classes/data/config_file_table.h"
#include "Classes/data/config_item_records.h"
#include "Classes/data/config_reader.h"
#include "Classes/data/config_records.h"
#include "Classes/data/config_stage_records.h"
#include "message_queue/singleton.h"

class global_config_t {
 public:
  global_config_t();
  ~global_config_t();
  global_config_t(const global_config_t&) = delete;
  global_config_t& operator=(const global_config_t&) = delete;

  // ---- loading ---------------------------------------------------------
  // Sets the tables' directory (a "/" is added when missing), then
  // load_xml_master(). Returns 1.
  int init(const char* dir);
  int init(const std::string& dir) { return init(dir.c_str()); }
  // The server list, text table 1 and the feature switches. Returns 1.
  int load_xml_master();
  // Every table in the fixed load order; a failed table does not stop the
  // others. Returns 1.
  int load_xml_all();
  // clear_all_i() then load_xml_all(). Returns 1.
  int reload();
  // Empties every game table. Kept: the server list, the version table, the
  // version-check answer, the per-file digests and the directories.
  void clear_all_i();

  int get_file_index(const char* name) const { return config_file_index(name); }
  const std::string& base_dir() const { return base_dir_; }
  const std::string& map_dir() const { return map_dir_; }

  // Whether a loader fingerprints its file.
  enum class digest { keep, none };
  // The table reader every loader starts with: reads the base directory (or
  // `dir`) followed by `name` through the update tree, parses it into `file`
  // and, with digest::keep, stores the digest of its bytes under the file's
  // number ("unknown file: %s" for a name outside the file table). False, and
  // logged, when the file is missing, empty or malformed.
  bool open_table(const char* name, config_xml& file, digest policy = digest::keep, const char* dir = nullptr);

  // ---- texts -------------------------------------------------------------
  // Adds the texts of a text file to the one text map; an id already held
  // keeps its text. `clean` removes every tab and line feed from the texts.
  bool load_string_table(const char* name, bool clean);
  // The text of an id; "" when the id is missing, never null.
  const char* get_string(unsigned id) const;

  // ---- versions ----------------------------------------------------------
  // Replaces the version table with a version table file read from `dir`
  // (when given) or the base directory; on failure the table is kept.
  bool load_version_table(const char* name, const char* dir = nullptr);
  // Writes the version table as a version table file. 1, or 0 when the file
  // cannot be written.
  int write_version_table(const char* path) const;
  // Parses the version-check answer: replaces the version-check map and adds
  // its channel entries to the channel list (only clear_all_i empties that).
  bool load_version1_str(const char* text);
  // Reads a version-check answer file into `buf` (`len` bytes; a buffer of
  // its own when `buf` is null) and parses it. False when the file cannot be
  // opened or does not fit with room for a terminating NUL.
  bool load_version1_table(const char* path, char* buf, int len);
  // Writes `len` bytes to `path`. 1, or 0 when the file cannot be written.
  int write_config_file(const char* path, const char* data, unsigned len) const;

  // ---- servers -----------------------------------------------------------
  // Adds and updates servers from a server list file; never removes one.
  bool load_server_config(const char* name);
  const server_item* get_server_item(int id) const;
  // The n-th server (0-based, ascending id) of that type.
  const server_item* get_server_item(short type, short n) const;
  // The first server in id order marked newest (flag bit 0).
  const server_item* get_server_newest() const;
  // The server with the lowest id.
  const server_item* get_server_recommand() const;
  // The server with that id, added zeroed (empty name and address) when the
  // list has none: the server list of the account server adds and updates.
  server_item& add_server_item(unsigned id);
  void clear_server_item();
  const std::map<unsigned, server_item>& servers() const { return servers_; }

  // ---- random names ------------------------------------------------------
  // Loads "randname_table.xml" unless the first names are loaded already.
  int load_rand_name_table();
  void release_rand_name_table();
  // Writes a first name and a second name (sex 0 woman, 1 man, other either)
  // into `buf` (at least 71 bytes); nothing unless all three lists have names.
  void make_rand_name(char* buf, int sex) const;
  const rand_name_element& rand_names() const { return rand_names_; }

  // ---- base table ----------------------------------------------------------
  bool load_base_table(const char* name);
  const role_base_item* get_role_base_item(unsigned id) const;
  const item_base_item* get_item_base_item(unsigned id) const;
  const skill_base_item* get_skill_base_item(unsigned id) const;
  const soul_base_item* get_soul_base_item(unsigned id) const;
  // Low byte of the item's type_bit; 0 for an unknown item.
  int get_item_type(unsigned id) const;
  // Second byte of the item's type_bit; 0 for an unknown item.
  int get_item_quality(unsigned id) const;
  // The n-th set bit (0-based) among bits 0-15 of the item's flag, as a mask;
  // 0 when there is none.
  int get_equipment_attribute_bit(unsigned id, int n) const;
  int get_soul_attribute_bit(unsigned id, int n) const;
  // The text id naming an attribute bit; 0 for any other value.
  static int get_update_attribute_name(int bit);
  int get_equipment_attribute(unsigned id, int n) const;
  int get_soul_attribute(unsigned id, int n) const;
  // Socket bits sb0, sb1, sb2 for i 0..2; 0 otherwise.
  int get_equipment_diamond_bit(unsigned id, int i) const;
  // The text id of a job type.
  static int get_job_name(int type);

  // ---- level table ---------------------------------------------------------
  bool load_level_table(const char* name);
  // Rules by the id mapped through the level id map (the id itself without an entry).
  const equipment_level_rule* get_item_level_rule(unsigned id) const;
  const skill_level_rule* get_skill_level_rule(unsigned id) const;
  const soul_level_rule* get_soul_level_config(unsigned id) const;
  const role_level_rule* get_role_level_rule(unsigned id) const;
  const equipment_level_row* get_item_level_plus(unsigned id, int lv) const;
  const skill_level_row* get_skill_level_plus(unsigned id, int lv) const;
  // Row i; the last row for an i outside the rows.
  const soul_level_row* get_soul_level_plus(unsigned id, int i) const;
  // The level reached by `exp`; `exp` is lowered to the last threshold when it
  // passes every level.
  int get_soul_level(unsigned id, int& exp) const;
  const role_level_row* get_role_level_plus(unsigned id, int lv) const;
  // The level reached by an experience total; `used` receives the experience
  // the levels passed consume.
  int get_role_level(unsigned id, unsigned exp, unsigned* used) const;

  // ---- upgrade table -------------------------------------------------------
  bool load_upgrade_table(const char* name);
  const config_compose_item* get_compose_item_rule(unsigned build) const;
  const config_update_skill* get_skill_update_rule(unsigned id) const;
  // Null unless the id has an entry in the upgrade id map.
  const config_update_item* get_item_update_rule(unsigned id) const;
  const int* get_item_update_rule_ex(unsigned id, int lv) const;
  const config_update_slot* get_slot_update_rule(unsigned slot) const;
  const config_update_slot_row* get_slot_update_rule_ex(unsigned slot, int i) const;
  int get_diamond_dict(unsigned slot, int i) const;
  const wing_update_rule* get_wing_update_rule(int id) const;
  const wing_update_item* get_wing_update_rule(int id, int lv) const;
  const config_equip_quality* get_quality_rule(unsigned id) const;
  // The level row an equipment reaches with its next upgrade: through its
  // quality rule at that rule's level, else the same equipment one level up.
  const equipment_level_row* get_equip_next_upgrade(unsigned id, int lv) const;

  // ---- soul creation, colours, jewellery, totems, generals -----------------
  bool load_rate_table(const char* name);
  // Step `step` when it is below the step count, else step 0.
  const soul_create_step* get_create_soul_config(int step) const;
  bool load_color_table(const char* name);
  const color_item* get_stone_color_item(int key) const;
  bool load_jewellery_table(const char* name);
  bool load_totem_table(const char* name);
  const totem_pair* get_totem_pair(int i) const;
  const totem_level_row* get_totem_level_config(int id, int i) const;
  // The first level row whose cumulative count is above n.
  const totem_level_row* get_totem_level_config_by_keshu(int id, int n) const;
  bool load_general_table(const char* name);
  const general_role_config* get_general_role_config(unsigned id) const;

  // ---- VIP rows and purchase products --------------------------------------
  // Every VIP row becomes the no-VIP row (stamina 200, four practice sessions,
  // three bowls, one daily gift, one bag page), its text freed; the count is 1.
  void init_no_vip_default();
  bool load_vip_table(const char* name);
  // Privilege texts of the VIP rows loaded; load after the VIP table.
  bool load_vip_privilege(const char* name);
  // Row lv for 0 <= lv < vip_count, row 0 otherwise.
  const vip_item* get_vip_item(int lv) const;
  bool load_recharge_table(const char* name);
  // Product i for 0 <= i < recharge_count, product 0 otherwise: a caller
  // holding recharge_key_unknown must refuse before it asks here.
  const recharge_item* get_recharge_item(int i) const;
  // The answer of a key that names no product. Product 0 is a real one, so a
  // miss that read as 0 would buy the wrong product.
  static constexpr int recharge_key_unknown = -1;
  // The index of the first product whose iap_key is `key`; recharge_key_unknown
  // when none is (also for a null key).
  int get_recharge_item(const char* key) const;
  // Reads recharge_flag and recharge_exchange from the hall element of a file.
  bool load_sx_sp(const char* path);

  // ---- prices and feature switches -----------------------------------------
  bool load_custom_table(const char* name);
  // The price of purchase n from price list 0-6: the v of the first step whose
  // to is above n. Past the last step -1 (0 for pve_clean); -1 for another list.
  int get_money_cost(int list, int n) const;
  // The first stage-battle reward step whose to is above n; step 0 when none is.
  const pve_reward_step* get_pve_battle_reward(int n) const;
  // The value that lets the debug switches of the custom table through (the
  // "debug_lock" setting); without the setting no value does.
  static int debug_lock();
  // Without the regional edition this command opens only at this level.
  static constexpr int zone_closed_command = 10076;
  static constexpr int zone_closed_level = 1000;

  // ---- rewards, shops, exchanges, boxes --------------------------------------
  bool load_reward_table(const char* name);
  bool load_store_table(const char* name);
  const store_one* get_store_one(unsigned npc) const;
  // The goods in shop `store`, or with `store` 0 in the first shop by NPC id
  // that sells it; `store` then receives that shop's NPC id.
  const store_goods* get_store_goods_info(unsigned goods, unsigned& store) const;
  const std::map<unsigned, store_one>& stores() const { return stores_; }
  bool load_goods_exchange(const char* name);
  const exchange_one* get_exchange_item(int id) const;
  // The purchase channel iap_channel_cur names; null when it names none.
  const iap_channel_t* get_current_iap_channel() const;
  bool load_box_open_table(const char* name);
  const box_open_config* get_box_open_config(int b) const;

  // ---- single values, waiting times, map limits -------------------------------
  bool load_misc_table(const char* name);
  bool load_wait_table(const char* name);
  // Value i of waiting-time list 0-2 (list 2 has one value, whatever i);
  // 2147483647 for another list or a value outside the list.
  int get_wait_second(int list, int i) const;
  bool load_limit_table(const char* name);
  const map_limit* get_map_limit(unsigned id) const;

  // ---- stages and battle maps ----------------------------------------------
  bool load_map_table(const char* name);
  const map_item* get_map_item(unsigned id) const;
  // The slot + 1 (1-12) of the first section, by group then slot, that lists
  // the stage, with its group in *group; 0 when none does (*group untouched).
  int get_section(int id, int* group) const;
  // The battle-map layout of a stage, read when it is not the cached one;
  // null when its stage, file or map element is missing.
  const battle_map* get_battle_map(unsigned id);
  // The cached layout, whatever it holds.
  const battle_map* get_cur_battle_map() const { return &battle_map_; }
  // 1 when the layout of stage `id` is cached or is read now, else 0. A
  // failed read leaves an empty layout cached: under `id` when only its map
  // element is missing from the file, else under id 0; a later request for
  // that id answers with it.
  int load_game_map(int id);
  // Reads every stage's battle map in turn and keeps a usage summary of each.
  void load_all_maps();
  const battle_usage* get_map_usage(unsigned id) const;
  // Splits `text` at each `outer` into pieces and each piece at its first
  // `inner` into two decimal numbers, written to `out`; a piece that is empty
  // or has no `inner` is skipped. `count` holds the room of `out` on entry and
  // the number written on return.
  static void parse_string_to(const std::string& text, map_pos_t* out, unsigned& count, char inner, char outer);
  bool load_group_table(const char* name);
  const group_item* get_group_item(unsigned id) const;
  bool load_talk_table(const char* name);
  const talk_item* get_talk_item(unsigned id) const;

  // ---- scenes, armatures, tips ----------------------------------------------
  bool load_bginfo_table(const char* name);
  const bginfo* get_bginfo_config(unsigned id) const;
  bool load_scene_resource(const char* name);
  // Empties the small-head positions and loads "scene_resource.xml" again. 1.
  int reload_scene_conf();
  bool load_armature_table(const char* name);
  const armature_item* get_armature_item(int id) const;
  const plist_file_item* get_plist_file_item(int id) const;
  // Every sheet by id.
  const std::map<unsigned, plist_file_item>& get_plist_file_items() const { return sheets_; }
  bool load_lite_tips(const char* name);

  // ---- stars, activities, achievements, titles, guide -------------------------
  bool load_three_star_table(const char* name);
  bool load_activity_reward(const char* name);
  // Item i of the first activity group of that type, or null.
  const activity_item* get_activity_item(int type, int i) const;
  bool load_achievement(const char* name);
  // The position of the achievement group of the item's type, or -1.
  int find_achievement(const achievement_item& item) const;
  const achievement_item* get_achievement_item(int id) const;
  // The achievement after the given one (by id) in its type's order; null
  // after the last, for an unknown one or for null.
  const achievement_item* get_next_achievement_item(const achievement_item* item) const;
  bool load_chenghao(const char* name);
  const chenghao* get_chegnhao_item_config(int id) const;
  bool load_task_guide(const char* name);
  bool load_zone_config(const char* name);
  // The first sharing reward with that i, or null.
  const reward_item_yuenan* get_reward_item_yuenan(int id) const;
  // False when the endless mode has no bonus rows: the sections after it are
  // then not read and keep their contents.
  bool load_activityplay_table(const char* name);
  // The delay of the world-boss reminder at time t: with r the seconds from t
  // to the next local midnight, the opendt - r of the first boss whose opendt
  // is above r, else the first boss's opendt - r + 86400; 0 without bosses.
  int get_world_boss_start_dt(int t) const;

  // ---- read directly -------------------------------------------------------
  config_file_state file_states[config_file_count];
  std::map<int, version_item_simple> version_table;  // by id
  std::map<int, version_item> version_check;         // by id
  std::list<version_item_channel> version_channels;  // in answer order

  soul_create_step soul_create_steps[soul_create_step_capacity];
  unsigned short soul_create_step_count;
  int first_soul_step;
  color_config color;
  jewellery_layer jewellery_layers[jewellery_layer_capacity];
  int general_open_pos[3];
  short general_open_count;

  vip_item vip_rows[vip_row_capacity];
  short vip_count;
  int recharge_mode;
  unsigned short recharge_count;
  recharge_item recharge_rows[recharge_row_capacity];
  int recharge_flag;        // 0 until load_sx_sp
  float recharge_exchange;  // 1.0 until load_sx_sp

  price_list prices[price_list_count];  // by price_list_id
  std::vector<open_bit> open_bits;      // by unlock bit
  std::vector<open_level> open_levels;
  unsigned short pve_reward_count;
  pve_reward_step pve_rewards[pve_reward_step_capacity];
  custom_system custom;
  agent_server agent;

  reward_category rewards[reward_category_count];  // by reward_category_id
  std::vector<iap_channel_t> iap_channels;
  int iap_channel_cur;  // may name no channel: see get_current_iap_channel
  misc_config misc;
  wait_table_config waits[wait_list_count];
  daily_task_settings daily_tasks;

  map_section map_sections;
  std::map<int, std::vector<int>> drop_index;  // item id to the stages that drop it, in file order
  scene_resource scene;
  std::map<unsigned, armature_dependent> armature_dependents;
  std::vector<int> lite_tips;  // text ids
  std::map<unsigned, help_tips_t> help_tips;

  std::vector<three_star> three_stars;
  lucky_wheel wheel;
  activity_groups activities;
  std::vector<achievement> achievements;  // by first appearance of the type
  std::vector<chenghao> titles;
  std::vector<guide_priority> guide_priorities;
  std::vector<level_compare> level_compares;
  yuenan_activity_config_t zone;
  world_boss_config world_bosses[world_boss_capacity];
  unsigned short world_boss_count;
  unsigned short attack_pair_count;
  attack_pair attack_pairs[attack_pair_capacity];
  endless_config endless;
  first_run_gift_config first_run_gift;
  unsigned short daily_activity_count;
  daily_activity_item daily_activities[daily_activity_capacity];
  unsigned short copy_guide_count;
  copy_guide_item copy_guides[copy_guide_capacity];

 private:
  void clear_item_tables();
  void reset_soul_create_steps();
  void set_default_colours();
  void reset_jewellery_layers();
  unsigned level_rule_id(unsigned id) const;
  const unsigned* upgrade_rule_id(unsigned key) const;
  static const equipment_level_row* level_row(const equipment_level_rule* rule, int lv);
  void clear_economy_tables();
  void clear_stage_tables();
  void clear_activity_tables();
  void reset_recharge_table();
  void reset_custom_table();
  void close_zone_commands();
  void reset_reward_table(bool construction);
  void clear_misc_lists();
  void reset_wait_lists();
  void reset_map_sections();
  void read_section(const config_xml& file, const tinyxml2::XMLElement* e, int group);
  void reset_battle_map();
  void reset_scene_resource(bool construction);
  void reset_three_star_table();
  void reset_zone_config();
  void reset_world_bosses(int expect_dt);
  void reset_copy_guides();
  void reset_activityplay_table();
  void read_world_bosses(const config_xml& file, const tinyxml2::XMLElement* e);
  bool read_endless(const config_xml& file, const tinyxml2::XMLElement* e);

  std::string base_dir_;
  std::string map_dir_;

  std::unordered_map<int, std::string> strings_;
  std::map<unsigned, server_item> servers_;
  rand_name_element rand_names_;

  std::map<unsigned, role_base_item> roles_;
  std::map<unsigned, item_base_item> items_;
  std::map<unsigned, skill_base_item> skills_;
  std::map<unsigned, soul_base_item> souls_;

  std::map<unsigned, unsigned> level_ids_;
  std::map<unsigned, equipment_level_rule> equipment_levels_;  // equipment and wing rules
  std::map<unsigned, skill_level_rule> skill_levels_;
  std::map<unsigned, soul_level_rule> soul_levels_;
  std::map<unsigned, role_level_rule> role_levels_;

  std::map<unsigned, config_compose_item> compose_;
  std::map<unsigned, unsigned> upgrade_ids_;
  std::map<unsigned, config_update_item> equipment_upgrades_;
  std::map<unsigned, config_update_skill> skill_upgrades_;
  std::map<unsigned, config_update_slot> slot_upgrades_;
  std::vector<wing_update_rule> wing_upgrades_;
  std::map<unsigned, config_equip_quality> qualities_;

  totem_level_rule totem_;
  std::map<unsigned, general_role_config> generals_;

  std::map<unsigned, store_one> stores_;
  std::map<unsigned, exchange_one> exchanges_;
  std::map<unsigned, box_open_config> boxes_;
  std::map<unsigned, map_limit> map_limits_;

  std::map<unsigned, map_item> stages_;
  battle_map battle_map_;
  std::map<unsigned, battle_usage> map_usage_;
  std::map<unsigned, group_item> groups_;
  std::map<unsigned, talk_item> talks_;
  std::map<unsigned, bginfo> backgrounds_;
  std::map<unsigned, plist_file_item> sheets_;
  std::map<unsigned, armature_item> armatures_;
};
