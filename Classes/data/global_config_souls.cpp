// The odds of soul creation: twelve steps, each a list of souls with their odds.
#include <cstring>

#include "Classes/data/config_binding.h"
#include "Classes/data/global_config.h"

namespace {

// Fills a fixed array of soul creation steps, placed by their lv attribute, and hands out one step
// by number. While a step's items are read, each also receives the running sum of the odds up to
// and including its own. The step count is derived during the same pass.
const row_binding<soul_create_step> step_fields{
    bind<&soul_create_step::c>("c"),
    bind<&soul_create_step::m>("m"),
    bind<&soul_create_step::u>("u"),
};

const row_binding<soul_create_item> item_fields{
    bind<&soul_create_item::id>("id"),
    bind<&soul_create_item::r>("r"),
};

}  // namespace

void global_config_t::reset_soul_create_steps() {
  // Clearing by bytes requires soul_create_step to stay trivially copyable; a member such as
  // std::string would be corrupted.
  std::memset(soul_create_steps, 0, sizeof soul_create_steps);
  soul_create_step_count = 0;
  first_soul_step = 0;
}

bool global_config_t::load_rate_table(const char* name) {
  config_xml file;
  if (!open_table(name, file)) return false;
  soul_create_step_count = 0;
  first_soul_step = 0;
  for (const tinyxml2::XMLElement* e : children_from(child(file.root(), "soul"), "step")) {
    const int lv = attr_int(e, "lv");
    if (!file.row_in_range("soul step", lv, soul_create_step_capacity)) continue;
    soul_create_step& step = soul_create_steps[lv];
    step = soul_create_step{};
    step_fields.read(e, step);
    // This is the highest lv plus one, not the number of steps read: steps 0, 1 and 4 give 5, and
    // the gaps count as steps.
    if (lv + 1 > soul_create_step_count) soul_create_step_count = static_cast<unsigned short>(lv + 1);
    if (step.m != 0 && first_soul_step == 0) first_soul_step = lv;
    float odds = 0.0f;
    for (const tinyxml2::XMLElement* i : children_from(e, "item")) {
      if (!file.row_in_range("soul step item", step.count, soul_create_item_capacity)) break;
      soul_create_item& item = step.items[step.count++];
      item_fields.read(i, item);
      odds += item.r;
      // Odds of 0.25, 0.5 and 0.25 are stored as 0.25, 0.75 and 1.
      item.cumulative_r = odds;
    }
  }
  return true;
}

const soul_create_step* global_config_t::get_create_soul_config(int step) const {
  // A step outside the table falls back to step 0, so the result is never null.
  if (step < 0 || step >= soul_create_step_count) step = 0;
  return &soul_create_steps[step];
}
