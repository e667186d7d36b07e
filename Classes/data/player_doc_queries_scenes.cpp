// Section and zone queries of the stage screens.
#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"

bool player_doc::is_in_section(int index, int, int kind) const {
  if (kind < 0 || kind >= stage_group_count || index < 0 || index >= stage_section_capacity) return false;
  const stage_section& section = singleton_t<global_config_t>::instance()->map_sections.sections[kind][index];
  return int(data.map_scores.size()) < section.amount;
}

// The zone block's share record is its first word (two halves).
bool player_doc::is_share_reward_zone_sp() const { return zone.fenxiang.half1 != 0 || zone.fenxiang.half2 != 0; }
