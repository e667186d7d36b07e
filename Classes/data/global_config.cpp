/*
 * Gives the configuration object its starting values, fills it from the XML tables and empties it
 * again. init stores the directory and runs the short master load; load_xml_all runs the full one,
 * and reload empties the game tables before calling it. open_table joins directory and name for
 * the loaders and picks the slot for the digest. The constructor and the clear functions share the
 * reset helpers, so a new kind of record needs a place in both.
 */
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

  init_no_vip_default();
  reset_recharge_table();
  recharge_flag = 0;
  recharge_exchange = 1.0f;
  custom.chatlen = system_default_chatlen;
  custom.m = system_default_m;
  custom.y = system_default_y;
  custom.w = system_default_w;
  reset_custom_table();
  reset_reward_table(true);
  iap_channel_cur = -1;
  reset_wait_lists();
  daily_tasks.expmin = daily_tasks.expmax = 1.0f;
  reset_battle_map();
  reset_scene_resource(true);
  reset_three_star_table();
  activities = activity_groups{};
  reset_zone_config();
  reset_activityplay_table();
  first_run_gift.endtm = 0;
}

global_config_t::~global_config_t() {
  clear_all_i();
  clear_server_item();
}

int global_config_t::init(const char* dir) {
  base_dir_ = dir ? dir : "";
  // "etc" becomes "etc/" and "etc/" stays as it is. An empty directory gets no slash, because a
  // leading "/" would turn a relative file name into an absolute path.
  if (!base_dir_.empty() && base_dir_.back() != '/') base_dir_ += '/';
  load_xml_master();
  return 1;
}

int global_config_t::load_xml_master() {
  load_server_config("server_table.xml");
  load_string_table("string_table.xml", false);
  load_custom_table("custom_table.xml");
  return 1;
}

int global_config_t::load_xml_all() {
  load_version_table("version_table.xml");
  load_string_table("string_table.xml", false);
  // An id in both text files keeps its text from string_table.xml, since a text already held is
  // not replaced; swapping the two loads would change which one wins.
  load_string_table("string_table2.xml", true);
  load_map_table("map_table.xml");
  load_upgrade_table("upgrade_table.xml");
  load_level_table("level_table.xml");
  load_rate_table("rate_table.xml");
  load_base_table("base_table.xml");
  load_vip_table("vip_table.xml");
  load_vip_privilege("vip_privilege.xml");
  load_recharge_table("recharge_table.xml");
  load_custom_table("custom_table.xml");
  load_color_table("color_table.xml");
  load_jewellery_table("jewellery_table.xml");
  load_reward_table("reward_table.xml");
  load_store_table("store_table.xml");
  load_group_table("group_table.xml");
  load_totem_table("totem_table.xml");
  load_misc_table("misc_table.xml");
  load_wait_table("wait_table.xml");
  load_limit_table("limit_table.xml");
  load_general_table("general_table.xml");
  load_scene_resource("scene_resource.xml");
  load_box_open_table("box_open_table.xml");
  load_goods_exchange("goods_exchange.xml");
  load_talk_table("talk_table.xml");
  load_bginfo_table("bginfo_table.xml");
  // Servers are only added or updated here, so one dropped from the file stays in the list even
  // across a reload.
  load_server_config("server_table.xml");
  load_armature_table("armature_table.xml");
  load_lite_tips("lite_tips.xml");
  load_three_star_table("three_star_table.xml");
  load_activity_reward("activityreward.xml");
  load_achievement("achievement.xml");
  load_chenghao("chenghao.xml");
  load_activityplay_table("activityplay_table.xml");
  load_zone_config("zone_sp.xml");
  load_task_guide("task_guide.xml");
  // Runs after custom_table.xml and zone_sp.xml are read, so neither load can change afterwards
  // what it sets.
  close_zone_commands();
  return 1;
}

int global_config_t::reload() {
  // Clearing comes first because texts already held would otherwise win over the new ones. A
  // cleared table whose file then fails to load stays empty; its old contents do not come back.
  clear_all_i();
  load_xml_all();
  return 1;
}

void global_config_t::clear_all_i() {
  strings_.clear();
  version_channels.clear();
  // load_xml_all does not bring the names back. The next load_rand_name_table call reads them
  // again, and until then make_rand_name writes nothing.
  release_rand_name_table();
  clear_item_tables();
  clear_economy_tables();
  clear_stage_tables();
  clear_activity_tables();
}

// What a load fills goes; the values with defaults of their own (the misc
// values, the chat length, the custom floats, the daily-task factors) stay.
void global_config_t::clear_economy_tables() {
  // The rows themselves keep their contents; with a count of 0, get_vip_item answers row 0 for
  // every level.
  vip_count = 0;
  reset_recharge_table();
  reset_custom_table();
  reset_reward_table(false);
  stores_.clear();
  exchanges_.clear();
  boxes_.clear();
  clear_misc_lists();
  reset_wait_lists();
  map_limits_.clear();
}

// The cached battle map and the picture extensions stay; the sheet counter
// goes on.
void global_config_t::clear_stage_tables() {
  stages_.clear();
  // Holds stage ids, so it goes together with the stages; otherwise an item would lead to stages
  // get_map_item no longer finds.
  drop_index.clear();
  reset_map_sections();
  map_usage_.clear();
  groups_.clear();
  talks_.clear();
  backgrounds_.clear();
  reset_scene_resource(false);
  sheets_.clear();
  armatures_.clear();
  armature_dependents.clear();
  lite_tips.clear();
  help_tips.clear();
}

// The first-run gifts' end time stays.
void global_config_t::clear_activity_tables() {
  reset_three_star_table();
  activities = activity_groups{};
  achievements.clear();
  titles.clear();
  guide_priorities.clear();
  level_compares.clear();
  reset_zone_config();
  reset_activityplay_table();
}

bool global_config_t::open_table(const char* name, config_xml& file, digest policy, const char* dir) {
  char* md5_out = nullptr;
  if (policy == digest::keep) {
    // A name outside the file table is logged but still loaded, only without a stored digest.
    const int index = get_file_index(name);
    if (index < 0) {
      LOG_ERROR("unknown file: %s", name ? name : "(null)");
    } else {
      md5_out = file_states[index].md5;
    }
  }
  if (!name) return false;
  // A given dir is used as it stands, so it must bring its own slash: "upd" with "a.xml" would
  // give "upda.xml".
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
