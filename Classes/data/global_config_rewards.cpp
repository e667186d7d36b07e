// The reward table: ten categories of economy rows, some with reward items.
#include "Classes/data/config_binding.h"
#include "Classes/data/global_config.h"

namespace {

// `rows` and `items` are upper limits on what is read from the file, not amounts it must hold.
struct category_shape {
  const char* name;
  int rows;
  int items;  // 0: rows without items
  bool kept_by_reload;
};

// By reward_category_id.
const category_shape categories[reward_category_count] = {
    {"register", 10, 6, false},  {"ol1", 10, 6, false},       {"wau", 10, 6, false},   {"dau", 30, 6, false},
    {"dau1", 10, 6, false},      {"chongzhi", 16, 16, true},  {"vip", 16, 16, false},  {"level", 30, 0, true},
    {"newplayer", 10, 0, true},  {"pve", 100, 0, true},
};

const row_binding<economy_row> row_fields{
    bind<&economy_row::desc>("desc"),     bind<&economy_row::sec>("sec"),
    bind<&economy_row::coin>("coin"),     bind<&economy_row::money>("money"),
    bind<&economy_row::exp>("exp"),       bind<&economy_row::honor1>("honor1"),
    bind<&economy_row::honor2>("honor2"),
};

const row_binding<economy_reward_item> item_fields{
    bind<&economy_reward_item::dict>("dict"),
    bind<&economy_reward_item::amount>("amount"),
    bind<&economy_reward_item::lv>("lv"),
};

void read_category(const config_xml& file, const tinyxml2::XMLElement* e, const category_shape& shape,
                   reward_category& category) {
  // A category named in the file is replaced as a whole, also one that is kept by a reload.
  category.rows.clear();
  for (const tinyxml2::XMLElement* r : children_named(e, "economy")) {
    // The present size is the index the next row would get. Once it reaches the limit, the
    // remaining rows are dropped.
    if (!file.row_in_range(shape.name, static_cast<int>(category.rows.size()), shape.rows)) break;
    // The reference holds only until the next emplace_back, which may move the rows, so the items
    // are read within the same pass.
    economy_row& row = category.rows.emplace_back();
    row_fields.read(r, row);
    if (shape.items == 0) continue;
    for (const tinyxml2::XMLElement* i : children_named(r, "item")) {
      if (!file.row_in_range("reward item", row.item_count, shape.items)) break;
      // item_count is both the next free index and the final count.
      item_fields.read(i, row.items[row.item_count++]);
    }
  }
  // The count repeats the size of rows and has to be set again whenever rows changes.
  category.count = static_cast<unsigned short>(category.rows.size());
}

}  // namespace

// A reload spares the categories marked kept_by_reload; construction clears them all.
void global_config_t::reset_reward_table(bool construction) {
  for (int c = 0; c < reward_category_count; ++c) {
    if (construction || !categories[c].kept_by_reload) rewards[c] = reward_category{};
  }
}

bool global_config_t::load_reward_table(const char* name) {
  config_xml file;
  if (!open_table(name, file)) return false;
  const tinyxml2::XMLElement* reward = child(file.root(), "reward");
  for (int c = 0; c < reward_category_count; ++c) {
    // A category missing from the file keeps what the reset left: nothing, or its old rows if it
    // is kept by a reload.
    if (const tinyxml2::XMLElement* e = child(reward, categories[c].name)) {
      read_category(file, e, categories[c], rewards[c]);
    }
  }
  return true;
}
