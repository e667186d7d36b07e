/*
 * Keeps the file names in one constant array, so number to name is a plain index and name to
 * number is a search over the same data. Both directions therefore agree by construction.
 */
#include "Classes/data/config_file_table.h"

#include <cstring>

// The array takes its size from config_file_count: a name too many does not compile, but a name
// too few leaves a null entry that the strcmp below would read. Change the count together with the
// list.
const char* const config_file_table[config_file_count] = {
    "version_table.xml",     // 0
    "string_table.xml",      // 1
    "string_table2.xml",     // 2
    "map_table.xml",         // 3
    "upgrade_table.xml",     // 4
    "level_table.xml",       // 5
    "rate_table.xml",        // 6
    "control_table.xml",     // 7
    "base_table.xml",        // 8
    "vip_table.xml",         // 9
    "vip_privilege.xml",     // 10
    "recharge_table.xml",    // 11
    "custom_table.xml",      // 12
    "color_table.xml",       // 13
    "jewellery_table.xml",   // 14
    "reward_table.xml",      // 15
    "store_table.xml",       // 16
    "group_table.xml",       // 17
    "totem_table.xml",       // 18
    "misc_table.xml",        // 19
    "wait_table.xml",        // 20
    "limit_table.xml",       // 21
    "general_table.xml",     // 22
    "scene_resource.xml",    // 23
    "box_open_table.xml",    // 24
    "talk_table.xml",        // 25
    "bginfo_table.xml",      // 26
    "server_table.xml",      // 27
    "armature_table.xml",    // 28
    "lite_tips.xml",         // 29
    "three_star_table.xml",  // 30
    "activityreward.xml",    // 31
    "goods_exchange.xml",    // 32
    "activityplay_table.xml",// 33
    "zone_sp.xml",           // 34
    "task_guide.xml",        // 35
    "achievement.xml",       // 36
    "chenghao.xml",          // 37
};

int config_file_index(const char* name) {
  if (!name) return -1;
  // The match is case-sensitive and covers the whole name: "map_table.xml" gives 3, while the same
  // name behind a directory gives -1.
  for (int i = 0; i < config_file_count; ++i) {
    if (std::strcmp(config_file_table[i], name) == 0) return i;
  }
  return -1;
}
