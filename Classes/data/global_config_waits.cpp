// Waiting times, the daily-task settings and the per-map limits.
#include <climits>

#include "Classes/data/config_binding.h"
#include "Classes/data/global_config.h"

namespace {

const row_binding<daily_task_config> daily_task_fields{
    bind<&daily_task_config::type>("type"),
    bind<&daily_task_config::rate>("rate"),
    bind<&daily_task_config::cond>("cond"),
};

const row_binding<map_limit> limit_fields{
    bind<&map_limit::bit>("bit"),
    bind<&map_limit::id>("id"),
    bind<&map_limit::refresh>("refresh"),
    bind<&map_limit::guaji>("guaji"),
};

// `amount` values, zero unless an item sets value `i`.
void read_wait_list(const config_xml& file, const char* what, const tinyxml2::XMLElement* e,
                    wait_table_config& list) {
  // The old list goes before the amount is checked, so a refused amount leaves no stale waits
  // behind.
  list = wait_table_config{};
  const int amount = attr_int(e, "amount");
  if (!file.amount_in_range(what, amount)) return;
  // The count and the size of `values` must agree, because get_wait_second checks only the count
  // before it indexes.
  list.count = static_cast<unsigned short>(amount);
  list.values.assign(static_cast<std::size_t>(amount), 0);
  for (const tinyxml2::XMLElement* item : children_named(e, "item")) {
    const int i = attr_int(item, "i");
    // An amount of 3 with i=0 v=60 and i=2 v=300 gives 60, 0, 300. When an index is repeated, the
    // last item wins.
    if (file.row_in_range(what, i, amount)) list.values[static_cast<std::size_t>(i)] = attr_int(item, "v");
  }
}

}  // namespace

void global_config_t::reset_wait_lists() {
  for (wait_table_config& list : waits) list = wait_table_config{};
  // Only the count is cleared; expmin and expmax keep their values, which load_wait_table hands on
  // as fallbacks.
  daily_tasks.count = 0;
}

bool global_config_t::load_wait_table(const char* name) {
  config_xml file;
  if (!open_table(name, file)) return false;
  const tinyxml2::XMLElement* interval = child(file.root(), "interval");
  // A list whose element is absent keeps its earlier contents, so reset_wait_lists has to come
  // first if nothing old may survive.
  if (const tinyxml2::XMLElement* e = child(interval, "yaoqianshu")) read_wait_list(file, "yaoqianshu", e, waits[0]);
  if (const tinyxml2::XMLElement* e = child(interval, "register")) read_wait_list(file, "register", e, waits[1]);
  if (const tinyxml2::XMLElement* e = child(interval, "pvp_e")) {
    // This list has a single value taken from the element's own `v`, so it skips read_wait_list
    // and gets a count of 1 directly.
    waits[2].count = 1;
    waits[2].values.assign(1, attr_int(e, "v"));
  }
  const tinyxml2::XMLElement* daily = child(file.root(), "dailytask");
  daily_tasks.expmin = attr_float(daily, "expmin", daily_tasks.expmin);
  daily_tasks.expmax = attr_float(daily, "expmax", daily_tasks.expmax);
  read_rows(file, "daily task", children_named(daily, "item"), daily_task_fields, daily_tasks.tasks,
            daily_tasks.count);
  return true;
}

int global_config_t::get_wait_second(int list, int i) const {
  // INT_MAX stands for a wait that isn't configured, so a caller that adds it to a time must test
  // for it first or the sum overflows.
  if (list < 0 || list >= wait_list_count) return INT_MAX;
  const wait_table_config& w = waits[list];
  // List 2 ignores the index: index 7 reads the same value as index 0, or gives INT_MAX when
  // nothing was loaded.
  if (list == 2) i = 0;
  if (i < 0 || i >= w.count) return INT_MAX;
  return w.values[static_cast<std::size_t>(i)];
}

bool global_config_t::load_limit_table(const char* name) {
  config_xml file;
  if (!open_table(name, file)) return false;
  // The `id` attribute is the key, the same one get_map_limit searches by.
  read_rows_by_key(child(file.root(), "map"), "item", "id", limit_fields, map_limits_);
  return true;
}

const map_limit* global_config_t::get_map_limit(unsigned id) const { return find_row(map_limits_, id); }
