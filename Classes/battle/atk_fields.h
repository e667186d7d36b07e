#pragma once
// The attributes of the attack configuration's records, stated once: the
// loader reads them through these lists and the writer writes them back
// through the same lists. A missing attribute leaves the record's default.
#include <tinyxml2.h>

#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include "Classes/battle/CCRole.h"
#include "Classes/data/config_binding.h"
#include "Classes/data/config_reader.h"

template <class Record>
struct atk_field {
  const char* name;
  void (*read)(const tinyxml2::XMLElement* e, const char* name, Record& r);
  void (*write)(std::string& out, const char* name, const Record& r);
};

namespace atk_fields_detail {

// The record and the member type of a member pointer, as the table bindings name them.
template <auto Member>
using owner_t = config_binding_detail::owner_t<Member>;
template <auto Member>
using value_t = typename config_binding_detail::member_pointer<decltype(Member)>::value;

template <auto Member>
void read(const tinyxml2::XMLElement* e, const char* name, owner_t<Member>& r) {
  using V = value_t<Member>;
  if constexpr (std::is_floating_point_v<V>) {
    r.*Member = attr_float(e, name, r.*Member);
  } else {
    r.*Member = attr_int(e, name, r.*Member);
  }
}

// Floats with three decimals, integers as they are.
template <auto Member>
void write(std::string& out, const char* name, const owner_t<Member>& r) {
  using V = value_t<Member>;
  char text[64];
  if constexpr (std::is_floating_point_v<V>) {
    std::snprintf(text, sizeof text, " %s=\"%0.3f\"", name, static_cast<double>(r.*Member));
  } else {
    std::snprintf(text, sizeof text, " %s=\"%d\"", name, static_cast<int>(r.*Member));
  }
  out += text;
}

}  // namespace atk_fields_detail

template <auto Member>
atk_field<atk_fields_detail::owner_t<Member>> field(const char* name) {
  return {name, &atk_fields_detail::read<Member>, &atk_fields_detail::write<Member>};
}

template <class Record>
using atk_fields = std::vector<atk_field<Record>>;

template <class Record, class Base>
void read_fields(const tinyxml2::XMLElement* e, const atk_fields<Base>& fields, Record& r) {
  for (const atk_field<Base>& f : fields) f.read(e, f.name, r);
}

template <class Record, class Base>
std::string write_fields(const atk_fields<Base>& fields, const Record& r) {
  std::string out;
  for (const atk_field<Base>& f : fields) f.write(out, f.name, r);
  return out;
}

// The record lists; the general entry's child elements each have their own.
extern const atk_fields<atk_rt> rt_fields;
extern const atk_fields<atk_one> one_fields;
extern const atk_fields<move_c> move_fields;
extern const atk_fields<bullet2_c> bullet_fields;
extern const atk_fields<atk_c> atk_attr_fields;
extern const atk_fields<control_limit_c> limit_fields;
extern const atk_fields<general_atk> general_fields;
extern const atk_fields<general_atk> general_move_fields;
extern const atk_fields<general_atk> general_offset_fields;

// Numbered attributes ("d0" to "d4", "skill0" to "skill4", "f0" to "f3").
template <class T, std::size_t N>
void read_indexed(const tinyxml2::XMLElement* e, const char* format, T (&values)[N]) {
  char name[16];
  for (std::size_t i = 0; i < N; ++i) {
    std::snprintf(name, sizeof name, format, static_cast<int>(i));
    if constexpr (std::is_floating_point_v<T>) {
      values[i] = attr_float(e, name, values[i]);
    } else {
      values[i] = attr_int(e, name, values[i]);
    }
  }
}

template <class T, std::size_t N>
void write_indexed(std::string& out, const char* format, const T (&values)[N]) {
  char name[16], text[64];
  for (std::size_t i = 0; i < N; ++i) {
    std::snprintf(name, sizeof name, format, static_cast<int>(i));
    if constexpr (std::is_floating_point_v<T>) {
      std::snprintf(text, sizeof text, " %s=\"%0.3f\"", name, static_cast<double>(values[i]));
    } else {
      std::snprintf(text, sizeof text, " %s=\"%d\"", name, static_cast<int>(values[i]));
    }
    out += text;
  }
}
