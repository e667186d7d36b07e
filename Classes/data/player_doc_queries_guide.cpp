// The guide after a lost battle: the lowest level the player has of each kind
// of development (types 1-7), the thresholds of the own level's row, and the
// first three types below them in the order of the own level's priorities.
//
// The settings block's unlock word opens the types; gems (2) and engraving (3)
// count once the own level reaches the level at which they open.
#include <algorithm>
#include <climits>
#include <set>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"

namespace {

constexpr int kSlots = 3;
constexpr std::size_t kFailGuideTypes = 3;
constexpr int kJewelleryPerLayer = 12;
constexpr int kMostGenerals = 3;  // type 7 counts up to this many more generals

// The lowest of the values; -1 for none.
class lowest {
 public:
  // INT_MAX marks that nothing was taken yet, so get() reports -1 for an empty run and otherwise
  // the smallest value seen.
  void take(int v) { value_ = std::min(value_, v); }
  int get() const { return value_ == INT_MAX ? -1 : value_; }

 private:
  int value_ = INT_MAX;
};

// Bits count from 0 at the low end: bit 5 tests 0x20 of the word.
bool unlocked(unsigned word, int bit) { return (word >> bit) & 1u; }

}  // namespace

// Worn pieces of general 0 with types 0 to 6, so wings (type 7) stay out. The pointers lead into
// data.own.items and hold only as long as those items stay there.
std::vector<const item_info*> player_doc::suit_of_general0() const {
  std::vector<const item_info*> out;
  for (const auto& [id, item] : data.own.items) {
    if (item.equip_pos == 0 && is_suit(item_type(item))) out.push_back(&item);
  }
  return out;
}

// An empty equipment place doesn't lower the result; only worn pieces count. With no piece worn
// the result is -1, which is_condition_valid finds below any threshold of 0 or more.
int player_doc::get_equip_min_lv() const {
  lowest l;
  for (const item_info* item : suit_of_general0()) l.take(int(item->upgrade));
  return l.get();
}

int player_doc::get_stone_min_lv() const {
  const global_config_t& config = *singleton_t<global_config_t>::instance();
  lowest l;
  for (const item_info* item : suit_of_general0()) {
    // A socket's rule is that of its kind, the template's socket bit.
    for (int k = 0; k < kSlots; ++k) {
      const int kind = config.get_equipment_diamond_bit(item->base_id, k);
      // A socket without a kind, or whose present level has no rule row, is left out and doesn't
      // pull the minimum down. Sockets at levels 4, 2 and one of kind 0 give 2.
      if (kind != 0 && config.get_slot_update_rule_ex(unsigned(kind), item->sockets[k])) l.take(item->sockets[k]);
    }
  }
  return l.get();
}

int player_doc::get_keyin_min_lv() const {
  const global_config_t& config = *singleton_t<global_config_t>::instance();
  lowest l;
  for (const item_info* item : suit_of_general0()) {
    if (const totem_level_row* row = config.get_totem_level_config_by_keshu(int(item->base_id), int(item->word3))) {
      l.take(row->level);
    }
  }
  return l.get();
}

// Skills of all owners count here, whether or not the general is active.
int player_doc::get_skill_min_lv() const {
  lowest l;
  for (const skill_info& skill : data.own.skills) l.take(int(skill.word4));  // its level word
  return l.get();
}

int player_doc::get_wuhun_min_lv() const {
  const global_config_t& config = *singleton_t<global_config_t>::instance();
  const level_compare* row = get_guide_level_compare();
  lowest l;
  for (const auto& [id, soul] : data.own.souls) {
    const soul_base_item* base = config.get_soul_base_item(soul.word2);
    // One soul of lower quality than the own level's row asks for settles the result at 0,
    // whatever the levels of the others. Without a row or a template this test is skipped and the
    // level alone counts.
    if (base && row && base->q < row->soul_q) return 0;
    l.take(int(soul.word3));
  }
  return l.get();
}

int player_doc::get_zhenbao_number() const {
  const global_config_t& config = *singleton_t<global_config_t>::instance();
  const int finished = calc_jewellery_finish_layer();
  int n = finished > 0 ? finished * kJewelleryPerLayer - kJewelleryPerLayer : 0;
  // With every layer finished, the count can equal the table's capacity, one past its last index;
  // the clamp keeps the read inside.
  const int layer = std::min(finished, jewellery_layer_capacity - 1);
  for (int slot : config.jewellery_layers[layer].slots) {
    if (slot != 0 && is_item_base_dicID(unsigned(slot))) ++n;
  }
  return n;
}

// The set counts a general listed twice once. One is taken off the total: three active generals
// give 2, none gives -1.
int player_doc::get_wujiang_min_lv() const {
  std::set<unsigned> active;
  for (const general_info& g : data.own.generals) {
    if (is_wujing_online(int(g.word1))) active.insert(g.word1);
  }
  return int(active.size()) - 1;
}

int player_doc::get_type_min_lv(int type) const {
  switch (type) {
    case 1: return get_equip_min_lv();
    case 2: return get_stone_min_lv();
    case 3: return get_keyin_min_lv();
    case 4: return get_skill_min_lv();
    case 5: return get_wuhun_min_lv();
    case 6: return get_zhenbao_number();
    case 7: return get_wujiang_min_lv();
    default: return -1;
  }
}

// The first row whose upper bound reaches the own level wins, so the rows must stand in ascending
// order of `to`. With bounds 10 and 20, level 15 gets the second row; level 21 gets null.
const level_compare* player_doc::get_guide_level_compare() const {
  for (const level_compare& row : singleton_t<global_config_t>::instance()->level_compares) {
    if (row.to >= quick.m_level) return &row;
  }
  return nullptr;
}

const guide_priority* player_doc::get_guide_priority() const {
  for (const guide_priority& row : singleton_t<global_config_t>::instance()->guide_priorities) {
    if (row.to >= quick.m_level) return &row;
  }
  return nullptr;
}

// Levels must lie strictly below the row's threshold, so a value equal to it gives no hint.
// Without a row for the own level no type is valid, not even type 7, which reads nothing from the
// row.
bool player_doc::is_condition_valid(int value, int type) const {
  const level_compare* row = get_guide_level_compare();
  if (!row) return false;
  const custom_system& system = singleton_t<global_config_t>::instance()->custom;
  const unsigned unlock = data.settings.word1;
  switch (type) {
    case 1: return value < row->equipment && unlocked(unlock, 5);
    case 2: return value < row->slot && quick.m_level >= system.slot;
    case 3: return value < row->keyin && quick.m_level >= system.totem;
    case 4: return value < row->skill_lv && unlocked(unlock, 1);
    case 5: return value < row->soul_lv && unlocked(unlock, 13);
    case 6: return value < row->zhengbao && unlocked(unlock, 14);
    case 7: return value <= kMostGenerals && unlocked(unlock, 15);
    default: return false;
  }
}

std::vector<int> player_doc::get_fail_guide_type() const {
  std::vector<int> types;
  const guide_priority* row = get_guide_priority();
  if (!row) return types;
  // The row's order decides which types survive the cut at three. An entry outside 1 to 7 gets -1
  // from get_type_min_lv and is then refused by is_condition_valid.
  for (int type : row->pri) {
    if (types.size() == kFailGuideTypes) break;
    if (is_condition_valid(get_type_min_lv(type), type)) types.push_back(type);
  }
  return types;
}
