// The jewellery boards: ten layers, each with six lines and twelve slots.
#include "Classes/data/config_binding.h"
#include "Classes/data/global_config.h"

namespace {

const row_binding<jewellery_layer> layer_fields{
    bind<&jewellery_layer::lv>("lv"),
    bind<&jewellery_layer::attr_bit>("attr_bit"),
    bind<&jewellery_layer::attr_value>("attr_value"),
};

const row_binding<jewellery_line> line_fields{
    bind<&jewellery_line::id>("id"),     bind<&jewellery_line::attr_bit>("attr_bit"),
    bind<&jewellery_line::attr_value>("attr_value"),
    bind<&jewellery_line::pos0>("pos0"), bind<&jewellery_line::pos1>("pos1"),
    bind<&jewellery_line::pos2>("pos2"), bind<&jewellery_line::pos3>("pos3"),
};

}  // namespace

// An lv or id of -1 marks a layer or line that the file has not filled; loading overwrites it with
// the real number.
void global_config_t::reset_jewellery_layers() {
  for (jewellery_layer& layer : jewellery_layers) {
    layer = jewellery_layer{};
    layer.lv = -1;
    for (jewellery_line& line : layer.lines) line.id = -1;
  }
}

// The reset comes before the file is opened, so a failed load leaves empty boards and not the
// previous ones.
bool global_config_t::load_jewellery_table(const char* name) {
  reset_jewellery_layers();
  config_xml file;
  if (!open_table(name, file, digest::none)) return false;
  for (const tinyxml2::XMLElement* e : children_named(child(file.root(), "layer"), "item")) {
    const int lv = attr_int(e, "lv");
    // lv is used as the array index, so it is checked before the layer is touched. An item with lv
    // 3 fills jewellery_layers[3]; one out of range is skipped with its lines and slots.
    if (!file.row_in_range("jewellery layer", lv, jewellery_layer_capacity)) continue;
    jewellery_layer& layer = jewellery_layers[lv];
    layer_fields.read(e, layer);
    for (const tinyxml2::XMLElement* l : children_named(child(e, "lines"), "line")) {
      const int id = attr_int(l, "id");
      // A line is placed by its id and not by its order in the file. A bad id drops this line
      // only.
      if (file.row_in_range("jewellery line", id, jewellery_line_capacity)) line_fields.read(l, layer.lines[id]);
    }
    for (const tinyxml2::XMLElement* j : children_named(child(e, "jewellery"), "item")) {
      const int pos = attr_int(j, "pos");
      // Slots are likewise placed by pos, and a slot the file does not name keeps its reset value.
      if (file.row_in_range("jewellery position", pos, jewellery_slot_capacity)) layer.slots[pos] = attr_int(j, "item");
    }
  }
  return true;
}
