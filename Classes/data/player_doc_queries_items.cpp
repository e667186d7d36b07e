// Item queries: kinds of item, what a general wears, bag cells and the bag's
// order, the jewellery layers, the three-star reward row.
//
// An item's type is the low byte of its template's type word; its level is
// its upgrade word, and the general wearing it is its equipment word (-1:
// none).
#include <algorithm>
#include <climits>
#include <vector>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"

namespace {
constexpr unsigned kNotWorn = 0xFFFFFFFF;
constexpr int kThreeStarIndexWord = 11;  // E11 of the temporary counters
constexpr unsigned kBagCellFlag = 0x200000;
}  // namespace

bool player_doc::is_suit(int type) { return type >= 0 && type <= 6; }

bool player_doc::is_equip(int type) { return type >= 0 && type <= 7; }

int player_doc::item_type(const item_info& item) {
  const item_base_item* base = singleton_t<global_config_t>::instance()->get_item_base_item(item.base_id);
  return base ? base->type_bit & 0xFF : -1;
}

const item_info* player_doc::get_item_info_type(int type, int general) const {
  for (const auto& [id, item] : data.own.items) {
    if (item.equip_pos != kNotWorn && item.equip_pos == unsigned(general) && item_type(item) == type) return &item;
  }
  return nullptr;
}

bool player_doc::is_item_base_dicID(unsigned template_id) const {
  for (const auto& [id, item] : data.own.items) {
    if (item.equip_pos == 0 && item.base_id == template_id) return true;
  }
  return false;
}

int player_doc::get_bag_cell() const {
  // The page count comes from a table: the product is held within an int.
  const long long cells = static_cast<long long>(bag_columns) * bag_rows * vip_row.bag;
  return cells > INT_MAX ? INT_MAX : cells < 0 ? 0 : int(cells);
}

int player_doc::calc_jewellery_max_layer() const {
  const global_config_t& config = *singleton_t<global_config_t>::instance();
  for (int i = 0; i < jewellery_layer_capacity; ++i) {
    if (config.jewellery_layers[i].lv == -1) return i;
  }
  return jewellery_layer_capacity;
}

int player_doc::calc_jewellery_finish_layer() const {
  const global_config_t& config = *singleton_t<global_config_t>::instance();
  const int layers = calc_jewellery_max_layer();
  for (int i = 0; i < layers; ++i) {
    for (int slot : config.jewellery_layers[i].slots) {
      if (slot != 0 && !has_item(unsigned(slot))) return i;
    }
  }
  return layers;
}

const three_star* player_doc::get_three_star_item() const {
  const std::vector<three_star>& rows = singleton_t<global_config_t>::instance()->three_stars;
  const unsigned index = data.tmp.E[kThreeStarIndexWord];
  return index < rows.size() ? &rows[index] : nullptr;
}

// An item's flags are its fifth word; bit 0x200000 gives it a bag cell.
bool player_doc::takes_bag_cell(const item_info& item) {
  return item.equip_pos == kNotWorn && (item.word2 & kBagCellFlag) != 0;
}

int player_doc::get_used_cell() const {
  int used = 0;
  for (const auto& [id, item] : data.own.items) used += takes_bag_cell(item);
  return used;
}

bool player_doc::sort_item_fun_t(const bag_item& a, const bag_item& b) {
  const global_config_t& config = *singleton_t<global_config_t>::instance();
  const item_base_item* base_a = config.get_item_base_item(a.base_id);
  const item_base_item* base_b = config.get_item_base_item(b.base_id);
  if (!base_a || !base_b) return base_a && !base_b;
  return base_a->sort < base_b->sort;
}

void player_doc::sort_item_default(bag_item* out, int& count) const {
  std::vector<bag_item> items;
  for (const auto& [id, item] : data.own.items) {
    if (int(items.size()) >= count) break;
    if (takes_bag_cell(item)) items.push_back(bag_item{item.uid, item.base_id});
  }
  std::stable_sort(items.begin(), items.end(), sort_item_fun_t);
  std::copy(items.begin(), items.end(), out);
  count = int(items.size());
}

bool player_doc::is_same_equip_general(int type, int general) const {
  if (!is_equip(type)) return false;
  for (const auto& [id, item] : data.own.items) {
    if (worn_by_active(item, general) && item_type(item) == type) return true;
  }
  return false;
}

int player_doc::get_number_from_item_type(int type) const {
  if (!is_equip(type)) return 0;
  int n = 0;
  for (const auto& [id, item] : data.own.items) n += worn_by_active(item, -1) && item_type(item) == type;
  return n;
}
