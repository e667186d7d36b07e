#include "Classes/data/global_config.h"

#include <cstring>

#include "message_queue/thread_log.h"

global_config_t::global_config_t() : base_dir_("etc/"), map_dir_("maps/") {
  std::memset(file_states, 0, sizeof file_states);
  reset_soul_create_steps();
  set_default_colours();
  reset_jewellery_layers();
  std::memset(general_open_pos, 0, sizeof general_open_pos);
  general_open_count = 0;
}

global_config_t::~global_config_t() {
  clear_all_i();
  clear_server_item();
}

int global_config_t::init(const char* dir) {
  base_dir_ = dir ? dir : "";
  if (!base_dir_.empty() && base_dir_.back() != '/') base_dir_ += '/';
  load_xml_master();
  return 1;
}

int global_config_t::load_xml_master() {
  load_server_config("server_table.xml");
  load_string_table("string_table.xml", false);
  return 1;
}

int global_config_t::load_xml_all() {
  load_version_table("version_table.xml");
  load_string_table("string_table.xml", false);
  load_string_table("string_table2.xml", true);
  load_upgrade_table("upgrade_table.xml");
  load_level_table("level_table.xml");
  load_rate_table("rate_table.xml");
  load_base_table("base_table.xml");
  load_color_table("color_table.xml");
  load_jewellery_table("jewellery_table.xml");
  load_totem_table("totem_table.xml");
  load_general_table("general_table.xml");
  load_server_config("server_table.xml");
  return 1;
}

int global_config_t::reload() {
  clear_all_i();
  load_xml_all();
  return 1;
}

void global_config_t::clear_all_i() {
  strings_.clear();
  version_channels.clear();
  release_rand_name_table();
  clear_item_tables();
}

bool global_config_t::open_table(const char* name, config_xml& file, digest policy, const char* dir) {
  char* md5_out = nullptr;
  if (policy == digest::keep) {
    const int index = get_file_index(name);
    if (index < 0) {
      LOG_ERROR("unknown file: %s", name ? name : "(null)");
    } else {
      md5_out = file_states[index].md5;
    }
  }
  if (!name) return false;
  return file.load(std::string(dir ? dir : base_dir_) + name, md5_out);
}

// Every table of items, equipment, skills, souls and roles goes, except the
// colours, which keep their lists until a file replaces them.
void global_config_t::clear_item_tables() {
  roles_.clear();
  items_.clear();
  skills_.clear();
  souls_.clear();
  level_ids_.clear();
  equipment_levels_.clear();
  skill_levels_.clear();
  soul_levels_.clear();
  role_levels_.clear();
  compose_.clear();
  upgrade_ids_.clear();
  equipment_upgrades_.clear();
  skill_upgrades_.clear();
  slot_upgrades_.clear();
  wing_upgrades_.clear();
  qualities_.clear();
  reset_soul_create_steps();
  reset_jewellery_layers();
  totem_ = totem_level_rule{};
  generals_.clear();
  general_open_count = 0;
}
