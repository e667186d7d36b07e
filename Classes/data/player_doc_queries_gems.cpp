// The red hint marks of the gem inlay and engraving pages: whether some
// equipment worn by an active general can take its next gem or engraving now.
#include <climits>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"

namespace {
constexpr int kSockets = 3;
constexpr int kWingType = 7;
}  // namespace

// A socket's kind is the template's socket bit for it (0: no socket), its
// level the item's socket word. The row of the next level names the gem it
// takes and costs its money (`c`, the 64-bit value) and its gold (`m`, the
// head counter right after the money), as the inlay page reads them.
bool player_doc::inlay_ready(const item_info& item) const {
  const global_config_t& config = *singleton_t<global_config_t>::instance();
  for (int k = 0; k < kSockets; ++k) {
    const int kind = config.get_equipment_diamond_bit(item.base_id, k);
    if (kind == 0) continue;
    const config_update_slot_row* next = config.get_slot_update_rule_ex(unsigned(kind), item.sockets[k] + 1);
    if (next && next->id != 0 && calc_item_amount(unsigned(next->id), true) >= 1 && is_affordable(next->c) &&
        next->m >= 0 && data.own.kernel.counter_0x2 >= unsigned(next->m)) {
      return true;
    }
  }
  return false;
}

int player_doc::is_can_inlay_equip(int type, int other, int general) const {
  for (const auto& [id, item] : data.own.items) {
    if (!worn_by_active(item, general)) continue;
    const int kind = item_type(item);
    const bool considered = other == -1 ? kind == type : is_equip(kind) && kind != other;
    if (considered && inlay_ready(item)) return 1;
  }
  return 0;
}

int player_doc::is_can_inlay_equip2(int type, int general) const {
  if (general == -1) return 0;
  return is_can_inlay_equip(type, -1, general);
}

// The engraving stone of an item is the second word of its type's totem
// pair; its engraving word is the stones put in so far. The level the next
// stones go into is the first level row whose end exceeds that word: it must
// exist (the top level is not full yet), and its stones per engraving
// (`one`) must be held unworn and its `coin` covered, as on the engraving
// page's by-stone button.
bool player_doc::grave_ready(const item_info& item) const {
  const global_config_t& config = *singleton_t<global_config_t>::instance();
  const totem_pair* pair = config.get_totem_pair(item_type(item));
  // A word past an int is past every level.
  if (!pair || pair->totem == 0 || item.word3 > unsigned(INT_MAX)) return false;
  const totem_level_row* row = config.get_totem_level_config_by_keshu(pair->totem, int(item.word3));
  return row && calc_item_amount(unsigned(pair->totem), true) >= row->one && is_affordable(row->coin);
}

int player_doc::is_can_grave_equip2(int type, int general) const {
  if (!is_equip(type)) return 0;
  for (const auto& [id, item] : data.own.items) {
    if (worn_by_active(item, general) && item_type(item) == type && grave_ready(item)) return 1;
  }
  return 0;
}

// Every equipment but wings, whatever the first two arguments say.
int player_doc::is_can_grave_equip(int, int, int general) const {
  for (const auto& [id, item] : data.own.items) {
    const int kind = item_type(item);
    if (worn_by_active(item, general) && is_equip(kind) && kind != kWingType && grave_ready(item)) return 1;
  }
  return 0;
}
