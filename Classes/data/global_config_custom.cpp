// The custom table: price lists, the feature switches (menu commands opened by
// an unlock bit or a player level), the stage-battle reward steps, the system
// values and the agent server texts.
#include <cstring>

#include "Classes/data/config_binding.h"
#include "Classes/data/global_config.h"
#include "engine_ext/client_settings.h"

namespace {

// The elements of the price lists, by list number.
const char* const price_list_names[price_list_count] = {
    "jbp", "wjk", "pve_buy", "pve_clean", "totem", "jinyin_buy", "guaji_clean",
};

// The file writes the steps in order and get_money_cost takes the first match, so `to` has to rise
// from step to step.
const row_binding<price_step> price_fields{
    bind<&price_step::to>("to"),
    bind<&price_step::v>("v"),
};

const row_binding<open_bit> open_bit_fields{
    bind<&open_bit::cmd>("cmd"), bind<&open_bit::s>("s"),   bind<&open_bit::lv>("lv"),
    bind<&open_bit::p>("p"),     bind<&open_bit::iv>("iv"),
};

const row_binding<open_level> open_level_fields{
    bind<&open_level::cmd>("cmd"),
    bind<&open_level::lv>("lv"),
    bind<&open_level::s>("s"),
    bind<&open_level::iv>("iv"),
};

const row_binding<pve_reward_step> pve_fields{
    bind<&pve_reward_step::to>("to"),         bind<&pve_reward_step::coin>("coin"),
    bind<&pve_reward_step::offset>("offset"), bind<&pve_reward_step::winh>("winh"),
    bind<&pve_reward_step::losth>("losth"),
};

const row_binding<custom_system> system_level_fields{
    bind<&custom_system::slot>("slot"),   bind<&custom_system::totem>("totem"),
    bind<&custom_system::kuang>("kuang"), bind<&custom_system::chat>("chat"),
    bind<&custom_system::quick_compose>("quick_compose"),
    bind<&custom_system::endless>("endless"),
};

const row_binding<one_three> one_three_fields{
    bind<&one_three::id>("id"),
    bind<&one_three::sub>("sub"),
    bind<&one_three::mode>("mode"),
};

// A debug switch keeps its value only when it is the lock value.
int locked_switch(const tinyxml2::XMLElement* e, const char* name) {
  // When debug_lock() is 0, which is also its default, the result is 0 whatever the attribute
  // says.
  const int v = attr_int(e, name);
  return v == global_config_t::debug_lock() ? v : 0;
}

// Zero counts as "not set", so a file cannot set one of these floats to 0; it gets the fallback
// instead.
float switch_float(const tinyxml2::XMLElement* e, const char* name, float fallback) {
  const float v = attr_float(e, name);
  return v == 0.0f ? fallback : v;
}

void read_system(const tinyxml2::XMLElement* e, custom_system& s) {
  // Cleared first so that a system element without a level child leaves zeros, not the values of
  // an earlier file.
  s.slot = s.totem = s.kuang = s.chat = s.quick_compose = s.endless = 0;
  s.movefile.clear();
  s.spf.clear();
  if (const tinyxml2::XMLElement* level = child(e, "level")) system_level_fields.read(level, s);
  for (const tinyxml2::XMLElement* item : children_named(child(e, "movefile"), "item")) {
    // Items without a file attribute are skipped, because a string cannot be built from a null
    // pointer.
    if (const char* f = item->Attribute("file")) s.movefile.emplace_back(f);
  }
  // The chat length changes only when the len element is there. The debug switches, the floats and
  // funf depend on the bit element in the same way.
  if (const tinyxml2::XMLElement* len = child(e, "len")) s.chatlen = attr_int(len, "chatlen");
  if (const tinyxml2::XMLElement* bit = child(e, "bit")) {
    s.debug0 = locked_switch(bit, "debug0");
    s.debug1 = locked_switch(bit, "debug1");
    s.m = switch_float(bit, "m", system_default_m);
    s.y = switch_float(bit, "y", system_default_y);
    s.w = switch_float(bit, "w", system_default_w);
    s.funf = attr_int(bit, "funf");
  }
  read_list(children_named(child(e, "spf"), "item"), one_three_fields, s.spf);
}

}  // namespace

// The lock comes from the client settings, not from the table, so a table alone cannot turn on
// debug0 or debug1.
int global_config_t::debug_lock() { return static_cast<int>(client_settings::instance().number("debug_lock", 0)); }

// The lists go; the chat length and the floats keep their values.
void global_config_t::reset_custom_table() {
  // The zeroed counts are what empty the price lists, as get_money_cost looks no further than
  // count.
  std::memset(prices, 0, sizeof prices);
  open_bits.clear();
  open_levels.clear();
  pve_reward_count = 0;
  // The rows are wiped as well as the count, because get_pve_battle_reward hands out row 0 even
  // when the count is 0.
  std::memset(pve_rewards, 0, sizeof pve_rewards);
  custom.slot = custom.totem = custom.kuang = custom.chat = custom.quick_compose = custom.endless = 0;
  custom.movefile.clear();
  custom.debug0 = custom.debug1 = custom.funf = 0;
  custom.spf.clear();
  agent = agent_server{};
}

// Gives false only when open_table fails. A section that the file lacks is passed over, so its
// values stay as they were before the call.
bool global_config_t::load_custom_table(const char* name) {
  config_xml file;
  if (!open_table(name, file)) return false;
  const tinyxml2::XMLElement* root = file.root();

  const tinyxml2::XMLElement* price = child(root, "price");
  // The list number indexes both the names and `prices`, so a new list needs its name at the same
  // position as its number. A list without an element keeps its steps.
  for (int list = 0; list < price_list_count; ++list) {
    const tinyxml2::XMLElement* e = child(price, price_list_names[list]);
    if (e) read_rows(file, price_list_names[list], children_named(e, "item"), price_fields, prices[list].steps,
                     prices[list].count);
  }

  if (const tinyxml2::XMLElement* function = child(root, "function")) {
    read_list(children_named(child(function, "bit"), "item"), open_bit_fields, open_bits);
    read_list(children_named(child(function, "level"), "item"), open_level_fields, open_levels);
  }

  if (const tinyxml2::XMLElement* pve = child(child(root, "reward"), "pve")) {
    read_rows(file, "pve reward step", children_named(pve, "item"), pve_fields, pve_rewards, pve_reward_count);
  }

  if (const tinyxml2::XMLElement* e = child(root, "system")) read_system(e, custom);

  if (const tinyxml2::XMLElement* server = child(child(root, "agent"), "server")) {
    copy_text(agent.auth, server->Attribute("auth"));
    copy_text(agent.pay, server->Attribute("pay"));
  }
  return true;
}

// The cost of step n is the `v` of the first step whose `to` is greater than n, so `to` itself is
// outside the step. With steps {to 3, v 10} and {to 6, v 20}, n = 2 costs 10, n = 3 costs 20, and
// n = 6 finds nothing. An unknown list number gives -1.
int global_config_t::get_money_cost(int list, int n) const {
  if (list < 0 || list >= price_list_count) return -1;
  const price_list& p = prices[list];
  for (int i = 0; i < p.count; ++i) {
    if (p.steps[i].to > n) return p.steps[i].v;
  }
  // Past the last step, or with an empty list, price_pve_clean reads as cost 0; the other lists
  // give -1, which callers must not take for a price.
  return list == price_pve_clean ? 0 : -1;
}

// Picks the row as get_money_cost does, with `to` exclusive. When no row matches, the first one is
// returned, so the result is never null.
const pve_reward_step* global_config_t::get_pve_battle_reward(int n) const {
  for (int i = 0; i < pve_reward_count; ++i) {
    if (pve_rewards[i].to > n) return &pve_rewards[i];
  }
  return &pve_rewards[0];
}

// Changes the loaded open_levels in place, so it has to run after both the zone data and the
// custom table are in, and again after a reload has refilled the list.
void global_config_t::close_zone_commands() {
  if (zone.open != 0) return;
  for (open_level& entry : open_levels) {
    if (entry.cmd == zone_closed_command) entry.lv = zone_closed_level;
  }
}
