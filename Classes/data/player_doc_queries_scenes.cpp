// Section and zone queries of the stage screens.
#include <algorithm>
#include <climits>
#include <set>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"

bool player_doc::is_in_section(int index, int, int kind) const {
  if (kind < 0 || kind >= stage_group_count || index < 0 || index >= stage_section_capacity) return false;
  const stage_section& section = singleton_t<global_config_t>::instance()->map_sections.sections[kind][index];
  return int(data.map_scores.size()) < section.amount;
}

bool player_doc::is_stage_opened(int map) const { return map > 0 && data.map_scores.count(unsigned(map)) != 0; }

// The zone block's share record is its first word (two halves).
bool player_doc::is_share_reward_zone_sp() const { return zone.fenxiang.half1 != 0 || zone.fenxiang.half2 != 0; }

// The open sections are 0 to the scene limit (the first is always open) of
// each stage kind; a map listed twice counts once. A map's stars are the best
// score of its score record.
int player_doc::get_current_star_number() const {
  const map_section& sections = singleton_t<global_config_t>::instance()->map_sections;
  const int open = std::min(scene_limit, stage_section_capacity - 1);
  std::set<int> maps;
  for (const auto& group : sections.sections) {
    for (int s = 0; s <= open; ++s) maps.insert(group[s].ids.begin(), group[s].ids.end());
  }
  long long stars = 0;
  for (int map : maps) {
    auto it = data.map_scores.find(unsigned(map));
    if (it != data.map_scores.end()) stars += it->second.word3;
  }
  return stars > INT_MAX ? INT_MAX : int(stars);
}

// Past the last chest row there is nothing to claim.
bool player_doc::is_can_reward_three_treasure_box() const {
  const three_star* row = get_three_star_item();
  return row && get_current_star_number() >= row->reward_star;
}
