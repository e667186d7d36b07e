// Stages with their star-level rewards and targets, the drop index, the stage
// sections, the monster groups and the story dialogues.
#include "Classes/data/config_binding.h"
#include "Classes/data/global_config.h"

namespace {

// Reads stages, stage sections, monster groups and story dialogues from XML and looks them up by
// id. The stage load makes two passes: first the stages, with no group set, then the sections,
// which write their group number into the stages they list. The order matters, because a section
// can only mark a stage that is already stored. The drop index leads from a reward to the stages
// giving it, and get_section leads from a stage back to its section.
const row_binding<map_item> stage_fields{
    bind<&map_item::id>("id"),           bind<&map_item::scene>("scene"), bind<&map_item::name>("name"),
    bind<&map_item::si>("si"),           bind<&map_item::bigboss>("bigboss"), bind<&map_item::bg>("bg"),
    bind<&map_item::sub>("sub"),         bind<&map_item::music>("music"), bind<&map_item::tl>("tl"),
    bind<&map_item::gj>("gj"),           bind<&map_item::lv>("lv"),   bind<&map_item::file>("file"),
};

const row_binding<stage_reward> reward_fields{
    bind<&stage_reward::exp>("exp"),   bind<&stage_reward::coin>("coin"),     bind<&stage_reward::honor1>("honor1"),
    bind<&stage_reward::dict>("dict"), bind<&stage_reward::amount>("amount"),
};

const row_binding<stage_target> target_fields{
    bind<&stage_target::tm>("tm"),
    bind<&stage_target::combo>("combo"),
    bind<&stage_target::hurt>("hurt"),
};

const row_binding<group_position> position_fields{
    bind<&group_position::x>("x", 0, int_rule::decimal),
    bind<&group_position::y>("y", 0, int_rule::decimal),
};

const row_binding<talk_line> talk_fields{
    bind<&talk_line::talker>("talker", 0, int_rule::decimal),
    bind<&talk_line::content>("content", 0, int_rule::decimal),
    bind<&talk_line::group>("group", 0, int_rule::decimal),
};

// The groups' elements, by stage group number; group 3 has none.
const char* const section_groups[] = {"normal", "jinyin", "mowang"};

}  // namespace

void global_config_t::reset_map_sections() {
  for (auto& group : map_sections.sections) {
    for (stage_section& s : group) s = stage_section{};
  }
}

bool global_config_t::load_map_table(const char* name) {
  // Both tables are emptied before the file is opened, so a failed open leaves them empty. The
  // index is built by appending, and entries from an earlier load would otherwise stay in it.
  drop_index.clear();
  reset_map_sections();
  config_xml file;
  if (!open_table(name, file)) return false;
  const tinyxml2::XMLElement* root = file.root();

  for (const tinyxml2::XMLElement* e : children_from(child(root, "map"), "item")) {
    if (!file.has_attribute(e, "stage", "id") || !file.has_attribute(e, "stage", "file")) continue;
    map_item* stage = first_row(stages_, attr_key(e, "id"));
    if (!stage) continue;
    stage_fields.read(e, *stage);
    // This value remains unless a section read later in the same load lists the stage.
    stage->group = stage_group_none;
    for (const tinyxml2::XMLElement* rd : children_named(e, "rd")) {
      const int lv = attr_int(rd, "lv");
      // A bad star level loses only its own rd element; the stage and its other levels are kept.
      if (!file.row_in_range("stage star level", lv, stage_star_levels)) continue;
      reward_fields.read(rd, stage->rewards[lv]);
      target_fields.read(rd, stage->targets[lv]);
    }
    // Only star level 0 feeds the index, and a dict of 0 adds nothing. If stages 11 and 12 both
    // have dict 500 there, drop_index[500] holds 11 and 12 in file order.
    if (stage->rewards[0].dict != 0) drop_index[stage->rewards[0].dict].push_back(stage->id);
  }

  const tinyxml2::XMLElement* sections = child(root, "sections");
  // The position in section_groups is also the first index into map_sections, so "jinyin" sections
  // land in group 1 and the names must keep their order.
  for (int g = 0; g < static_cast<int>(sizeof section_groups / sizeof section_groups[0]); ++g) {
    for (const tinyxml2::XMLElement* e : children_from(child(sections, section_groups[g]), "section")) {
      read_section(file, e, g);
    }
  }
  return true;
}

void global_config_t::read_section(const config_xml& file, const tinyxml2::XMLElement* e, int group) {
  const int index = attr_int(e, "index");
  const int amount = attr_int(e, "amount");
  // Both values are checked before the slot is touched, since index addresses a fixed array and
  // amount sizes the id list. A refused section leaves its slot as it was.
  if (!file.row_in_range("section index", index, stage_section_capacity) ||
      !file.amount_in_range("section", amount)) {
    return;
  }
  stage_section& s = map_sections.sections[group][index];
  s.index = index;
  s.scene = attr_int(e, "scene");
  s.amount = amount;
  // The list has exactly amount entries whatever the file holds: amount 5 with three items leaves
  // two zeros at the end, and items beyond amount are dropped.
  s.ids.assign(static_cast<std::size_t>(amount), 0);
  std::size_t n = 0;
  for (const tinyxml2::XMLElement* item : children_named(e, "item")) {
    if (!file.row_in_range("section stage", static_cast<int>(n), amount)) break;
    const int id = attr_int(item, "id");
    s.ids[n++] = id;
    auto stage = stages_.find(static_cast<unsigned>(id));
    // An id without a stored stage stays in the list and marks nothing. A stage listed in several
    // groups keeps the group read last, whereas get_section reports the first one it finds.
    if (stage != stages_.end()) stage->second.group = group;
  }
}

const map_item* global_config_t::get_map_item(unsigned id) const { return find_row(stages_, id); }

// Searches groups, then slots, in ascending order. The result is the slot plus one, so that 0 can
// mean not found: a stage in slot 0 gives 1. The group pointer may be null and is written only on
// a hit.
int global_config_t::get_section(int id, int* group) const {
  for (int g = 0; g < stage_group_count; ++g) {
    for (int slot = 0; slot < stage_section_capacity; ++slot) {
      for (int listed : map_sections.sections[g][slot].ids) {
        if (listed != id) continue;
        if (group) *group = g;
        return slot + 1;
      }
    }
  }
  return 0;
}

bool global_config_t::load_group_table(const char* name) {
  config_xml file;
  if (!open_table(name, file)) return false;
  for (const tinyxml2::XMLElement* e : children_from(file.root(), "group")) {
    if (!file.has_attribute(e, "group", "id")) continue;
    group_item* group = first_row(groups_, attr_key(e, "id"));
    if (!group) continue;
    group->id = attr_int(e, "id");
    read_list(children_named(e, "item"), position_fields, group->positions);
  }
  return true;
}

const group_item* global_config_t::get_group_item(unsigned id) const { return find_row(groups_, id); }

bool global_config_t::load_talk_table(const char* name) {
  config_xml file;
  if (!open_table(name, file)) return false;
  for (const tinyxml2::XMLElement* e : children_from(file.root(), "talk")) {
    if (!file.has_attribute(e, "talk", "id")) continue;
    talk_item* talk = first_row(talks_, attr_key(e, "id"));
    if (!talk) continue;
    talk->id = attr_int(e, "id");
    read_list(children_named(e, "item"), talk_fields, talk->lines);
  }
  return true;
}

const talk_item* global_config_t::get_talk_item(unsigned id) const { return find_row(talks_, id); }
