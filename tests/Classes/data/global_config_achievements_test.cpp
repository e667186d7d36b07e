/*
 * Loads three small tables, achievements, titles and the task guide, from a scratch package tree
 * into a global_config_t and checks the order of the rows, the lookups and the number rules.
 * Achievements are grouped by type and sorted within a group, titles stay a flat list in file
 * order, and guide priorities keep the order written. Lookups that find no record answer null, and
 * clear_all_i empties the lists checked after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/data/global_config.h"
#include "tests/Classes/data/config_tree_fixture.h"

namespace {

// Types in file order 2, 1, 2, 2, 1: the groups are 2 then 1.
const char* const achievements =
    "<root><achievement>"
    "<item id='2003' type='2' index='3' comment='Earn eighteen stars' coin='8000'/>"
    "<item id='1001' type='1' index='1' icon='ach_level'/>"
    "<item id='2001' type='2' index='1'/>"
    "<goal id='2002' type='2' index='2'/>"
    "<item id='1002' type='1' index='2'/>"
    "</achievement></root>";

// Groups come in the order their type first appears, so type 2 leads although its number is
// higher. Inside it the indexes 3, 1, 2 are sorted, and the goal element counts as a row like the
// items.
TEST(GlobalConfigAchievements, GroupsOrderAndNext) {
  config_tree tree;
  tree.put_package("etc/achievement.xml", achievements);
  global_config_t config;
  ASSERT_TRUE(config.load_achievement("achievement.xml"));
  ASSERT_EQ(config.achievements.size(), 2u);
  EXPECT_EQ(config.achievements[0].type, 2);
  EXPECT_EQ(config.achievements[1].type, 1);
  std::vector<int> ids;
  for (const achievement_item& item : config.achievements[0].items) ids.push_back(item.id);
  EXPECT_EQ(ids, (std::vector<int>{2001, 2002, 2003})) << "sorted by index";

  const achievement_item* stars = config.get_achievement_item(2003);
  ASSERT_NE(stars, nullptr);
  EXPECT_EQ(stars->comment, "Earn eighteen stars");
  EXPECT_EQ(stars->coin, 8000);
  EXPECT_EQ(stars->icon, "");
  EXPECT_EQ(config.get_achievement_item(9), nullptr);

  // The successor stays inside the group: 2003 is the last of type 2 and gives null, not the first
  // record of type 1.
  struct Case {
    int id, next;  // 0: null
  } cases[] = {{2001, 2002}, {2002, 2003}, {2003, 0}, {1001, 1002}, {1002, 0}};
  for (const Case& c : cases) {
    const achievement_item* next = config.get_next_achievement_item(config.get_achievement_item(c.id));
    EXPECT_EQ(next ? next->id : 0, c.next) << c.id;
  }
  EXPECT_EQ(config.get_next_achievement_item(nullptr), nullptr);
  // A record that is not in the table: its type names a group that exists but its id matches no
  // member.
  achievement_item unknown{};
  unknown.id = 7;
  unknown.type = 2;
  EXPECT_EQ(config.get_next_achievement_item(&unknown), nullptr);
  // The answer is the position of the group with this type, whatever the id: type 2 is group 0,
  // and type 3 has none, hence -1.
  EXPECT_EQ(config.find_achievement(unknown), 0);
  unknown.type = 3;
  EXPECT_EQ(config.find_achievement(unknown), -1);

  // Taken before clear_all_i, which empties the list the records live in.
  const achievement_item copy = *stars;
  EXPECT_EQ(copy.comment, stars->comment) << "records copy by value";
  config.clear_all_i();
  EXPECT_TRUE(config.achievements.empty());
}

// Id 1 appears twice on purpose. Both rows are kept, which makes three, and the lookup answers the
// earlier one.
TEST(GlobalConfigTitles, TitlesByIdWithDecimalExpiry) {
  config_tree tree;
  tree.put_package("etc/chenghao.xml",
                   "<root><chenghao><item id='1' dict='44001' expiretime='0604800' fa='0x14' comment='Level 20'/>"
                   "<item id='4' ishide='1' expiretime='86400'/><item id='1' dict='1'/></chenghao></root>");
  global_config_t config;
  ASSERT_TRUE(config.load_chenghao("chenghao.xml"));
  ASSERT_EQ(config.titles.size(), 3u) << "a list in file order";
  const chenghao* first = config.get_chegnhao_item_config(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->dict, 44001) << "the first title with the id";
  // The leading zero is the trap: a prefix-based reading would take 0604 as octal, stop at the 8
  // and give 388.
  EXPECT_EQ(first->expiretime, 604800) << "expiretime is decimal";
  EXPECT_EQ(first->fa, 20) << "the other numbers follow the \"%i\" rule";
  EXPECT_EQ(first->comment, "Level 20");
  EXPECT_EQ(config.get_chegnhao_item_config(4)->ishide, 1);
  EXPECT_EQ(config.get_chegnhao_item_config(5), nullptr);
}

TEST(GlobalConfigTaskGuide, PriorityListsAndLevelComparisons) {
  config_tree tree;
  tree.put_package("etc/task_guide.xml",
                   "<root><priority><item to='10' pri='3-1-2'/><item to='20' pri='5'/><item to='30'/>"
                   "<item to='40' pri='07-08'/></priority>"
                   "<level_compare><item to='10' equipment='5' zhengbao='1'/></level_compare></root>");
  global_config_t config;
  // Must exist before the load, because the warning about the row without pri is written while the
  // table is read.
  config_log log;
  ASSERT_TRUE(config.load_task_guide("task_guide.xml"));
  EXPECT_NE(log.text().find("guide priority on line 1 has no pri, skipped"), std::string::npos);
  ASSERT_EQ(config.guide_priorities.size(), 3u);
  // The numbers keep the order of the text and are not sorted.
  EXPECT_EQ(config.guide_priorities[0].pri, (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(config.guide_priorities[1].pri, (std::vector<int>{5}));
  // The row for 30 was skipped, so the third entry is the one for 40.
  EXPECT_EQ(config.guide_priorities[2].to, 40);
  // Decimal again: with octal rules 08 would give 0.
  EXPECT_EQ(config.guide_priorities[2].pri, (std::vector<int>{7, 8}));
  ASSERT_EQ(config.level_compares.size(), 1u);
  EXPECT_EQ(config.level_compares[0].equipment, 5);
  EXPECT_EQ(config.level_compares[0].zhengbao, 1);
  config.clear_all_i();
  EXPECT_TRUE(config.guide_priorities.empty());
  EXPECT_TRUE(config.level_compares.empty());
}

}  // namespace
