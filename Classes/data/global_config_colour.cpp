// Colours by quality, gem, skill, soul, totem and rank. A list keeps its
// colours until a file that has its section replaces them, reloads included.
#include "Classes/data/config_binding.h"
#include "Classes/data/global_config.h"

namespace {

const row_binding<color_item> colour_fields{
    bind<&color_item::key>("key"),
    bind<&color_item::r>("r"),
    bind<&color_item::g>("g"),
    bind<&color_item::b>("b"),
};

template <int N>
void set_white(color_list<N>& list) {
  list.count = N;
  for (int i = 0; i < N; ++i) list.items[i] = color_item{i, 255, 255, 255};
}

template <int N>
void read_colours(const config_xml& file, const char* section, color_list<N>& list) {
  const tinyxml2::XMLElement* e = child(file.root(), section);
  if (!e) return;
  list.count = 0;
  for (const tinyxml2::XMLElement* item : children_named(e, "item")) {
    if (!file.row_in_range(section, list.count, N)) break;
    list.items[list.count] = color_item{};
    colour_fields.read(item, list.items[list.count++]);
  }
}

}  // namespace

// Until the colour table is read, every position shows white.
void global_config_t::set_default_colours() {
  set_white(color.equipment);
  set_white(color.stone);
  set_white(color.skill);
  set_white(color.soul);
  set_white(color.totem);
  set_white(color.rank);
}

bool global_config_t::load_color_table(const char* name) {
  config_xml file;
  if (!open_table(name, file)) return false;
  read_colours(file, "equipment", color.equipment);
  read_colours(file, "stone", color.stone);
  read_colours(file, "skill", color.skill);
  read_colours(file, "soul", color.soul);
  read_colours(file, "totem", color.totem);
  read_colours(file, "rank", color.rank);
  return true;
}

const color_item* global_config_t::get_stone_color_item(int key) const {
  for (int i = 0; i < color.stone.count; ++i) {
    if (color.stone.items[i].key == key) return &color.stone.items[i];
  }
  return nullptr;
}
