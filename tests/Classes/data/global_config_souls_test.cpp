/*
 * Checks the soul creation steps, which are stored by their lv and hold items whose odds are
 * summed as they are read. One load covers gaps between levels, levels out of range, too many
 * items, and elements with unexpected names; a final clear_all_i must zero the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/data/global_config.h"
#include "tests/Classes/data/config_tree_fixture.h"

namespace {

TEST(GlobalConfigSouls, StepsWithCumulativeOdds) {
  config_tree tree;
  std::string many;  // 33 items: the 33rd does not fit a step
  // The ids run from 15001 to 15033.
  for (int i = 0; i < 33; ++i) many += "<item id='" + std::to_string(15001 + i) + "' r='0.03'/>";
  tree.put_package("etc/rate_table.xml",
                   "<root><soul>"
                   "<step lv='0' c='100' m='0' u='1'><item id='15001' r='0.5'/><item id='15002' r='0.25'/>"
                   "  <extra id='15003' r='0.25'/></step>"
                   "<step lv='3' c='400' m='30'>" + many + "</step>"
                   "<other lv='2' m='20'/>"
                   "<step lv='12' m='1'/><step lv='-1' m='1'/>"
                   "</soul></root>");
  global_config_t config;
  ASSERT_TRUE(config.load_rate_table("rate_table.xml"));
  EXPECT_EQ(config.soul_create_step_count, 4) << "the highest lv + 1; lv 12 and -1 are rejected";
  // Step 2 also has a non-zero m and a lower lv, but its row comes after that of lv 3.
  EXPECT_EQ(config.first_soul_step, 3) << "the first step with a non-zero m, in file order";

  const soul_create_step* step = config.get_create_soul_config(0);
  ASSERT_EQ(step->count, 3) << "every sibling after the first item counts";
  const float odds[] = {0.5f, 0.75f, 1.0f};
  // The odds add up along the step: 0.5, then 0.5 + 0.25 = 0.75, then 1.0, the last from the
  // element named extra.
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(step->items[i].cumulative_r, odds[i]) << i;
  EXPECT_EQ(step->items[2].id, 15003);
  EXPECT_EQ(config.get_create_soul_config(3)->count, soul_create_item_capacity);
  // This step comes from the element named other, so rows are not matched by name either; lv 1 has
  // no row and stays zero.
  EXPECT_EQ(config.get_create_soul_config(2)->m, 20);
  EXPECT_EQ(config.get_create_soul_config(1)->c, 0);
  EXPECT_EQ(config.get_create_soul_config(20), config.get_create_soul_config(0)) << "past the steps: step 0";
  EXPECT_EQ(config.get_create_soul_config(-1), config.get_create_soul_config(0));

  config.clear_all_i();
  EXPECT_EQ(config.soul_create_step_count, 0);
  EXPECT_EQ(config.soul_create_steps[3].count, 0) << "a reload zeroes the steps";
}

}  // namespace
