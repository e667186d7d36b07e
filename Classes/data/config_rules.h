#pragma once
// Two shapes of level rule that several tables share. A rule is a `rule`
// element with an `id` (a repeated id keeps the first rule) and `item` rows
// placed by their `lv`; a row outside its rule is rejected and logged.
#include <map>

#include "Classes/data/config_binding.h"

// Rules of `amount` rows (the rule's attribute): Rule has `int amount` and a
// std::vector<Row> `rows`. An amount no table can hold rejects the rule.
template <class Rule, class Row>
void read_amount_rules(const config_xml& file, const char* what, const tinyxml2::XMLElement* section,
                       const row_binding<Row>& fields, std::map<unsigned, Rule>& rules) {
  for (const tinyxml2::XMLElement* e : children_named(section, "rule")) {
    const int amount = attr_int(e, "amount");
    if (!file.amount_in_range(what, amount)) continue;
    Rule* rule = first_row(rules, attr_key(e, "id"));
    if (!rule) continue;
    rule->amount = amount;
    rule->rows.assign(static_cast<std::size_t>(amount), Row{});
    read_rows_by_index(file, what, e, "item", "lv", fields, rule->rows);
  }
}

// Rules of a fixed capacity whose row count is the highest `lv` + 1: Rule has
// `unsigned short count` and an array `rows`.
template <class Rule, class Row>
void read_counted_rules(const config_xml& file, const char* what, const tinyxml2::XMLElement* section,
                        const row_binding<Row>& fields, std::map<unsigned, Rule>& rules) {
  constexpr int capacity = static_cast<int>(sizeof(Rule::rows) / sizeof(Rule::rows[0]));
  for (const tinyxml2::XMLElement* e : children_named(section, "rule")) {
    Rule* rule = first_row(rules, attr_key(e, "id"));
    if (!rule) continue;
    for (const tinyxml2::XMLElement* item : children_named(e, "item")) {
      const int lv = attr_int(item, "lv");
      if (!file.row_in_range(what, lv, capacity)) continue;
      fields.read(item, rule->rows[lv]);
      if (lv + 1 > rule->count) rule->count = static_cast<unsigned short>(lv + 1);
    }
  }
}
