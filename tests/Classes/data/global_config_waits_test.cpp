/*
 * Loads small XML tables placed in a temporary config tree into a fresh configuration and checks
 * the values its lookups return. The tables mix good rows with rejected, repeated and absent ones,
 * so the checks cover fallback values as well as parsed ones. Each test ends with clear_all_i,
 * which shows what a reload starts from.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Classes/data/global_config.h"
#include "tests/Classes/data/config_tree_fixture.h"

namespace {

// The amount attribute sets the range: amount 3 accepts indexes 0 to 2, so rows 3 and -1 are
// logged and dropped. Index 1 has no row and reads 0, while an index out of range or an unknown
// list reads INT_MAX. List 2 holds a single value and ignores the index, hence 600 even for -7.
TEST(GlobalConfigWaits, WaitingTimesByListAndIndex) {
  config_tree tree;
  tree.put_package("etc/wait_table.xml",
                   "<root><interval>"
                   "<yaoqianshu amount='3'><item i='0' v='0'/><item i='2' v='1800'/><item i='3' v='9'/>"
                   "<item i='-1' v='9'/></yaoqianshu>"
                   "<register amount='2'><item i='1' v='86400'/></register>"
                   "<pvp_e v='600'/>"
                   "</interval></root>");
  global_config_t config;
  config_log log;
  ASSERT_TRUE(config.load_wait_table("wait_table.xml"));
  const std::string warnings = log.text();
  EXPECT_NE(warnings.find("yaoqianshu 3 is outside 0..2, row rejected"), std::string::npos) << warnings;
  EXPECT_NE(warnings.find("yaoqianshu -1 is outside 0..2, row rejected"), std::string::npos) << warnings;
  struct Case {
    int list, i, seconds;
  } cases[] = {
      {0, 0, 0},       {0, 1, 0},       {0, 2, 1800},     {0, 3, INT_MAX}, {0, -1, INT_MAX},
      {1, 0, 0},       {1, 1, 86400},   {1, 2, INT_MAX},
      {2, 0, 600},     {2, 5, 600},     {2, -7, 600},
      {3, 0, INT_MAX}, {-1, 0, INT_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(config.get_wait_second(c.list, c.i), c.seconds) << c.list << "/" << c.i;

  config.clear_all_i();
  EXPECT_EQ(config.get_wait_second(2, 0), INT_MAX) << "a reload empties the lists";
}

TEST(GlobalConfigWaits, DailyTasksAndMapLimits) {
  config_tree tree;
  std::string tasks;
  // Types 0 to 8 make nine rows for a table of eight, so the last one is rejected and count stops
  // at 8.
  for (int i = 0; i < 9; ++i) tasks += "<item type='" + std::to_string(i) + "' rate='10' cond='1'/>";
  tree.put_package("etc/wait_table.xml", "<root><dailytask expmax='1.5'>" + tasks + "</dailytask></root>");
  tree.put_package("etc/limit_table.xml",
                   "<root><map><item id='201' bit='0x1' refresh='3' guaji='1'/><item id='201' bit='0x8'/></map></root>");
  global_config_t config;
  EXPECT_FLOAT_EQ(config.daily_tasks.expmin, 1.0f);
  config_log log;
  ASSERT_TRUE(config.load_wait_table("wait_table.xml"));
  EXPECT_NE(log.text().find("daily task 8 is outside 0..7, row rejected"), std::string::npos);
  EXPECT_EQ(config.daily_tasks.count, 8);
  EXPECT_EQ(config.daily_tasks.tasks[7].type, 7);
  EXPECT_FLOAT_EQ(config.daily_tasks.expmin, 1.0f) << "absent: kept";
  EXPECT_FLOAT_EQ(config.daily_tasks.expmax, 1.5f);

  ASSERT_TRUE(config.load_limit_table("limit_table.xml"));
  ASSERT_NE(config.get_map_limit(201), nullptr);
  // Two rows share id 201, with bits 0x1 and 0x8; the lookup returns the first.
  EXPECT_EQ(config.get_map_limit(201)->bit, 1);
  EXPECT_EQ(config.get_map_limit(201)->refresh, 3);
  EXPECT_EQ(config.get_map_limit(202), nullptr);

  config.clear_all_i();
  EXPECT_EQ(config.daily_tasks.count, 0);
  // Clearing drops the tasks and the map limits but leaves the loaded expmax in place.
  EXPECT_FLOAT_EQ(config.daily_tasks.expmax, 1.5f);
  EXPECT_EQ(config.get_map_limit(201), nullptr);
}

}  // namespace
