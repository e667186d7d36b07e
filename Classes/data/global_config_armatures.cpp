// The skeletal-animation index: sprite sheets, the armatures on them, and the
// armatures other armatures need.
#include <string>

#include "Classes/data/config_binding.h"
#include "Classes/data/global_config.h"

namespace {

// The sheet an armature lies on is not in this table, because it is not read from the item;
// load_armature_table sets it from the enclosing element.
const row_binding<armature_item> armature_fields{
    bind<&armature_item::id>("id"),     bind<&armature_item::alias>("alias"), bind<&armature_item::t>("t"),
    bind<&armature_item::flag>("flag"), bind<&armature_item::n>("n"),         bind<&armature_item::h>("h"),
    bind<&armature_item::hpt>("hpt"),
};

const row_binding<armature_dependent_item> dependent_fields{
    bind<&armature_dependent_item::id>("id"),
    bind<&armature_dependent_item::amount>("amount"),
    bind<&armature_dependent_item::max>("max"),
};

// Sheet ids count on across reloads and configuration objects, so an id
// never names two different sheets in one run.
unsigned last_sheet_id = 0;

// N is deduced from the destination array, so path fields of different sizes can share this
// function. Folder "hero" and name "a.png" give "hero/a.png". A null part counts as empty but the
// slash stays, so a missing folder gives "/a.png".
template <std::size_t N>
void sheet_path(const config_xml& file, char (&out)[N], const char* folder, const char* name, const char* what) {
  const std::string path = std::string(folder ? folder : "") + "/" + (name ? name : "");
  file.copy_whole_text(out, path.c_str(), what);
}

}  // namespace

// Reads the sheets with their armatures, then the separate dependent section. Nothing is cleared
// first, so a further load adds its sheets under new ids beside the existing ones.
bool global_config_t::load_armature_table(const char* name) {
  config_xml file;
  if (!open_table(name, file)) return false;
  const tinyxml2::XMLElement* root = file.root();
  for (const tinyxml2::XMLElement* e : children_from(child(root, "armatures"), "armature")) {
    // Incremented before use, so the first sheet gets id 1 and 0 is left free. A sheet uses up its
    // id even when none of its items is accepted.
    const unsigned id = ++last_sheet_id;
    plist_file_item& sheet = sheets_[id];
    sheet.id = id;
    const char* folder = e->Attribute("fd");
    sheet_path(file, sheet.pn, folder, e->Attribute("pn"), "sheet picture path");
    sheet_path(file, sheet.pl, folder, e->Attribute("pl"), "sheet frame list path");
    sheet_path(file, sheet.xml, folder, e->Attribute("xml"), "sheet armature path");
    for (const tinyxml2::XMLElement* item : children_named(e, "item")) {
      if (!file.has_attribute(item, "armature", "id")) continue;
      armature_item* armature = first_row(armatures_, attr_key(item, "id"));
      // Without a row from first_row the item is passed over, and it is not listed on this sheet
      // either.
      if (!armature) continue;
      armature_fields.read(item, *armature);
      // The link runs both ways: the armature stores the sheet id and the sheet lists the armature
      // id. Both must be changed together.
      armature->sheet = id;
      sheet.armatures.push_back(armature->id);
    }
  }
  for (const tinyxml2::XMLElement* e : children_from(child(root, "dependent"), "armature")) {
    armature_dependent* dependent = first_row(armature_dependents, attr_key(e, "id"));
    if (!dependent) continue;
    dependent->id = attr_int(e, "id");
    read_list(children_named(e, "item"), dependent_fields, dependent->items);
    for (armature_dependent_item& item : dependent->items) {
      // Keeps max at or above amount: amount 3 with max 0 becomes max 3, while amount 2 with max 5
      // stays as it is.
      if (item.max < item.amount) item.max = item.amount;
    }
  }
  return true;
}

// A negative id turns into a very large unsigned key, so it goes through the same lookup as other
// ids and needs no check of its own.
const armature_item* global_config_t::get_armature_item(int id) const {
  return find_row(armatures_, static_cast<unsigned>(id));
}

// Takes the sheet id, as stored in armature_item::sheet, and not the id of an armature.
const plist_file_item* global_config_t::get_plist_file_item(int id) const {
  return find_row(sheets_, static_cast<unsigned>(id));
}
