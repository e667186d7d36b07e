// Recruitable generals and the open general positions.
#include "Classes/data/config_binding.h"
#include "Classes/data/global_config.h"

namespace {

// The costs are not bound here, since read_costs has to choose which of them take the slots.
const row_binding<general_role_config> general_fields{
    bind<&general_role_config::id>("id"),       bind<&general_role_config::role>("role"),
    bind<&general_role_config::exp>("exp"),     bind<&general_role_config::max_f>("max_f"),
    bind<&general_role_config::honor2>("honor2"),
    bind<&general_role_config::wl>("wl"),       bind<&general_role_config::zl>("zl"),
    bind<&general_role_config::cz>("cz"),       bind<&general_role_config::mj>("mj"),
    bind<&general_role_config::hp>("hp"),       bind<&general_role_config::pz>("pz"),
};

// At most two costs, in the order stamina, coin, money; a coin cost in the
// second slot leaves the money cost unread.
void read_costs(const tinyxml2::XMLElement* e, general_role_config& g) {
  // n is the next free slot, so costs that are not set leave no gap. With cost_tili 6, cost_coin 0
  // and cost_money 10, cost[0] is stamina 6 and cost[1] is money 10.
  int n = 0;
  const int stamina = attr_int(e, "cost_tili");
  if (stamina >= 1) g.cost[n++] = {general_cost_stamina, stamina, attr_int(e, "tl_f")};
  const int coin = attr_int(e, "cost_coin");
  if (coin > 0) g.cost[n++] = {general_cost_coin, coin, attr_int(e, "coin_f")};
  // Without this return, a general with all three costs would write a third entry behind the
  // second slot.
  if (n == 2) return;
  const int money = attr_int(e, "cost_money");
  if (money > 0) g.cost[n++] = {general_cost_money, money, attr_int(e, "money_f")};
}

}  // namespace

bool global_config_t::load_general_table(const char* name) {
  config_xml file;
  if (!open_table(name, file)) return false;
  const tinyxml2::XMLElement* general = child(file.root(), "general");
  // The three positions are replaced together; a file without the open element leaves them and
  // their count alone.
  if (const tinyxml2::XMLElement* open = child(general, "open")) {
    general_open_pos[0] = attr_int(open, "pos0");
    general_open_pos[1] = attr_int(open, "pos1");
    general_open_pos[2] = attr_int(open, "pos2");
    general_open_count = 3;
  }
  for (const tinyxml2::XMLElement* e : children_named(child(general, "role"), "item")) {
    general_role_config* g = first_row(generals_, attr_key(e, "id"));
    // Without a row the whole item is skipped, its costs included.
    if (!g) continue;
    general_fields.read(e, *g);
    read_costs(e, *g);
  }
  return true;
}

// The id is used directly as the key, without the level id map that the level rules go through.
const general_role_config* global_config_t::get_general_role_config(unsigned id) const {
  return find_row(generals_, id);
}
