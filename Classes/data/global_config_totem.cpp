// Totem rules: which totem each source gives, and the totem levels.
#include "Classes/data/config_binding.h"
#include "Classes/data/global_config.h"

namespace {

// Reads totem pairs and totem levels from XML into two vectors and serves their rows by position
// or by a running count. Rows are placed by index, so each vector gets its full size from an
// amount attribute before any row is read. Once the levels are in, each row receives the sum of
// the counts up to and including its own.
const row_binding<totem_pair> pair_fields{
    bind<&totem_pair::src>("src"),
    bind<&totem_pair::totem>("totem"),
};

const row_binding<totem_level_row> level_fields{
    bind<&totem_level_row::level>("level"), bind<&totem_level_row::plus>("plus"),
    bind<&totem_level_row::one>("one"),     bind<&totem_level_row::count>("count"),
    bind<&totem_level_row::q>("q"),         bind<&totem_level_row::ql>("ql"),
    bind<&totem_level_row::coin>("coin"),
};

}  // namespace

bool global_config_t::load_totem_table(const char* name) {
  config_xml file;
  if (!open_table(name, file)) return false;
  const tinyxml2::XMLElement* totem = child(file.root(), "totem");
  const tinyxml2::XMLElement* rules = child(totem, "rules");
  // Without a rules element nothing is stored, the levels included, and the load still reports
  // success.
  if (!rules) return true;
  const int pairs = attr_int(rules, "amount");
  if (file.amount_in_range("totem rules", pairs)) {
    totem_.pairs.assign(static_cast<std::size_t>(pairs), totem_pair{});
    read_rows_by_index(file, "totem pair", rules, "item", "src", pair_fields, totem_.pairs);
  }
  const tinyxml2::XMLElement* levels = child(totem, "levels");
  const int rows = attr_int(levels, "amount");
  if (levels && file.amount_in_range("totem levels", rows)) {
    totem_.levels.assign(static_cast<std::size_t>(rows), totem_level_row{});
    read_rows_by_index(file, "totem level", levels, "item", "level", level_fields, totem_.levels);
    // Summed wide and clamped: large counts must not wrap the running total.
    long long sum = 0;
    for (totem_level_row& row : totem_.levels) row.cumulative_count = clamp_to_int(sum += row.count);
  }
  return true;
}

const totem_pair* global_config_t::get_totem_pair(int i) const {
  if (i < 0 || i >= static_cast<int>(totem_.pairs.size())) return nullptr;
  return &totem_.pairs[static_cast<std::size_t>(i)];
}

const totem_level_row* global_config_t::get_totem_level_config(int, int i) const {
  if (i < 0 || i >= static_cast<int>(totem_.levels.size())) return nullptr;
  return &totem_.levels[static_cast<std::size_t>(i)];
}

const totem_level_row* global_config_t::get_totem_level_config_by_keshu(int, int n) const {
  for (const totem_level_row& row : totem_.levels) {
    // The comparison is strict: counts of 10, 20 and 30 give totals of 10, 30 and 60, so n = 9
    // finds the first row, n = 10 the second, and n = 60 none.
    if (row.cumulative_count > n) return &row;
  }
  return nullptr;
}
