/*
 * Checks how reward_table.xml fills the reward categories and which of them outlast a reload. The
 * helper rows generates economy elements in the wanted numbers, so a test can go just past a
 * limit. The first test looks at the limits within one load, the second loads a full file and then
 * one that has a single category.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/data/global_config.h"
#include "tests/Classes/data/config_tree_fixture.h"

namespace {

// Rows and items are numbered so that a test can tell which one it reads: row i has desc 46000 + i
// and item k has dict 11001 + k, so the sixth item is 11006. With items at 0 the rows are bare.
std::string rows(int n, int items) {
  std::string text;
  for (int i = 0; i < n; ++i) {
    text += "<economy desc='" + std::to_string(46000 + i) + "' sec='" + std::to_string(i) + "' coin='10'>";
    for (int k = 0; k < items; ++k) text += "<item dict='" + std::to_string(11001 + k) + "' amount='1' lv='1'/>";
    text += "</economy>";
  }
  return text;
}

// Limits depend on the category. A register row keeps 6 items, so the seventh, index 6, is
// rejected, while a chongzhi row keeps all 16. The dau category keeps 30 rows, so the 31st, index
// 30, is rejected.
TEST(GlobalConfigRewards, CategoriesHoldTheirRowsAndItems) {
  config_tree tree;
  tree.put_package("etc/reward_table.xml",
                   "<root><reward>"
                   "<register amount='99'>" + rows(2, 7) + "</register>"
                   "<dau>" + rows(31, 1) + "</dau>"
                   "<chongzhi>" + rows(1, 16) + "</chongzhi>"
                   "<level>" + rows(2, 3) + "</level>"
                   "</reward></root>");
  global_config_t config;
  config_log log;
  ASSERT_TRUE(config.load_reward_table("reward_table.xml"));
  const std::string warnings = log.text();

  const reward_category& reg = config.rewards[reward_register];
  EXPECT_EQ(reg.count, 2) << "the amount attribute is not used";
  EXPECT_EQ(reg.rows[1].desc, 46001);
  EXPECT_EQ(reg.rows[1].item_count, 6) << "six items per register row";
  EXPECT_EQ(reg.rows[1].items[5].dict, 11006);
  EXPECT_NE(warnings.find("reward item 6 is outside 0..5, row rejected"), std::string::npos) << warnings;

  EXPECT_EQ(config.rewards[reward_dau].count, 30);
  EXPECT_NE(warnings.find("dau 30 is outside 0..29, row rejected"), std::string::npos) << warnings;
  EXPECT_EQ(config.rewards[reward_chongzhi].rows[0].item_count, 16);
  EXPECT_EQ(config.rewards[reward_level].count, 2);
  EXPECT_EQ(config.rewards[reward_level].rows[1].item_count, 0) << "level rows carry no items";
  EXPECT_EQ(config.rewards[reward_vip].count, 0);
}

TEST(GlobalConfigRewards, AReloadKeepsFourCategoriesThatANewFileLacks) {
  config_tree tree;
  tree.put_package("etc/reward_table.xml",
                   "<root><reward><register>" + rows(1, 1) + "</register><ol1>" + rows(1, 1) + "</ol1><wau>" +
                       rows(1, 1) + "</wau><dau>" + rows(1, 1) + "</dau><dau1>" + rows(1, 1) + "</dau1><chongzhi>" +
                       rows(1, 1) + "</chongzhi><vip>" + rows(1, 1) + "</vip><level>" + rows(1, 0) +
                       "</level><newplayer>" + rows(1, 0) + "</newplayer><pve>" + rows(1, 0) +
                       "</pve></reward></root>");
  global_config_t config;
  config.init("etc/");
  config.reload();
  // Every category must hold a row before the second file comes, or a later 0 would not show that
  // it was emptied.
  for (int c = 0; c < reward_category_count; ++c) ASSERT_EQ(config.rewards[c].count, 1) << c;

  tree.put_update("etc/reward_table.xml", "<root><reward><dau>" + rows(2, 1) + "</dau></reward></root>");
  config.reload();
  // Position 3 is dau: its two new rows replace the old one, where adding would give 3. Positions
  // 5, 7, 8 and 9 keep their row although the new file lacks them, and the others drop to 0.
  const int expected[reward_category_count] = {0, 0, 0, 2, 0, 1, 0, 1, 1, 1};
  for (int c = 0; c < reward_category_count; ++c) EXPECT_EQ(config.rewards[c].count, expected[c]) << c;
}

}  // namespace
