// Level rules: the attribute values of equipment, wings, skills, souls and
// roles per level, and the level id map that lets many ids share one rule.
#include "Classes/data/config_rules.h"
#include "Classes/data/global_config.h"

namespace {

const row_binding<equipment_level_row> equipment_level_fields{
    bind<&equipment_level_row::p0>("p0"), bind<&equipment_level_row::p1>("p1"),
    bind<&equipment_level_row::p2>("p2"), bind<&equipment_level_row::p3>("p3"),
    bind<&equipment_level_row::p4>("p4"), bind<&equipment_level_row::p5>("p5"),
};

const row_binding<skill_level_row> skill_level_fields{
    bind<&skill_level_row::p0>("p0"),
    bind<&skill_level_row::c>("c"),
};

const row_binding<soul_level_row> soul_level_fields{
    bind<&soul_level_row::exp>("exp"),
    bind<&soul_level_row::p0>("p0"),
    bind<&soul_level_row::p1>("p1"),
};

const row_binding<role_level_row> role_level_fields{
    bind<&role_level_row::exp>("exp"), bind<&role_level_row::hp>("hp"),   bind<&role_level_row::wl>("wl"),
    bind<&role_level_row::zl>("zl"),   bind<&role_level_row::an>("an"),   bind<&role_level_row::dn>("dn"),
    bind<&role_level_row::as>("as"),   bind<&role_level_row::ds>("ds"),   bind<&role_level_row::pj>("pj"),
    bind<&role_level_row::bjd>("bjd"), bind<&role_level_row::yh>("yh"),   bind<&role_level_row::yc>("yc"),
    bind<&role_level_row::jc>("jc"),   bind<&role_level_row::wc>("wc"),   bind<&role_level_row::fl>("fl"),
    bind<&role_level_row::de>("de"),   bind<&role_level_row::gjh>("gjh"),
};

// Reads one rule with a row for each level from start to start + amount - 1. With start 5 and
// amount 3 the rows stand for levels 5, 6 and 7, and level 6 is rows[1]. Wing rules ignore any
// start in the file and begin at 0.
void read_equipment_rule(const config_xml& file, const tinyxml2::XMLElement* e, bool wing,
                         std::map<unsigned, equipment_level_rule>& rules) {
  const int amount = attr_int(e, "amount");
  // Checked before the amount is cut to 16 bits and used as the size of the rows.
  if (!file.amount_in_range("equipment level", amount)) return;
  equipment_level_rule* rule = first_row(rules, attr_key(e, "id"));
  if (!rule) return;
  rule->start = wing ? 0 : static_cast<unsigned short>(attr_int(e, "start"));
  rule->amount = static_cast<unsigned short>(amount);
  // All rows exist before any item is read, so items may come in any order and a level without an
  // item keeps a default row.
  rule->rows.assign(rule->amount, equipment_level_row{});
  for (const tinyxml2::XMLElement* item : children_named(e, "item")) {
    const int lv = attr_int(item, "lv");
    // The upper bound is exclusive; the check keeps lv - start inside the rows.
    if (file.row_in_range("equipment level", lv, rule->start, rule->start + rule->amount)) {
      equipment_level_fields.read(item, rule->rows[lv - rule->start]);
    }
  }
}

}  // namespace

bool global_config_t::load_level_table(const char* name) {
  config_xml file;
  if (!open_table(name, file)) return false;
  const tinyxml2::XMLElement* level = child(file.root(), "level");
  // The id maps of all four sections share level_ids_, and try_emplace keeps the first entry for
  // an id. The order of this list therefore decides which section wins when two map the same id.
  for (const char* section : {"equipment", "skill", "soul", "role"}) {
    for (const tinyxml2::XMLElement* e : children_named(child(child(level, section), "map"), "item")) {
      level_ids_.try_emplace(attr_key(e, "i"), attr_key(e, "id"));
    }
  }
  for (const tinyxml2::XMLElement* e : children_named(child(level, "equipment"), "rule")) {
    read_equipment_rule(file, e, false, equipment_levels_);
  }
  read_amount_rules(file, "skill level", child(level, "skill"), skill_level_fields, skill_levels_);
  read_counted_rules(file, "soul level", child(level, "soul"), soul_level_fields, soul_levels_);
  // Wings go into the same map as equipment, so get_item_level_rule serves both, and their rule
  // ids share one number space.
  for (const tinyxml2::XMLElement* e : children_named(child(level, "wing"), "rule")) {
    read_equipment_rule(file, e, true, equipment_levels_);
  }
  read_amount_rules(file, "role level", child(level, "role"), role_level_fields, role_levels_);
  return true;
}

// An id without a map entry is its own rule id. The lookup goes one step only: if 101 maps to 7,
// rule 7 is used even when 7 has an entry too.
unsigned global_config_t::level_rule_id(unsigned id) const {
  auto it = level_ids_.find(id);
  return it == level_ids_.end() ? id : it->second;
}

const equipment_level_rule* global_config_t::get_item_level_rule(unsigned id) const {
  return find_row(equipment_levels_, level_rule_id(id));
}

const skill_level_rule* global_config_t::get_skill_level_rule(unsigned id) const {
  return find_row(skill_levels_, level_rule_id(id));
}

const soul_level_rule* global_config_t::get_soul_level_config(unsigned id) const {
  return find_row(soul_levels_, level_rule_id(id));
}

const role_level_rule* global_config_t::get_role_level_rule(unsigned id) const {
  return find_row(role_levels_, level_rule_id(id));
}

// Gives null for a missing rule and for a level outside the rule's range, so callers can pass the
// result of a lookup unchecked but must test what they get back.
const equipment_level_row* global_config_t::level_row(const equipment_level_rule* rule, int lv) {
  if (!rule || lv < rule->start || lv >= rule->start + rule->amount) return nullptr;
  return &rule->rows[static_cast<std::size_t>(lv - rule->start)];
}

const equipment_level_row* global_config_t::get_item_level_plus(unsigned id, int lv) const {
  return level_row(get_item_level_rule(id), lv);
}

// Skill rows start at level 0, with no start offset, and a level outside the rows gives null.
const skill_level_row* global_config_t::get_skill_level_plus(unsigned id, int lv) const {
  const skill_level_rule* rule = get_skill_level_rule(id);
  if (!rule || lv < 0 || lv >= static_cast<int>(rule->rows.size())) return nullptr;
  return &rule->rows[static_cast<std::size_t>(lv)];
}

// Unlike the other row lookups, an index outside the rows, negative ones included, gives the last
// row. Null means there is no rule or it has no rows.
const soul_level_row* global_config_t::get_soul_level_plus(unsigned id, int i) const {
  const soul_level_rule* rule = get_soul_level_config(id);
  if (!rule || rule->count == 0) return nullptr;
  if (i < 0 || i >= rule->count) i = rule->count - 1;
  return &rule->rows[i];
}

// The exp of a soul row is a running total, and the level is the first row whose total is still
// above exp. With totals 100, 300 and 600, exp 250 gives level 1. Exp 900 gives level 2, the last
// row, and is itself cut to 600 for the caller. Without a rule the level is 0 and exp stays as it
// was.
int global_config_t::get_soul_level(unsigned id, int& exp) const {
  const soul_level_rule* rule = get_soul_level_config(id);
  if (!rule || rule->count == 0) return 0;
  for (int lv = 0; lv < rule->count; ++lv) {
    if (rule->rows[lv].exp > exp) return lv;
  }
  const int last = rule->count - 1;
  if (exp > rule->rows[last].exp) exp = rule->rows[last].exp;
  return last;
}

const role_level_row* global_config_t::get_role_level_plus(unsigned id, int lv) const {
  const role_level_rule* rule = get_role_level_rule(id);
  if (!rule || lv < 0 || lv >= static_cast<int>(rule->rows.size())) return nullptr;
  return &rule->rows[static_cast<std::size_t>(lv)];
}

// Here the exp of a row is the price of that one level, not a running total as for souls. With
// rows 100, 200 and 300, exp 350 pays 100 and then 200, leaving 50, so the level is 2 and `used`
// is 300. Without a rule both are 0.
int global_config_t::get_role_level(unsigned id, unsigned exp, unsigned* used) const {
  const role_level_rule* rule = get_role_level_rule(id);
  unsigned left = exp;
  int level = 0;
  if (rule) {
    const int rows = static_cast<int>(rule->rows.size());
    // The row bound is tested first, so rows[level] is never read past the end.
    while (level < rows && left >= static_cast<unsigned>(rule->rows[level].exp)) {
      left -= static_cast<unsigned>(rule->rows[level].exp);
      ++level;
    }
    // Passing every row reads as level 0; the experience still counts as used.
    if (level == rows) level = 0;
  }
  // `used` is optional; callers that need only the level may pass null.
  if (used) *used = exp - left;
  return level;
}
