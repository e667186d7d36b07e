/*
 * Checks the totem table: pairs looked up by src, and level rows that carry a running total of
 * their counts. The load sizes both lists from their amount attributes and fills them by index,
 * after which the lookups by index and by count read the same rows. Further tests cover totals
 * beyond the range of an int and a file that has levels but no rules.
 */
#include <gtest/gtest.h>

#include "Classes/data/global_config.h"
#include "tests/Classes/data/config_tree_fixture.h"

namespace {

TEST(GlobalConfigTotem, PairsAndLevels) {
  config_tree tree;
  tree.put_package("etc/totem_table.xml",
                   "<root><totem>"
                   "<rules amount='3'><item src='0' totem='15001'/><item src='2' totem='15003'/>"
                   "  <item src='3' totem='-1'/></rules>"
                   "<levels amount='4'><item level='0' count='3' coin='100'/><item level='1' count='2'/>"
                   "  <item level='3' count='5' q='2'/><item level='4' count='100'/></levels>"
                   "</totem></root>");
  global_config_t config;
  ASSERT_TRUE(config.load_totem_table("totem_table.xml"));
  EXPECT_EQ(config.get_totem_pair(0)->totem, 15001);
  // No item has src 1, but amount='3' makes places 0 to 2, so the pair exists with totem 0 instead
  // of being null.
  EXPECT_EQ(config.get_totem_pair(1)->totem, 0);
  EXPECT_EQ(config.get_totem_pair(2)->totem, 15003);
  EXPECT_EQ(config.get_totem_pair(3), nullptr) << "src 3 of 3 pairs is ignored";
  EXPECT_EQ(config.get_totem_pair(-1), nullptr);

  // Counts 3, 2, 0, 5 give cumulative counts 3, 5, 5, 10.
  const int cumulative[] = {3, 5, 5, 10};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(config.get_totem_level_config(0, i)->cumulative_count, cumulative[i]) << i;
  EXPECT_EQ(config.get_totem_level_config(7, 4), nullptr);
  struct Case {
    int n, level;  // -1: none
  } cases[] = {{0, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 3}, {9, 3}, {10, -1}};
  // The lookup gives the first level whose cumulative count is greater than n. With totals 3, 5,
  // 5, 10, n = 3 is past level 0 and gives level 1, while n = 5 skips levels 1 and 2 and gives
  // level 3. Level 2 adds nothing and so can't be found, and n = 10 is past the last total.
  for (const Case& c : cases) {
    const totem_level_row* row = config.get_totem_level_config_by_keshu(0, c.n);
    EXPECT_EQ(row ? row->level : -1, c.level) << c.n;
  }

  config.clear_all_i();
  EXPECT_EQ(config.get_totem_pair(0), nullptr);
  EXPECT_EQ(config.get_totem_level_config(0, 0), nullptr);
}

// Counts near the limits of an int: the running total is kept wide and each
// stored total stops at the limits instead of wrapping round.
TEST(GlobalConfigTotem, CumulativeCountsStopAtTheIntLimits) {
  config_tree tree;
  tree.put_package("etc/totem_table.xml",
                   "<root><totem><rules amount='1'><item src='0' totem='1'/></rules>"
                   "<levels amount='4'><item level='0' count='2000000000'/><item level='1' count='2000000000'/>"
                   "  <item level='2' count='-2147483648'/><item level='3' count='-2147483648'/></levels>"
                   "</totem></root>");
  global_config_t config;
  ASSERT_TRUE(config.load_totem_table("totem_table.xml"));
  // The wide total runs 2000000000, 4000000000, 1852516352, -294967296, and only the second is cut
  // to 2147483647 when stored. Had the cut value been carried on, the third total would be -1.
  const int cumulative[] = {2000000000, 2147483647, 1852516352, -294967296};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(config.get_totem_level_config(0, i)->cumulative_count, cumulative[i]) << i;
}

TEST(GlobalConfigTotem, LevelsAreReadOnlyWithRules) {
  config_tree tree;
  tree.put_package("etc/totem_table.xml", "<root><totem><levels amount='2'><item level='0' count='1'/></levels></totem></root>");
  global_config_t config;
  // Missing rules do not make the load fail; the levels are just not read, so level 0 has no row.
  ASSERT_TRUE(config.load_totem_table("totem_table.xml"));
  EXPECT_EQ(config.get_totem_level_config(0, 0), nullptr);
}

}  // namespace
