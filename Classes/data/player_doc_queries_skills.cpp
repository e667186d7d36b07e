// The red hint mark of the skills screen: whether a skill of an active
// general can be raised now.
//
// A skill record reads {skill uid, owning general (0: the main role), skill
// id, level}, as the skills screen reads it.
#include <algorithm>
#include <climits>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"

// The row of the skill's current level is the upgrade's: its money cost `c`
// against the 64-bit value, its skill-currency cost `h1` against the head
// counter of the economy notice's 0x8 (the skills screen's two balances), and
// its general level `plv`. The skill's level stays below its general's.
bool player_doc::skill_ready(const skill_info& skill) const {
  if (!is_wujing_online(int(skill.word2))) return false;
  const auto& generals = data.own.generals;
  // The last general with the id, as the model names one.
  auto last = std::find_if(generals.rbegin(), generals.rend(), [&](const general_info& g) { return g.word1 == skill.word2; });
  const general_info* general = last == generals.rend() ? nullptr : &*last;
  const global_config_t& config = *singleton_t<global_config_t>::instance();
  const int level = int(skill.word4);
  // A level word from the server that has no next level as an int.
  if (!general || skill.word4 >= unsigned(INT_MAX) || skill.word4 >= general->level) return false;
  if (!config.get_skill_level_plus(skill.word3, level + 1)) return false;
  const config_update_skill* rule = config.get_skill_update_rule(skill.word3);
  if (!rule || level >= int(rule->rows.size())) return false;
  const config_update_skill_row& row = rule->rows[std::size_t(level)];
  return static_cast<long long>(general->level) >= row.plv && is_affordable(row.c) && row.h1 >= 0 &&
         data.own.kernel.counters[1] >= unsigned(row.h1);
}

int player_doc::is_can_skill_enhance2(int kind, int general) const {
  for (const skill_info& skill : data.own.skills) {
    if (skill.word3 != unsigned(kind) || (general != -1 && skill.word2 != unsigned(general))) continue;
    if (skill_ready(skill)) return 1;
  }
  return 0;
}

// Every skill with an id, whatever the first two arguments say.
int player_doc::is_can_skill_enhance(int, int, int general) const {
  for (const skill_info& skill : data.own.skills) {
    if (skill.word3 == 0 || (general != -1 && skill.word2 != unsigned(general))) continue;
    if (skill_ready(skill)) return 1;
  }
  return 0;
}
