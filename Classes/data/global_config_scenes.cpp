// Scene backgrounds, scene pictures with their extensions, the small-head
// positions, and the short tips.
#include <cstring>

#include "Classes/data/config_binding.h"
#include "Classes/data/global_config.h"

namespace {

// Loads backgrounds, the scene picture table and the short tips from XML, and looks backgrounds up
// by id. The binding tables pair struct fields with attribute names, and the loaders pass elements
// through them. Scene records sit in a fixed array filled from the front, with -1 in the scene
// field of an unused slot. A load replaces those records but only adds to the small-head map, so a
// reload has to empty that map first.
const row_binding<bginfo_layer> layer_fields{
    bind<&bginfo_layer::r>("r"),
    bind<&bginfo_layer::z>("z"),
    bind<&bginfo_layer::fn>("fn"),
};

const row_binding<scene_resource_item> scene_fields{
    bind<&scene_resource_item::scene>("scene", -1),
    bind<&scene_resource_item::bg0>("bg0"),   bind<&scene_resource_item::bg1>("bg1"),
    bind<&scene_resource_item::bnh0>("bnh0"), bind<&scene_resource_item::bnh1>("bnh1"),
    bind<&scene_resource_item::bsh0>("bsh0"), bind<&scene_resource_item::bsh1>("bsh1"),
    bind<&scene_resource_item::npc0>("npc0"), bind<&scene_resource_item::npc1>("npc1"),
    bind<&scene_resource_item::npc2>("npc2"), bind<&scene_resource_item::npc3>("npc3"),
};

const row_binding<help_tips_t> help_fields{
    bind<&help_tips_t::id>("id"), bind<&help_tips_t::c0>("c0"), bind<&help_tips_t::c1>("c1"),
    bind<&help_tips_t::c2>("c2"), bind<&help_tips_t::c3>("c3"),
};

void reset_scene_items(scene_resource& scene) {
  for (scene_resource_item& item : scene.items) {
    item = scene_resource_item{};
    // A zero here would look like a record for scene 0, so an empty slot carries -1.
    item.scene = -1;
  }
}

}  // namespace

void global_config_t::reset_scene_resource(bool construction) {
  if (construction) {
    // strcpy checks no size: each of the four buffers must hold at least 4 chars, "png" and its
    // NUL. A reset after construction keeps the extensions that a file has set.
    for (char* ext : {scene.bg_ext, scene.bnh_ext, scene.bsh_ext, scene.npc_ext}) std::strcpy(ext, "png");
  }
  reset_scene_items(scene);
  scene.small_head.clear();
}

bool global_config_t::load_bginfo_table(const char* name) {
  config_xml file;
  if (!open_table(name, file)) return false;
  for (const tinyxml2::XMLElement* e : children_from(file.root(), "bginfo")) {
    if (!file.has_attribute(e, "background", "id")) continue;
    bginfo* info = first_row(backgrounds_, attr_key(e, "id"));
    if (!info) continue;
    info->id = attr_key(e, "id");
    // A layer is its picture: one without a name is left out.
    for (const tinyxml2::XMLElement* item : children_named(e, "item")) {
      if (file.has_attribute(item, "background layer", "fn")) layer_fields.read(item, info->layers.emplace_back());
    }
  }
  return true;
}

const bginfo* global_config_t::get_bginfo_config(unsigned id) const { return find_row(backgrounds_, id); }

bool global_config_t::load_scene_resource(const char* name) {
  config_xml file;
  if (!open_table(name, file)) return false;
  const tinyxml2::XMLElement* root = file.root();
  // Without a scene element the earlier records and extensions stay. With one, the records are
  // wiped before new ones are read, so a shorter list leaves no old rows behind.
  if (const tinyxml2::XMLElement* e = child(root, "scene")) {
    file.copy_whole_text(scene.bg_ext, e->Attribute("bg_ext"), "bg_ext");
    file.copy_whole_text(scene.bnh_ext, e->Attribute("bnh_ext"), "bnh_ext");
    file.copy_whole_text(scene.bsh_ext, e->Attribute("bsh_ext"), "bsh_ext");
    file.copy_whole_text(scene.npc_ext, e->Attribute("npc_ext"), "npc_ext");
    reset_scene_items(scene);
    int n = 0;
    for (const tinyxml2::XMLElement* item : children_named(e, "item")) {
      if (!file.row_in_range("scene record", n, scene_record_capacity)) break;
      scene_fields.read(item, scene.items[n++]);
    }
  }
  for (const tinyxml2::XMLElement* e : children_named(child(root, "small_head"), "item")) {
    // The first position for a role wins: a repeated role in the file is ignored, and so is a role
    // still present from an earlier load.
    scene.small_head.try_emplace(attr_decimal(e, "role"), scene_point{attr_float(e, "x"), attr_float(e, "y")});
  }
  return true;
}

int global_config_t::reload_scene_conf() {
  // Old positions would otherwise win over those in the reloaded file. If the file cannot be
  // opened the map stays empty, and the result is 1 in either case.
  scene.small_head.clear();
  load_scene_resource("scene_resource.xml");
  return 1;
}

bool global_config_t::load_lite_tips(const char* name) {
  config_xml file;
  if (!open_table(name, file)) return false;
  for (const tinyxml2::XMLElement* e : children_named(child(file.root(), "tips"), "item")) {
    lite_tips.push_back(attr_int(e, "str"));
  }
  read_rows_by_key(child(file.root(), "help"), "item", "id", help_fields, help_tips);
  return true;
}
