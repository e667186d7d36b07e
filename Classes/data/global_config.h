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

#include "Classes/data/config_file_table.h"
#include "Classes/data/config_item_records.h"
#include "Classes/data/config_reader.h"
#include "Classes/data/config_records.h"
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

 private:
  void clear_item_tables();
  void reset_soul_create_steps();
  void set_default_colours();
  void reset_jewellery_layers();
  unsigned level_rule_id(unsigned id) const;
  const unsigned* upgrade_rule_id(unsigned key) const;
  static const equipment_level_row* level_row(const equipment_level_rule* rule, int lv);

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
};
