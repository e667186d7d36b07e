/*
 * Fills fixed-size tables of resources to preload from the "preload" element of an XML text or
 * file, and works out how many progress units they are worth. parse() and load() differ only in
 * where the XML comes from; both hand its root to read(). apply_defaults() then fills the tables
 * still empty, so it belongs after reading and before total(). No lengths are stored: a table ends
 * at its first empty slot, and every count and the total rest on that.
 */
#include "Classes/flow/preload_plan.h"

#include <cstring>

#include "Classes/data/config_reader.h"
#include "message_queue/thread_log.h"

namespace {

// Each pair is the plist first and its image second, the order put_sheet takes them in.
const char* const kDefaultSheets[][2] = {
    {"ui/ui_common0.plist", "ui/ui_common0.png"},
    {"ui/ui_common1.plist", "ui/ui_common1.png"},
    {"ui/ui_common2.plist", "ui/ui_common2.png"},
    {"ui/ui_common3.plist", "ui/ui_common3.png"},
    {"ui/ui_common4.plist", "ui/ui_common4.png"},
    {"ui/ui_common5.plist", "ui/ui_common5.png"},
    {"item/material.plist", "item/material.png"},
    {"ui/ui_fuben_bg_0.plist", "ui/ui_fuben_bg_0.png"},
    {"item/baseicon.plist", "item/baseicon.png"},
    {"ui/ui_role_hd.plist", "ui/ui_role_hd.png"},
    {"ui/ui_chengjiuchenghao.plist", "ui/ui_chengjiuchenghao.png"},
};
// Zero cannot appear here, as it marks the end of the armature table.
const int kDefaultArmatures[] = {24000, 24001, 24100, 66001};
const char* const kDefaultFonts[] = {"fnt/baoji_num.fnt", "fnt/combo_num.fnt", "fnt/hurt_num.fnt",
                                     "fnt/vip_num.fnt",   "fnt/level_num.fnt", "fnt/result_num.fnt",
                                     "fnt/guan_num.fnt"};
const char* const kDefaultTemplates[] = {
    "ui/ui_default.xml",   "ui/ui_mainframe.xml", "ui/ui_lite.xml",      "ui/ui_tips.xml",    "ui/ui_fuben.xml",
    "ui/ui_rank.xml",      "ui/ui_login.xml",     "ui/ui_souls.xml",     "ui/ui_wujiang.xml", "ui/ui_jewellery.xml",
    "ui/ui_trader.xml",    "ui/ui_recharage.xml", "ui/ui_zhandou.xml",   "ui/ui_role_base.xml",
    "ui/ui_endless.xml",   "ui/ui_zone.xml",      "ui/ui_special.xml"};
const char* const kDefaultSceneSheets[][2] = {
    {"item/npc0.plist", "item/npc0.png"},
    {"item/npc1.plist", "item/npc1.png"},
};

// Copies a name into its field; a name that does not fit (with its NUL) is
// refused with a warning and the field stays empty.
bool put_name(char* field, const char* name, const char* what) {
  // An absent attribute arrives as null and is treated as an empty name, so strlen never sees a
  // null pointer.
  if (!name) name = "";
  const std::size_t n = std::strlen(name);
  if (n >= std::size_t(preload_plan::kNameSize)) {
    LOG_WARN("preload %s name of %zu bytes refused: longer than its field", what, n);
    return false;
  }
  std::memcpy(field, name, n + 1);
  return true;
}

bool put_sheet(preload_plan::sheet& s, const char* plist, const char* image, const char* what) {
  if (!put_name(s.plist, plist, what)) return false;
  if (!put_name(s.image, image, what)) {
    // The counts look only at the plist, so it is wiped when the image is refused; otherwise half
    // a pair would count as a sheet.
    s.plist[0] = '\0';
    return false;
  }
  return true;
}

// Each item of the element in order into the table until it is full; an item
// the reader refuses takes no slot.
template <class Table, class Read>
void read_items(const tinyxml2::XMLElement* preload, const char* name, Table& table, Read read) {
  std::size_t next = 0;
  for (const tinyxml2::XMLElement* e : children_named(child(preload, name), "item")) {
    // The test comes before the read, so a list that exactly fills the table gives no warning;
    // only a further item does.
    if (next == table.size()) {
      LOG_WARN("preload %s: more items than its %zu slots; the rest is not read", name, table.size());
      return;
    }
    // A refused item leaves next where it is and the following item reuses the slot, which keeps a
    // refusal from leaving a gap that would end the table early.
    if (read(table[next], e)) ++next;
  }
}

// Counts the slots before the first empty one; a full table has no end mark, so its size is the
// bound.
template <class Table, class Empty>
int count_until(const Table& table, Empty empty) {
  int n = 0;
  while (n < int(table.size()) && !empty(table[std::size_t(n)])) ++n;
  return n;
}

}  // namespace

void preload_plan::clear() { *this = preload_plan{}; }

bool preload_plan::parse(const char* text, std::size_t length, const char* path_for_log) {
  config_xml file;
  // On failure the tables are left untouched, because read() runs only once the text has parsed.
  if (!text || !file.parse(text, length)) {
    LOG_ERROR("init loading [%s] failed", path_for_log ? path_for_log : "");
    return false;
  }
  read(file.root());
  return true;
}

bool preload_plan::load(const char* file) {
  config_xml xml;
  if (!xml.load(file, nullptr)) return false;  // logged by the reader
  read(xml.root());
  return true;
}

// Each table is written from slot 0 without being wiped first, so entries of an earlier read
// survive beyond the new ones unless clear() is called in between.
void preload_plan::read(const tinyxml2::XMLElement* root) {
  const tinyxml2::XMLElement* preload = child(root, "preload");
  read_items(preload, "ui", templates, [](std::array<char, kNameSize>& slot, const tinyxml2::XMLElement* e) {
    return put_name(slot.data(), e->Attribute("name"), "ui");
  });
  read_items(preload, "armature", armatures, [](int& slot, const tinyxml2::XMLElement* e) {
    slot = attr_int(e, "key");
    return true;
  });
  read_items(preload, "png", sheets, [](sheet& slot, const tinyxml2::XMLElement* e) {
    return put_sheet(slot, e->Attribute("fc"), e->Attribute("fi"), "png");
  });
  read_items(preload, "font", fonts, [](std::array<char, kNameSize>& slot, const tinyxml2::XMLElement* e) {
    return put_name(slot.data(), e->Attribute("key"), "font");
  });
  read_items(preload, "ani", animations, [](animation& slot, const tinyxml2::XMLElement* e) {
    slot = {attr_int(e, "key"), attr_int(e, "amount")};
    return true;
  });
  read_items(preload, "scene", scene_sheets, [](sheet& slot, const tinyxml2::XMLElement* e) {
    return put_sheet(slot, e->Attribute("fc"), e->Attribute("fi"), "scene");
  });
}

// Each table is judged on its own: one configured entry is enough to keep all the defaults of that
// table out. Animations have no defaults and may stay empty. The loops do not check bounds, so a
// table needs at least as many slots as its default list has entries, for example 17 for the
// templates.
void preload_plan::apply_defaults() {
  if (sheet_count() == 0) {
    std::size_t i = 0;
    for (const auto& s : kDefaultSheets) put_sheet(sheets[i++], s[0], s[1], "png");
  }
  if (armature_count() == 0) {
    std::size_t i = 0;
    for (int id : kDefaultArmatures) armatures[i++] = id;
  }
  if (font_count() == 0) {
    std::size_t i = 0;
    for (const char* f : kDefaultFonts) put_name(fonts[i++].data(), f, "font");
  }
  if (template_count() == 0) {
    std::size_t i = 0;
    for (const char* t : kDefaultTemplates) put_name(templates[i++].data(), t, "ui");
  }
  if (scene_sheet_count() == 0) {
    std::size_t i = 0;
    for (const auto& s : kDefaultSceneSheets) put_sheet(scene_sheets[i++], s[0], s[1], "scene");
  }
}

int preload_plan::total() const {
  // Templates add nothing of their own here. The default lists give 2 * 11 for sheets, 5 * 4 for
  // armatures and 2 * 7 for fonts, which is 56 plus kFixedUnits before animations and scene
  // sheets.
  int units = 2 * sheet_count() + 5 * armature_count() + 2 * font_count() + kFixedUnits;
  // Copies are counted in pairs, rounded up, at 3 units a pair: an amount of 1 or 2 gives 3 units,
  // and an amount of 3 gives 6.
  for (int i = 0; i < animation_count(); ++i) units += 3 * ((animations[std::size_t(i)].amount + 1) / 2);
  const int scenes = scene_sheet_count();
  // The division drops the remainder, so only full groups of kSceneSheetsPerFrame count here; a
  // shorter last group is covered by the 2 units added below.
  units += 2 * (scenes / kSceneSheetsPerFrame);
  if (scenes < kSceneSheets) units += 2;  // the frame that finds the end of the list
  return units;
}

int preload_plan::sheet_count() const {
  return count_until(sheets, [](const sheet& s) { return s.plist[0] == '\0'; });
}
int preload_plan::armature_count() const {
  return count_until(armatures, [](int id) { return id == 0; });
}
int preload_plan::font_count() const {
  return count_until(fonts, [](const std::array<char, kNameSize>& f) { return f[0] == '\0'; });
}
int preload_plan::template_count() const {
  return count_until(templates, [](const std::array<char, kNameSize>& t) { return t[0] == '\0'; });
}
int preload_plan::animation_count() const {
  // The amount, not the key, marks the end, so an entry with an amount below 1 also hides those
  // after it.
  return count_until(animations, [](const animation& a) { return a.amount < 1; });
}
int preload_plan::scene_sheet_count() const {
  return count_until(scene_sheets, [](const sheet& s) { return s.plist[0] == '\0'; });
}
