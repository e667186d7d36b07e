// The red hint marks of the character screens: whether some item worn by an
// active general can be improved now.
#include <climits>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"

namespace {
constexpr unsigned kNotWorn = 0xFFFFFFFF;
constexpr int kWingType = 7;
}  // namespace

bool player_doc::is_affordable(int cost) const {
  return cost >= 0 && data.own.kernel.value64 >= static_cast<unsigned long long>(cost);
}

bool player_doc::worn_by_active(const item_info& item, int general) const {
  if (item.equip_pos == kNotWorn || !is_wujing_online(int(item.equip_pos))) return false;
  return general == -1 || item.equip_pos == unsigned(general);
}

bool player_doc::upgrade_affordable(const item_info& item) const {
  if (int(item.upgrade) >= quick.m_level) return false;
  const int* cost = singleton_t<global_config_t>::instance()->get_item_update_rule_ex(item.base_id, int(item.upgrade));
  return cost && is_affordable(*cost);
}

int player_doc::is_can_enhance_equip2(int type, int general) const {
  for (const auto& [id, item] : data.own.items) {
    if (worn_by_active(item, general) && item_type(item) == type && upgrade_affordable(item)) return 1;
  }
  return 0;
}

int player_doc::is_can_enhance_equip(int type, int other, int general) const {
  const global_config_t& config = *singleton_t<global_config_t>::instance();
  const bool wings = other == -1 && type == kWingType;
  for (const auto& [id, item] : data.own.items) {
    if (!worn_by_active(item, general)) continue;
    const int kind = item_type(item);
    if (wings) {
      // A level word from the server that has no next level as an int.
      if (kind != kWingType || item.upgrade >= unsigned(INT_MAX)) continue;
      const int level = int(item.upgrade);
      const wing_update_item* rule = config.get_wing_update_rule(int(item.base_id), level);
      if (config.get_item_level_plus(item.base_id, level + 1) && rule && is_affordable(rule->c) &&
          calc_item_amount(unsigned(rule->dict), true) >= rule->amount) {
        return 1;
      }
    } else if (is_equip(kind) && kind != other && upgrade_affordable(item)) {
      return 1;
    }
  }
  return 0;
}

int player_doc::is_can_evolve_equip(int type, int other, int general) const {
  if (other != -1) return 0;
  const global_config_t& config = *singleton_t<global_config_t>::instance();
  for (const auto& [id, item] : data.own.items) {
    if (!worn_by_active(item, general) || item_type(item) != type) continue;
    // A rule is enabled when it names what the wing becomes.
    const wing_update_rule* rule = config.get_wing_update_rule(int(item.base_id));
    if (rule && rule->dst != 0 && int(item.upgrade) >= rule->lv && is_affordable(rule->c) &&
        calc_item_amount(unsigned(rule->dict), true) >= rule->amount0) {
      return 1;
    }
  }
  return 0;
}
