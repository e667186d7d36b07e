// The red hint marks of the character screens: whether some item worn by an
// active general can be improved now.
#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"

namespace {
constexpr unsigned kNotWorn = 0xFFFFFFFF;
}  // namespace

bool player_doc::is_affordable(int cost) const { return data.own.kernel.value64 >= static_cast<unsigned long long>(cost); }

int player_doc::is_can_enhance_equip2(int type, int general) const {
  const global_config_t& config = *singleton_t<global_config_t>::instance();
  for (const auto& [id, item] : data.own.items) {
    if (item.equip_pos == kNotWorn || !is_wujing_online(int(item.equip_pos))) continue;
    if (general != -1 && item.equip_pos != unsigned(general)) continue;
    if (item_type(item) != type || int(item.upgrade) >= quick.m_level) continue;
    const int* cost = config.get_item_update_rule_ex(item.base_id, int(item.upgrade));
    if (cost && *cost >= 0 && is_affordable(*cost)) return 1;
  }
  return 0;
}
