// Upgrade rules: composing items, upgrade costs of equipment, skills, gem
// slots and wings, the upgrade id map, and the quality steps of equipment.
#include <limits>

#include "Classes/data/config_rules.h"
#include "Classes/data/global_config.h"

namespace {

// Loads the rules for composing and upgrading and finds the one that applies to an item, skill,
// slot or wing. Equipment, skills and slots share one map from their own key to a rule id. Skills
// and slots fall back to the key itself when the map has no entry; equipment does not. Wing rules
// form a list searched in file order, and quality rules can switch a piece of equipment to another
// id at a set level.
const row_binding<config_compose_item> compose_fields{
    bind<&config_compose_item::build>("build"),
    bind<&config_compose_item::amount>("amount"),
    bind<&config_compose_item::x>("x"),
};

const row_binding<config_compose_material> material_fields{
    bind<&config_compose_material::id>("id"),
    bind<&config_compose_material::amount>("amount"),
    bind<&config_compose_material::p>("p"),
};

const row_binding<config_update_skill_row> skill_upgrade_fields{
    bind<&config_update_skill_row::c>("c"),
    bind<&config_update_skill_row::h1>("h1"),
    bind<&config_update_skill_row::plv>("plv"),
};

const row_binding<config_update_slot_row> slot_upgrade_fields{
    bind<&config_update_slot_row::id>("id"),
    bind<&config_update_slot_row::c>("c"),
    bind<&config_update_slot_row::m>("m"),
};

const row_binding<wing_update_rule> wing_rule_fields{
    bind<&wing_update_rule::id>("id"),         bind<&wing_update_rule::amount>("amount"),
    bind<&wing_update_rule::dict>("dict"),     bind<&wing_update_rule::amount0>("amount0"),
    bind<&wing_update_rule::lv>("lv"),         bind<&wing_update_rule::del>("del"),
    bind<&wing_update_rule::c>("c"),           bind<&wing_update_rule::dst>("dst"),
};

const row_binding<wing_update_item> wing_item_fields{
    bind<&wing_update_item::lv>("lv"),           bind<&wing_update_item::c>("c"),
    bind<&wing_update_item::dict>("dict"),       bind<&wing_update_item::amount>("amount"),
    bind<&wing_update_item::protect>("protect"), bind<&wing_update_item::r>("r"),
    bind<&wing_update_item::f>("f"),             bind<&wing_update_item::money0>("money0"),
    bind<&wing_update_item::money1>("money1"),
};

const row_binding<config_equip_quality> quality_fields{
    bind<&config_equip_quality::src>("src"),
    bind<&config_equip_quality::dst>("dst"),
    bind<&config_equip_quality::lv0>("lv0"),
    bind<&config_equip_quality::lv1>("lv1"),
};

void read_compose(const config_xml& file, const tinyxml2::XMLElement* e, config_compose_item& rule) {
  compose_fields.read(e, rule);
  for (const tinyxml2::XMLElement* m : children_named(child(e, "material"), "item")) {
    config_compose_material material{};
    material_fields.read(m, material);
    if (material.amount == 0) continue;  // an empty material takes no place
    // Tested after the empty check, so empty materials use up no capacity. Too many materials end
    // the list, and those already stored are kept.
    if (!file.row_in_range("compose material", rule.material_count, compose_material_capacity)) break;
    rule.materials[rule.material_count++] = material;
  }
}

}  // namespace

bool global_config_t::load_upgrade_table(const char* name) {
  config_xml file;
  if (!open_table(name, file)) return false;
  const tinyxml2::XMLElement* root = file.root();

  for (const tinyxml2::XMLElement* e : children_from(child(root, "compose"), "rule")) {
    if (config_compose_item* rule = first_row(compose_, attr_key(e, "build"))) {
      read_compose(file, e, *rule);
    }
  }

  const tinyxml2::XMLElement* upgrade = child(root, "upgrade");
  // One id map for the file; the sections are read in this order and the
  // first entry of a key wins. Slot keys are offset by 100.
  const struct {
    const char* section;
    unsigned offset;
  } maps[] = {{"equipment", 0}, {"skill", 0}, {"slot", 100}};
  for (const auto& m : maps) {
    for (const tinyxml2::XMLElement* e : children_named(child(child(upgrade, m.section), "map"), "item")) {
      // A slot entry with i = 3 is stored under 103, the key get_slot_update_rule builds for slot
      // 3. The two offsets must stay equal.
      upgrade_ids_.try_emplace(attr_key(e, "i") + m.offset,
                               attr_key(e, "id"));
    }
  }

  for (const tinyxml2::XMLElement* e : children_named(child(upgrade, "equipment"), "rule")) {
    const int amount = attr_int(e, "amount");
    if (!file.amount_in_range("equipment upgrade level", amount)) continue;
    config_update_item* rule = first_row(equipment_upgrades_, attr_key(e, "id"));
    if (!rule) continue;
    rule->start = static_cast<unsigned short>(attr_int(e, "start"));
    rule->amount = static_cast<unsigned short>(amount);
    // Levels missing from the file cost 0. The size comes from the narrowed rule->amount, the same
    // value the later range checks use, so the list and its limits agree.
    rule->costs.assign(rule->amount, 0);
    for (const tinyxml2::XMLElement* item : children_named(e, "item")) {
      const int lv = attr_int(item, "lv");
      if (file.row_in_range("equipment upgrade level", lv, rule->start, rule->start + rule->amount)) {
        // Levels in the file are absolute, while costs begins at rule->start: with start 10, level
        // 12 goes to costs[2].
        rule->costs[static_cast<std::size_t>(lv - rule->start)] = attr_int(item, "c");
      }
    }
  }

  read_amount_rules(file, "skill upgrade level", child(upgrade, "skill"), skill_upgrade_fields, skill_upgrades_);
  read_counted_rules(file, "slot upgrade level", child(upgrade, "slot"), slot_upgrade_fields, slot_upgrades_);

  for (const tinyxml2::XMLElement* e : children_named(child(upgrade, "wing"), "rule")) {
    // Rules are appended without a key, so repeated ids all stay and a lookup takes the first. The
    // reference remains valid because no other rule is added while its items are read.
    wing_update_rule& rule = wing_upgrades_.emplace_back();
    wing_rule_fields.read(e, rule);
    for (const tinyxml2::XMLElement* item : children_named(e, "item")) {
      wing_item_fields.read(item, rule.items.emplace_back());
    }
  }

  read_rows_by_key(child(child(root, "quality"), "equipment"), "item", "src", quality_fields, qualities_);
  return true;
}

const unsigned* global_config_t::upgrade_rule_id(unsigned key) const {
  // Null means that the map has no entry, which callers must tell apart from a rule id of 0.
  auto it = upgrade_ids_.find(key);
  return it == upgrade_ids_.end() ? nullptr : &it->second;
}

const config_compose_item* global_config_t::get_compose_item_rule(unsigned build) const {
  return find_row(compose_, build);
}

const config_update_skill* global_config_t::get_skill_update_rule(unsigned id) const {
  const unsigned* rule = upgrade_rule_id(id);
  return find_row(skill_upgrades_, rule ? *rule : id);
}

const config_update_item* global_config_t::get_item_update_rule(unsigned id) const {
  // Equipment has an upgrade rule only through the id map.
  const unsigned* rule = upgrade_rule_id(id);
  return rule ? find_row(equipment_upgrades_, *rule) : nullptr;
}

const int* global_config_t::get_item_update_rule_ex(unsigned id, int lv) const {
  const config_update_item* rule = get_item_update_rule(id);
  // The lower bound is tested before the subtraction, so the offset cannot be negative. With start
  // 10 and amount 5, levels 10 to 14 are accepted, and 14 gives costs[4].
  if (!rule || lv < rule->start || lv >= rule->start + rule->amount) return nullptr;
  return &rule->costs[static_cast<std::size_t>(lv - rule->start)];
}

const config_update_slot* global_config_t::get_slot_update_rule(unsigned slot) const {
  const unsigned key = slot + 100;
  const unsigned* rule = upgrade_rule_id(key);
  // The fallback uses the shifted key too: slot 3 without a map entry looks for rule 103.
  return find_row(slot_upgrades_, rule ? *rule : key);
}

const config_update_slot_row* global_config_t::get_slot_update_rule_ex(unsigned slot, int i) const {
  // Stricter than get_slot_update_rule: a rule reachable only through the fallback gives null
  // here.
  if (!upgrade_rule_id(slot + 100)) return nullptr;
  const config_update_slot* rule = get_slot_update_rule(slot);
  if (!rule || i < 0 || i >= rule->count) return nullptr;
  return &rule->rows[i];
}

int global_config_t::get_diamond_dict(unsigned slot, int i) const {
  const config_update_slot* rule = get_slot_update_rule(slot);
  // The limit is the capacity of the rows, whereas get_slot_update_rule_ex stops at rule->count. A
  // missing rule or an index outside the limit gives 0.
  if (!rule || i < 0 || i >= slot_update_capacity) return 0;
  return rule->rows[i].id;
}

const wing_update_rule* global_config_t::get_wing_update_rule(int id) const {
  for (const wing_update_rule& rule : wing_upgrades_) {
    if (rule.id == id) return &rule;
  }
  return nullptr;
}

const wing_update_item* global_config_t::get_wing_update_rule(int id, int lv) const {
  // Only the first rule with this id is searched; a level found only in a later rule of the same
  // id gives null.
  const wing_update_rule* rule = get_wing_update_rule(id);
  if (!rule) return nullptr;
  for (const wing_update_item& item : rule->items) {
    if (item.lv == lv) return &item;
  }
  return nullptr;
}

const config_equip_quality* global_config_t::get_quality_rule(unsigned id) const { return find_row(qualities_, id); }

const equipment_level_row* global_config_t::get_equip_next_upgrade(unsigned id, int lv) const {
  const config_equip_quality* quality = get_quality_rule(id);
  // At exactly lv0 the next row belongs to another id. With src 100, dst 200, lv0 10 and lv1 1,
  // item 100 at level 10 gets the row of item 200 at level 1, while at level 9 it gets its own row
  // for level 10.
  if (quality && lv == quality->lv0) return get_item_level_plus(static_cast<unsigned>(quality->dst), quality->lv1);
  // Adding 1 to the largest int would be undefined. The quality step above does no such addition,
  // so it needs no such guard.
  if (lv == std::numeric_limits<int>::max()) return nullptr;  // no level above the highest
  return get_item_level_plus(id, lv + 1);
}
