// Item queries: kinds of item, what a general wears, bag cells and the
// jewellery layers.
//
// An item's type is the low byte of its template's type word; its level is
// its upgrade word, and the general wearing it is its equipment word (-1:
// none).
#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"

namespace {
constexpr unsigned kNotWorn = 0xFFFFFFFF;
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

int player_doc::get_bag_cell() const { return bag_columns * bag_rows * vip_row.bag; }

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
