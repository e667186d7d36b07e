// Reading the UI configuration and the template files.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Classes/ui/templates/CCUITemplate.h"
#include "Classes/ui/templates/ui_xml.h"
#include "message_queue/thread_log.h"
#include "platform/engine/engine_log.h"

namespace {

using tinyxml2::XMLElement;

// Calls f on the items of the first section with that name, in file order. A missing section calls
// nothing, so the caller's list stays as it was.
template <class F>
void each_item(const XMLElement* root, const char* section, F f) {
  const XMLElement* list = root->FirstChildElement(section);
  if (!list) return;
  for (const XMLElement* e = list->FirstChildElement("item"); e; e = e->NextSiblingElement("item")) f(e);
}

focus_bg_config read_bg(const XMLElement* e) {
  focus_bg_config bg;
  // The buffer size cuts longer names to 35 characters plus the terminator.
  std::snprintf(bg.name, sizeof bg.name, "%s", ui_attr_text(e, "name"));
  bg.w = ui_attr_float(e, "w");
  bg.h = ui_attr_float(e, "h");
  return bg;
}

// The attributes frames and elements share.
template <class Record>
void read_common(const XMLElement* e, Record& r) {
  // Works for both records because they use the same member names. An absent attribute gives 0 or
  // an empty text.
  r.id = ui_attr_int(e, "id");
  r.image = ui_attr_text(e, "image");
  r.tag = ui_attr_int(e, "tag");
  r.z = ui_attr_int(e, "z");
  r.ref0 = ui_attr_int(e, "ref0");
  r.ref1 = ui_attr_int(e, "ref1");
  r.ref2 = ui_attr_int(e, "ref2");
  r.x = ui_attr_float(e, "x");
  r.y = ui_attr_float(e, "y");
  r.w = ui_attr_float(e, "w");
  r.h = ui_attr_float(e, "h");
}

ui_frame_t read_frame(const XMLElement* e) {
  ui_frame_t f;
  read_common(e, f);
  f.ref3 = ui_attr_int(e, "ref3");
  f.ref4 = ui_attr_int(e, "ref4");
  for (const XMLElement* c = e->FirstChildElement("element"); c; c = c->NextSiblingElement("element")) {
    ui_element_t el;
    read_common(c, el);
    el.type = ui_attr_int(c, "type");
    f.elements.push_back(el);
  }
  return f;
}

// Logs only a file that could not be read; one that does not parse or has no root just returns
// false.
bool open_template(const char* path, tinyxml2::XMLDocument& doc) {
  bool unreadable = false;
  if (load_ui_xml(path, doc, &unreadable) && doc.RootElement()) return true;
  if (unreadable) engine::log("can not read xml file %s", path ? path : "");
  return false;
}

}  // namespace

bool CCUITemplate::load_config(const char* path) {
  // Set before the file is opened, so index 0 holds the default font even when loading fails.
  // Fonts from the file start at index 1.
  fonts.assign(1, "fnt/default.fnt");
  tinyxml2::XMLDocument doc;
  if (!load_ui_xml(path, doc) || !doc.RootElement()) return false;
  const XMLElement* root = doc.RootElement();
  // Reached only after a successful parse, so a failed reload keeps the earlier backgrounds,
  // resources and sprite names.
  btn_bg.clear();
  focus_bg.clear();
  each_item(root, "btn_bg", [this](const XMLElement* e) { btn_bg.push_back(read_bg(e)); });
  each_item(root, "focus_bg", [this](const XMLElement* e) { focus_bg.push_back(read_bg(e)); });
  each_item(root, "font", [this](const XMLElement* e) { fonts.push_back(ui_attr_text(e, "name")); });
  // Entry 0 is an empty placeholder and the file's resources count from 1. An item without png is
  // skipped and takes no index, so those after it move up.
  ext_resource.assign(1, ext_resource_config{});
  each_item(root, "ext_resource", [this](const XMLElement* e) {
    if (!e->Attribute("png")) return;
    ext_resource_config r;
    std::snprintf(r.png, sizeof r.png, "%s", ui_attr_text(e, "png"));
    std::snprintf(r.plist, sizeof r.plist, "%s", ui_attr_text(e, "plist"));
    ext_resource.push_back(r);
  });
  // Each item names its own slot, 0 to 60. The array is not cleared first, so a slot the file
  // leaves out keeps its earlier name.
  each_item(root, "common_sprite", [this](const XMLElement* e) {
    if (!e->Attribute("index")) return;
    const int index = ui_attr_int(e, "index");
    if (index < 0 || index >= kCommonSprites) return;
    std::snprintf(common_sprite[index], kNameSize, "%s", ui_attr_text(e, "name"));
  });
  return true;
}

bool CCUITemplate::addTemplate(const char* path) {
  if (!path) return false;
  // Paths are compared as text, so another spelling of the same file counts as a new one.
  if (std::find(paths_.begin(), paths_.end(), path) != paths_.end()) return true;
  tinyxml2::XMLDocument doc;
  if (!open_template(path, doc)) return false;
  for (const XMLElement* e = doc.RootElement()->FirstChildElement("frame"); e; e = e->NextSiblingElement("frame")) {
    ui_frame_t f = read_frame(e);
    // Copied out because f is moved into the map before the warning needs the id.
    const int id = f.id;
    // emplace leaves an existing frame alone, so the first frame added under an id wins.
    if (!frames_.emplace(id, std::move(f)).second) LOG_WARN("add frame fail %d", id);
  }
  // Recorded only after the file was read, so a failed path can be tried again.
  paths_.push_back(path);
  return true;
}

bool CCUITemplate::removeTemplate(const char* path) {
  auto known = path ? std::find(paths_.begin(), paths_.end(), path) : paths_.end();
  if (known == paths_.end()) return false;
  // The file is parsed again to learn its frame ids, since only its path was kept. If that fails,
  // the path and the frames stay registered.
  tinyxml2::XMLDocument doc;
  if (!open_template(path, doc)) return false;
  paths_.erase(known);
  for (const XMLElement* e = doc.RootElement()->FirstChildElement("frame"); e; e = e->NextSiblingElement("frame")) {
    frames_.erase(ui_attr_int(e, "id"));
  }
  return true;
}
