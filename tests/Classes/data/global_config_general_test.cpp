/*
 * Loads one general_table.xml and checks how up to three costs of a role are packed into two
 * slots, along with the open positions, the lookup by id and clearing. Costs are taken in the
 * order stamina, coin, money, and each one above 0 fills the next free slot until both are full.
 */
#include <gtest/gtest.h>

#include "Classes/data/global_config.h"
#include "tests/Classes/data/config_tree_fixture.h"

namespace {

TEST(GlobalConfigGeneral, CostSlots) {
  config_tree tree;
  tree.put_package("etc/general_table.xml",
                   "<root><general><open pos0='15' pos1='30' pos2='45'/><role>"
                   "<item id='1' role='14011' cost_tili='5' tl_f='2' cost_coin='100' coin_f='3' cost_money='20' money_f='4'/>"
                   "<item id='2' role='14012' cost_money='20' money_f='4'/>"
                   "<item id='3' cost_tili='5' tl_f='2' cost_money='20' money_f='4'/>"
                   "<item id='4' cost_coin='100' coin_f='3' cost_money='20' money_f='4'/>"
                   "<item id='5' cost_tili='0' cost_coin='-1' cost_money='0'/>"
                   "<item id='6' cost_tili='1' wl='30' pz='2'/>"
                   "<item id='1' role='99'/>"
                   "</role></general></root>");
  global_config_t config;
  ASSERT_TRUE(config.load_general_table("general_table.xml"));
  EXPECT_EQ(config.general_open_count, 3);
  EXPECT_EQ(config.general_open_pos[2], 45);

  const int stamina = general_cost_stamina, coin = general_cost_coin, money = general_cost_money;
  // Record 4 has no stamina cost, so coin moves up to the first slot and money takes the second.
  // Record 5 has only costs of 0 and -1, which fill no slot. Record 6 gives no tl_f, so its factor
  // is 0.
  struct Case {
    unsigned id;
    general_cost_slot first, second;
  } cases[] = {
      {1, {stamina, 5, 2}, {coin, 100, 3}},  // the money cost is not read
      {2, {money, 20, 4}, {0, 0, 0}},
      {3, {stamina, 5, 2}, {money, 20, 4}},
      {4, {coin, 100, 3}, {money, 20, 4}},
      {5, {0, 0, 0}, {0, 0, 0}},
      {6, {stamina, 1, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const general_role_config* g = config.get_general_role_config(c.id);
    // This has to be an assert, because the lines below dereference g.
    ASSERT_NE(g, nullptr) << c.id;
    for (int s = 0; s < 2; ++s) {
      const general_cost_slot& want = s == 0 ? c.first : c.second;
      EXPECT_EQ(g->cost[s].type, want.type) << c.id << " slot " << s;
      EXPECT_EQ(g->cost[s].amount, want.amount) << c.id << " slot " << s;
      EXPECT_EQ(g->cost[s].factor, want.factor) << c.id << " slot " << s;
    }
  }
  EXPECT_EQ(config.get_general_role_config(1)->role, 14011) << "the first record of an id wins";
  EXPECT_EQ(config.get_general_role_config(6)->pz, 2);
  EXPECT_EQ(config.get_general_role_config(7), nullptr);

  // The records can no longer be found by id after this call; the pointers taken in the loop are
  // out of use by then.
  config.clear_all_i();
  EXPECT_EQ(config.general_open_count, 0);
  EXPECT_EQ(config.get_general_role_config(1), nullptr);
}

}  // namespace
