// Achievements grouped by type, titles, and the task guide.
#include <algorithm>

#include "Classes/data/config_binding.h"
#include "Classes/data/global_config.h"

namespace {

// Ties each field to the attribute it is read from. A field added to the record but not here stays
// zero, because load_achievement starts from a zeroed item and fills it through this table alone.
const row_binding<achievement_item> achievement_fields{
    bind<&achievement_item::id>("id"),
    bind<&achievement_item::dict>("dict"),
    bind<&achievement_item::index>("index"),
    bind<&achievement_item::type>("type"),
    bind<&achievement_item::targetvalue>("targetvalue"),
    bind<&achievement_item::param1>("param1"),
    bind<&achievement_item::param2>("param2"),
    bind<&achievement_item::comment>("comment"),
    bind<&achievement_item::icon>("icon"),
    bind<&achievement_item::award0>("award0"),
    bind<&achievement_item::count0>("count0"),
    bind<&achievement_item::award1>("award1"),
    bind<&achievement_item::count1>("count1"),
    bind<&achievement_item::award2>("award2"),
    bind<&achievement_item::count2>("count2"),
    bind<&achievement_item::money>("money"),
    bind<&achievement_item::coin>("coin"),
    bind<&achievement_item::exp>("exp"),
    bind<&achievement_item::zhangong>("zhangong"),
    bind<&achievement_item::rp>("rp"),
};

// expiretime is the one field that names its integer rule, decimal; the others take the default
// rule of bind.
const row_binding<chenghao> title_fields{
    bind<&chenghao::id>("id"),
    bind<&chenghao::dict>("dict"),
    bind<&chenghao::monitortype>("monitortype"),
    bind<&chenghao::targettype>("targettype"),
    bind<&chenghao::targetvalue>("targetvalue"),
    bind<&chenghao::param1>("param1"),
    bind<&chenghao::param2>("param2"),
    bind<&chenghao::addproptype>("addproptype"),
    bind<&chenghao::expiretime>("expiretime", 0, int_rule::decimal),
    bind<&chenghao::comment>("comment"),
    bind<&chenghao::icon>("icon"),
    bind<&chenghao::fa>("fa"),
    bind<&chenghao::fd>("fd"),
    bind<&chenghao::sa>("sa"),
    bind<&chenghao::sd>("sd"),
    bind<&chenghao::hp>("hp"),
    bind<&chenghao::bj>("bj"),
    bind<&chenghao::bjsh>("bjsh"),
    bind<&chenghao::bjdk>("bjdk"),
    bind<&chenghao::jmsh>("jmsh"),
    bind<&chenghao::pjsh>("pjsh"),
    bind<&chenghao::wl>("wl"),
    bind<&chenghao::zl>("zl"),
    bind<&chenghao::ishide>("ishide"),
};

const row_binding<level_compare> level_compare_fields{
    bind<&level_compare::to>("to"),
    bind<&level_compare::equipment>("equipment"),
    bind<&level_compare::slot>("slot"),
    bind<&level_compare::keyin>("keyin"),
    bind<&level_compare::soul_q>("soul_q"),
    bind<&level_compare::soul_lv>("soul_lv"),
    bind<&level_compare::skill_lv>("skill_lv"),
    bind<&level_compare::iswujiang>("iswujiang"),
    bind<&level_compare::zhengbao>("zhengbao"),
};

}  // namespace

// Works in two passes: items are first dealt into groups by type, then each group is sorted. Types
// 5, 2, 5 in the file give the groups 5 and 2. Items are added to what is held, so a repeated load
// needs clear_all_i first or the achievements appear twice.
bool global_config_t::load_achievement(const char* name) {
  config_xml file;
  if (!open_table(name, file)) return false;
  for (const tinyxml2::XMLElement* e : children_from(child(file.root(), "achievement"), "item")) {
    achievement_item item{};
    achievement_fields.read(e, item);
    const int position = find_achievement(item);
    if (position < 0) {
      achievements.push_back(achievement{item.type, {item}});
    } else {
      achievements[static_cast<std::size_t>(position)].items.push_back(std::move(item));
    }
  }
  // get_next_achievement_item takes the neighbour in the list as the successor, so the file's
  // order is not enough. The stable sort keeps file order for equal indexes: 3, 1, 3 becomes 1,
  // then the first 3, then the second.
  for (achievement& group : achievements) {
    std::stable_sort(group.items.begin(), group.items.end(),
                     [](const achievement_item& a, const achievement_item& b) { return a.index < b.index; });
  }
  return true;
}

int global_config_t::find_achievement(const achievement_item& item) const {
  for (std::size_t i = 0; i < achievements.size(); ++i) {
    if (achievements[i].type == item.type) return static_cast<int>(i);
  }
  return -1;
}

// Groups are keyed by type, not id, so the search walks through them all; with a repeated id the
// first match wins. The pointer leads into a group's vector, and adding or clearing achievements
// can invalidate it.
const achievement_item* global_config_t::get_achievement_item(int id) const {
  for (const achievement& group : achievements) {
    for (const achievement_item& item : group.items) {
      if (item.id == id) return &item;
    }
  }
  return nullptr;
}

// Only the type and id of the given item are compared, so a copy works as well as a pointer from
// the table.
const achievement_item* global_config_t::get_next_achievement_item(const achievement_item* item) const {
  if (!item) return nullptr;
  const int position = find_achievement(*item);
  if (position < 0) return nullptr;
  const std::vector<achievement_item>& items = achievements[static_cast<std::size_t>(position)].items;
  // Stops one short of the end so that i + 1 is a valid position; writing it as size() - 1 would
  // wrap around for an empty list. With ids 11, 12, 13, item 11 gives 12, while 13 is never
  // compared and gives null.
  for (std::size_t i = 0; i + 1 < items.size(); ++i) {
    if (items[i].id == item->id) return &items[i + 1];
  }
  return nullptr;
}

bool global_config_t::load_chenghao(const char* name) {
  config_xml file;
  if (!open_table(name, file)) return false;
  read_list(children_from(child(file.root(), "chenghao"), "item"), title_fields, titles);
  return true;
}

const chenghao* global_config_t::get_chegnhao_item_config(int id) const {
  for (const chenghao& title : titles) {
    if (title.id == id) return &title;
  }
  return nullptr;
}

bool global_config_t::load_task_guide(const char* name) {
  config_xml file;
  if (!open_table(name, file)) return false;
  const tinyxml2::XMLElement* root = file.root();
  // Cleared only once the file has opened, so a failed load keeps the old priorities and a
  // repeated one does not double them.
  guide_priorities.clear();
  for (const tinyxml2::XMLElement* e : children_from(child(root, "priority"), "item")) {
    // Attribute answers null for a missing attribute, so an item without pri is skipped before its
    // list is parsed.
    if (!file.has_attribute(e, "guide priority", "pri")) continue;
    // pri holds decimal numbers joined by hyphens, in the form 3-1-2.
    guide_priorities.push_back(guide_priority{attr_int(e, "to"), config_decimal_list(e->Attribute("pri"), '-')});
  }
  read_list(children_from(child(root, "level_compare"), "item"), level_compare_fields, level_compares);
  return true;
}
