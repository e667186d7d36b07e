/*
 * Loads colour tables one after another into the same object: a section present in the file
 * replaces its whole list, and an absent one leaves the list alone. Each step builds on the state
 * left by the one before.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/data/global_config.h"
#include "tests/Classes/data/config_tree_fixture.h"

namespace {

// Keys count up from first_key while r counts from 0, so r gives a row's position apart from its
// key. The b of 300 does not fit 8 bits and must be stored as 300 - 256 = 44.
std::string items(int n, int first_key) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    s += "<item key='" + std::to_string(first_key + i) + "' r='" + std::to_string(i) + "' g='0x10' b='300' a='128'/>";
  }
  return s;
}

TEST(GlobalConfigColour, ListsReplaceKeepAndCap) {
  config_tree tree;
  global_config_t config;
  EXPECT_EQ(config.color.rank.count, 10) << "built-in colours before any file";
  EXPECT_EQ(config.color.equipment.items[7].r, 255);

  tree.put_package("etc/color_table.xml",
                   "<root><equipment>" + items(9, 0) + "</equipment><stone>" + items(3, 1) +
                       "</stone><rank>" + items(2, 0) + "</rank></root>");
  ASSERT_TRUE(config.load_color_table("color_table.xml"));
  EXPECT_EQ(config.color.equipment.count, 8) << "a ninth equipment colour is ignored";
  EXPECT_EQ(config.color.equipment.items[7].key, 7);
  EXPECT_EQ(config.color.equipment.items[3].g, 0x10);
  EXPECT_EQ(config.color.equipment.items[3].b, 300 & 0xFF) << "8 bits";
  EXPECT_EQ(config.color.rank.count, 2);
  EXPECT_EQ(config.color.skill.count, 16) << "an absent section keeps its list";
  ASSERT_NE(config.get_stone_color_item(3), nullptr);
  // Stone keys start at 1, so key 3 is the third row, with r 2: the lookup goes by key, not by
  // index.
  EXPECT_EQ(config.get_stone_color_item(3)->r, 2);
  EXPECT_EQ(config.get_stone_color_item(4), nullptr);

  // A later file without a rank section keeps the rank colours, reloads included.
  tree.put_update("etc/color_table.xml", "<root><equipment>" + items(1, 5) + "</equipment></root>");
  config.reload();
  // The update file stands in for the package file, so the list shrinks from eight colours to one.
  EXPECT_EQ(config.color.equipment.count, 1);
  EXPECT_EQ(config.color.equipment.items[0].key, 5);
  EXPECT_EQ(config.color.rank.count, 2);
  EXPECT_EQ(config.color.stone.count, 3);

  tree.put_update("etc/color_table.xml", "<root><rank/></root>");
  config.reload();
  EXPECT_EQ(config.color.rank.count, 0) << "a present section without items empties its list";
  EXPECT_EQ(config.color.equipment.count, 1);
}

}  // namespace
