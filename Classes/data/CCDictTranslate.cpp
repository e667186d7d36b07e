/*
 * Turns ids into picture names by testing which numeric range they fall in, then formatting the id
 * into a name pattern. Nearly all results pass through the two set functions into one buffer in
 * the object, so a caller needing two names at once must copy the first or use two objects. An
 * empty name means that no picture is known for the id.
 */
#include "Classes/data/CCDictTranslate.h"

#include <cstdio>

#include "Classes/data/global_config.h"

namespace {

constexpr unsigned item_first = 11000, item_last = 13999;
constexpr unsigned own_icon_last = 11099;  // items up to here have icons of their own
constexpr unsigned role_first = 14000, role_last = 14999;
constexpr unsigned soul_first = 15000, soul_last = 15999;
constexpr unsigned currency_icon_base = 12900;  // currencies 1-5 show items 12901-12905

const char* const default_icon = "ui00_icon_di.png";

bool in(unsigned id, unsigned first, unsigned last) { return id >= first && id <= last; }

}  // namespace

CCDictTranslate::CCDictTranslate() : CCDictTranslate(nullptr) {}

CCDictTranslate::CCDictTranslate(const global_config_t* config)
    : config_(config ? config : singleton_t<global_config_t>::instance()) {
  name_[0] = '\0';
}

// The format must hold exactly one %lld, matching the long long argument. Names are cut to the
// buffer's 32 bytes; the longest role name, such as ui02_rb14000_h.png, takes 18 characters.
const char* CCDictTranslate::set(const char* format, long long value) {
  std::snprintf(name_, sizeof name_, format, value);
  return name_;
}

const char* CCDictTranslate::set(const char* text) {
  // Copying through "%s" keeps a percent sign in the text from being read as a format.
  std::snprintf(name_, sizeof name_, "%s", text);
  return name_;
}

bool CCDictTranslate::has_item(unsigned id) const { return config_->get_item_base_item(id) != nullptr; }

const char* CCDictTranslate::get_icon_file_name(unsigned id, int style, int) {
  if (in(id, item_first, item_last)) {
    // An item without a base record gets the empty name. With a record, 11050 gives i11050.png,
    // while 11500 lies past the own icons and gives the default one.
    if (!has_item(id)) return set("");
    return id <= own_icon_last ? set("i%lld.png", id) : set(default_icon);
  }
  if (in(id, role_first, role_last)) {
    // Style picks the pattern: role 14005 in style 1 is rs14005.png. A style outside 0 to 2 gives
    // the empty name.
    static const char* const role_styles[] = {"ui02_rb%lld_h.png", "rs%lld.png", "rb%lld.png"};
    return style >= 0 && style < 3 ? set(role_styles[style], id) : set("");
  }
  if (in(id, soul_first, soul_last)) {
    static const char* const soul_styles[] = {"s%lld_0.png", "ss%lld.png", "sb%lld.png"};
    return style >= 0 && style < 3 ? set(soul_styles[style], id) : set("");
  }
  // Currency 3 becomes 12900 + 3, so i12903.png; no item record is needed.
  if (in(id, 1, 5)) return set("i%lld.png", currency_icon_base + id);
  if (id == 0) return set(default_icon);
  return set("");
}

const char* CCDictTranslate::get_master_icon_file(unsigned id) {
  // Ids outside the item range are used as the icon number directly; items go through their
  // record's adap number instead.
  if (!in(id, item_first, item_last)) return set("i%lld.png", id);
  const item_base_item* item = config_->get_item_base_item(id);
  return item ? set("i%lld.png", static_cast<unsigned>(item->adap)) : set("");
}

const char* CCDictTranslate::get_item_default_icon(int id) {
  // Unlike get_icon_file_name, an unknown id here gets the default icon, never the empty name.
  return id >= 1 && id <= 5 ? set("i%lld.png", currency_icon_base + id) : set(default_icon);
}

const char* CCDictTranslate::get_system_icon(int id) {
  switch (id) {
    case 10000000: return set("renwu");
    case 10000001: return set("weiwancheng");
    case 10000002: return set("wancheng");
    default: return set("i%lld.png", id);
  }
}

const char* CCDictTranslate::get_item_lock_icon() { return set("icon_acc.png"); }

const char* CCDictTranslate::get_file_base_guide_type(int type) {
  static const char* const pictures[] = {
      "ui07_zhuangbei.png", "ui07_xiangqian.png", "ui07_tutengkeyin.png", "ui07_jineng.png",
      "ui07_wuhun.png",     "ui07_tongquetai.png", "ui07_wujiang.png",
  };
  // Types count from 1, so type 1 is pictures[0]. The result is a constant text that later calls
  // do not overwrite.
  return type >= 1 && type <= 7 ? pictures[type - 1] : nullptr;
}

const char* CCDictTranslate::get_scene_need_resource(int id, int flag) {
  // Only id 10001 with flag 0 names a resource; other pairs give the empty name.
  return id == 10001 && flag == 0 ? set("item/npc0") : set("");
}
