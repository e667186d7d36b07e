#pragma once
// Declarative rows: a table states, once, which attribute fills which member of
// its record, and the binding reads an element into the record.
//
//   static const row_binding<skill_base_item> skill_row{
//       bind<&skill_base_item::id>("id"),
//       bind<&skill_base_item::cd>("cd"),              // float member: read as a float
//       bind<&vip_item::tl>("tl", 200),                // absent: 200
//       bind<&talk_line::talker>("talker", 0, int_rule::decimal),
//   };
//   skill_row.read(element, record);
//
// The member's type says how its attribute is read: integers of any width by
// the "%i" rule (or as decimal), then cut to the member's width; floats as
// floats; char arrays as texts cut to fit (at a character boundary);
// std::string as a whole text. An absent attribute gives the field's absent
// value (numbers) or the empty text.
#include <tinyxml2.h>

#include <cassert>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "Classes/data/config_reader.h"

enum class int_rule { percent_i, decimal };

template <class Row>
struct row_field {
  const char* name;
  // Sets the member from the attribute's text; null text: the attribute is absent.
  void (*assign)(Row& row, const char* text, const row_field& field);
  double absent;
  int_rule rule;
};

namespace config_binding_detail {

template <class T>
struct member_pointer;
template <class C, class V>
struct member_pointer<V C::*> {
  using owner = C;
  using value = V;
};

template <auto Member>
using owner_t = typename member_pointer<decltype(Member)>::owner;

template <auto Member>
void assign(owner_t<Member>& row, const char* text, const row_field<owner_t<Member>>& field) {
  auto& m = row.*Member;
  using V = std::remove_reference_t<decltype(m)>;
  if constexpr (std::is_array_v<V>) {
    static_assert(std::is_same_v<std::remove_extent_t<V>, char>, "text members are char arrays");
    copy_text(m, text);
  } else if constexpr (std::is_same_v<V, std::string>) {
    m = text ? text : "";
  } else if constexpr (std::is_floating_point_v<V>) {
    m = text ? static_cast<V>(config_float(text)) : static_cast<V>(field.absent);
  } else {
    static_assert(std::is_integral_v<V>, "bound members are integers, floats or texts");
    int v = static_cast<int>(field.absent);
    if (text) v = field.rule == int_rule::decimal ? config_decimal(text) : config_int(text);
    m = static_cast<V>(v);
  }
}

}  // namespace config_binding_detail

// One attribute of a row: bind<&record::member>("attribute", absent value, rule).
template <auto Member>
row_field<config_binding_detail::owner_t<Member>> bind(const char* name, double absent = 0,
                                                         int_rule rule = int_rule::percent_i) {
  return {name, &config_binding_detail::assign<Member>, absent, rule};
}

template <class Row>
class row_binding {
 public:
  static constexpr std::size_t max_fields = 64;

  row_binding(std::initializer_list<row_field<Row>> fields) : fields_(fields) {
    assert(fields_.size() <= max_fields);
  }

  // Every bound member: from its attribute when present, else its absent value.
  void read(const tinyxml2::XMLElement* e, Row& row) const { read_i(e, row, true); }
  // Only the members whose attribute is present; the others keep their values.
  void read_present(const tinyxml2::XMLElement* e, Row& row) const { read_i(e, row, false); }

 private:
  // One pass over the element's attributes. Files list attributes in about the
  // order of the binding, so the search starts after the last match.
  void read_i(const tinyxml2::XMLElement* e, Row& row, bool absent_too) const {
    const std::size_t n = fields_.size();
    std::uint64_t seen = 0;
    std::size_t hint = 0;
    for (const tinyxml2::XMLAttribute* a = e ? e->FirstAttribute() : nullptr; a; a = a->Next()) {
      const char* name = a->Name();
      for (std::size_t k = 0; k < n; ++k) {
        std::size_t j = hint + k;
        if (j >= n) j -= n;
        if (std::strcmp(fields_[j].name, name) == 0) {
          fields_[j].assign(row, a->Value(), fields_[j]);
          seen |= std::uint64_t{1} << j;
          hint = j + 1;
          break;
        }
      }
    }
    if (!absent_too) return;
    for (std::size_t j = 0; j < n; ++j) {
      if (!(seen & (std::uint64_t{1} << j))) fields_[j].assign(row, nullptr, fields_[j]);
    }
  }

  std::vector<row_field<Row>> fields_;
};

// A new zeroed row under `key`; null when the key came earlier, because a
// repeated key keeps the first row.
template <class Row>
Row* first_row(std::map<unsigned, Row>& rows, unsigned key) {
  auto [slot, fresh] = rows.try_emplace(key);
  return fresh ? &slot->second : nullptr;
}

// Reads the `name` children of `parent` into `rows`, keyed by their `key`
// attribute (unsigned); a repeated key keeps the first row.
template <class Row>
void read_rows_by_key(const tinyxml2::XMLElement* parent, const char* name, const char* key,
                      const row_binding<Row>& binding, std::map<unsigned, Row>& rows) {
  for (const tinyxml2::XMLElement* e : children_named(parent, name)) {
    if (Row* row = first_row(rows, attr_key(e, key))) binding.read(e, *row);
  }
}

// Reads the `name` children of `parent` into rows[their `index` attribute];
// an index outside the rows is rejected and logged (`what` names the row).
template <class Row>
void read_rows_by_index(const config_xml& file, const char* what, const tinyxml2::XMLElement* parent,
                        const char* name, const char* index, const row_binding<Row>& binding,
                        std::vector<Row>& rows) {
  for (const tinyxml2::XMLElement* e : children_named(parent, name)) {
    const int i = attr_int(e, index);
    if (file.row_in_range(what, i, static_cast<int>(rows.size()))) binding.read(e, rows[static_cast<std::size_t>(i)]);
  }
}

// A zeroed row appended to a table of fixed capacity with its count; null when
// the table is full: the row does not fit, so it is rejected and logged.
template <class Row, std::size_t N, class Count>
Row* append_row(const config_xml& file, const char* what, Row (&rows)[N], Count& count) {
  if (!file.row_in_range(what, static_cast<int>(count), static_cast<int>(N))) return nullptr;
  rows[count] = Row{};
  return &rows[count++];
}

// Refills a table of fixed capacity from `elements` in file order; the rows
// beyond its capacity are rejected and logged.
template <class Row, std::size_t N, class Count>
void read_rows(const config_xml& file, const char* what, xml_elements elements, const row_binding<Row>& binding,
               Row (&rows)[N], Count& count) {
  count = 0;
  for (const tinyxml2::XMLElement* e : elements) {
    Row* row = append_row(file, what, rows, count);
    if (!row) break;
    binding.read(e, *row);
  }
}

// Refills a list from `elements` in file order.
template <class Row>
void read_list(xml_elements elements, const row_binding<Row>& binding, std::vector<Row>& rows) {
  rows.clear();
  for (const tinyxml2::XMLElement* e : elements) binding.read(e, rows.emplace_back());
}

// The row of a key, or null.
template <class Row>
const Row* find_row(const std::map<unsigned, Row>& rows, unsigned key) {
  auto it = rows.find(key);
  return it == rows.end() ? nullptr : &it->second;
}
