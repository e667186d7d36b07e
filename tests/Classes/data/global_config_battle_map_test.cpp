/*
 * Checks how a stage id becomes a battle layout: the map table names a file for the id, and the
 * first map element with that id in the file fills the one cached layout. Asking for the cached id
 * again answers without reading, while another id replaces the layout. A failed load changes the
 * cache too, so results depend on the order of requests. Usage summaries and the parsing of
 * position text are checked at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/data/global_config.h"
#include "tests/Classes/data/config_tree_fixture.h"

namespace {

// Stages 7 and 8 share one map file; stage 9's file has no map 9; stage 10's
// file is missing; stage 0 names a file that exists.
const char* const stages =
    "<root><map>"
    "<item id='7' file='chapter.xml'/><item id='8' file='chapter.xml'/><item id='9' file='chapter.xml'/>"
    "<item id='10' file='missing.xml'/><item id='0' file='chapter.xml'/><item id='11' file='broken.xml'/>"
    "</map></root>";

// Holds the odd cases: a guard element among the npcs, a step without groups, an h of 0 and a
// second map 8 that must be ignored.
const char* const chapter =
    "<root>"
    "<map id='7' bg_id='2' y='100' ailv='4'>"
    "  <npcs><npc npc_id='14013' x='400' say_id='42101'/><guard npc_id='14015' x='900'/></npcs>"
    "  <step level='1' talk_id='1' x='0' width='960'><group g='1' x='600' e='0' l='1' a='20001' h='500' as='1' c='3'/>"
    "    <group g='2' x='800' e='1'/></step>"
    "  <step level='2' s='1'/>"
    "</map>"
    "<map id='8' bg_id='3' h='0'/>"
    "<map id='8' bg_id='99'/>"
    "</root>";

class GlobalConfigBattleMap : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.put_package("etc/map_table.xml", stages);
    tree.put_package("maps/chapter.xml", chapter);
    // The elements are left open, so this file is found but fails to parse, unlike missing.xml.
    tree.put_package("maps/broken.xml", "<root><map id='11'>");
    ASSERT_TRUE(config.load_map_table("map_table.xml"));
  }
  config_tree tree;
  global_config_t config;
};

TEST_F(GlobalConfigBattleMap, TheLayoutOfAStage) {
  const battle_map* map = config.get_battle_map(7);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->id, 7);
  EXPECT_EQ(map->bg_id, 2);
  EXPECT_EQ(map->y, 100);
  EXPECT_EQ(map->h, 300) << "h defaults to 300";
  EXPECT_EQ(map->ailv, 4);
  EXPECT_STREQ(map->md5, config_tree::md5_hex(chapter).c_str());
  ASSERT_EQ(map->npcs.size(), 2u) << "every sibling after the first npc counts";
  EXPECT_EQ(map->npcs[1].npc_id, 14015);
  EXPECT_EQ(map->npcs[0].say_id, 42101);
  ASSERT_EQ(map->steps.size(), 2u);
  EXPECT_EQ(map->steps[0].talk_id, 1);
  ASSERT_EQ(map->steps[0].groups.size(), 2u);
  EXPECT_EQ(map->steps[0].groups[0].a, 20001);
  EXPECT_EQ(map->steps[0].groups[0].c, 3);
  EXPECT_EQ(map->steps[0].groups[1].e, 1);
  EXPECT_EQ(map->steps[1].s, 1);
  EXPECT_TRUE(map->steps[1].groups.empty());
  EXPECT_EQ(config.get_cur_battle_map(), map);

  // This request replaces the cached stage 7, so map must not be relied on after it.
  const battle_map* eight = config.get_battle_map(8);
  ASSERT_NE(eight, nullptr);
  EXPECT_EQ(eight->bg_id, 3) << "the first map element of the id";
  EXPECT_EQ(eight->h, 300) << "an h of 0 reads as 300";
  EXPECT_TRUE(eight->npcs.empty());
  EXPECT_TRUE(eight->steps.empty());
}

TEST_F(GlobalConfigBattleMap, AMapReadTwiceIsReadOnceAndAnotherIdReplacesIt) {
  // The cache has to be filled before the file changes. The values then tell which text was read:
  // 2 comes from the old one, 70 and 80 from the new.
  ASSERT_EQ(config.get_battle_map(7)->bg_id, 2);
  // A changed file is not read again while stage 7 is the cached one.
  tree.put_package("maps/chapter.xml", "<root><map id='7' bg_id='70'/><map id='8' bg_id='80'/></root>");
  EXPECT_EQ(config.load_game_map(7), 1);
  EXPECT_EQ(config.get_battle_map(7)->bg_id, 2);
  EXPECT_EQ(config.get_battle_map(8)->bg_id, 80);
  EXPECT_EQ(config.get_cur_battle_map()->id, 8);
  EXPECT_EQ(config.get_battle_map(7)->bg_id, 70) << "the cache held one layout: 7 is read again";
}

// A failed load leaves an empty layout in the cache: under the requested id
// when only the map element is missing (a second request answers from the
// cache), else under id 0 (a second request reads again).
TEST_F(GlobalConfigBattleMap, AFailedLoadLeavesAnEmptyLayoutCached) {
  const std::string missing = "init loading [maps/missing.xml] failed";
  // A missing file is logged by the path that was asked for, a broken one by the path of the
  // package file that was found.
  const std::string broken = "init loading [" + tree.package_path("maps/broken.xml") + "] failed";
  struct Case {
    unsigned id;
    const std::string* logged;  // null: nothing logged
    int cached;                 // the id the empty layout is cached under
  } cases[] = {{9, nullptr, 9}, {10, &missing, 0}, {11, &broken, 0}, {12, nullptr, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Loading stage 7 first puts a filled layout in the cache, so the empty fields checked below
    // show that the failure cleared it.
    ASSERT_NE(config.get_battle_map(7), nullptr);
    {
      // The block keeps this log apart from the second one, whose message must then come from the
      // second request.
      config_log log;
      EXPECT_EQ(config.get_battle_map(c.id), nullptr);
      const std::string text = log.text();
      if (c.logged) { EXPECT_NE(text.find(*c.logged), std::string::npos) << text; }
    }
    const battle_map* cached = config.get_cur_battle_map();
    EXPECT_EQ(cached->id, c.cached);
    EXPECT_EQ(cached->bg_id, 0);
    EXPECT_EQ(cached->y, 0);
    EXPECT_TRUE(cached->npcs.empty());
    EXPECT_TRUE(cached->steps.empty());
    // True for stage 9 alone. Its second request succeeds with an empty layout although the first
    // returned null, while 10, 11 and 12 fail again.
    const bool from_cache = c.cached == int(c.id);
    config_log again;
    EXPECT_EQ(config.load_game_map(static_cast<int>(c.id)), from_cache ? 1 : 0);
    if (c.logged) { EXPECT_NE(again.text().find(*c.logged), std::string::npos) << "read again"; }
    EXPECT_EQ(config.get_battle_map(c.id) != nullptr, from_cache);
  }
  // Stage 0's map element is missing too, but the empty layout of a failed
  // load is cached under id 0 and answers it.
  ASSERT_EQ(config.get_battle_map(10), nullptr);
  const battle_map* zero = config.get_battle_map(0);
  ASSERT_NE(zero, nullptr);
  EXPECT_TRUE(zero->steps.empty());
  EXPECT_EQ(config.get_battle_map(0xFFFFFFFFu), nullptr) << "id -1 is no stage";
}

TEST_F(GlobalConfigBattleMap, UsageOfEveryStage) {
  config.load_all_maps();
  // Both groups of stage 7 are counted once, whatever their c, and the flagged one is group 2,
  // which has e set to 1. Stage 8 has no steps but its map exists, so it gets a summary with a
  // count of 0 instead of null.
  const battle_usage* usage = config.get_map_usage(7);
  ASSERT_NE(usage, nullptr);
  EXPECT_EQ(usage->monster_count, 2);
  EXPECT_EQ(usage->flagged_count, 1);
  EXPECT_EQ(usage->flagged[0].g, 2);
  EXPECT_EQ(usage->group, stage_group_none);
  EXPECT_EQ(config.get_map_usage(8)->monster_count, 0);
  EXPECT_EQ(config.get_map_usage(9), nullptr) << "no summary for a stage whose map fails";
  EXPECT_EQ(config.get_map_usage(10), nullptr);
}

// A position needs two numbers: in the second case the empty piece and the lone 5 are dropped, and
// the third number of 7,8,9 is ignored.
TEST(GlobalConfigPositions, TextSplitIntoPositions) {
  struct Case {
    const char* text;
    unsigned room;
    std::vector<std::pair<int, int>> positions;
  } cases[] = {
      {"1,2;3,4", 8, {{1, 2}, {3, 4}}},
      {"1,2;;5;-3,04;7,8,9", 8, {{1, 2}, {-3, 4}, {7, 8}}},
      {"", 8, {}},
      {"1,2;3,4;5,6", 2, {{1, 2}, {3, 4}}},  // no room for the third
  };
  for (const Case& c : cases) {
    map_pos_t out[8] = {};
    // Goes in as the room available and comes back as the number of positions written, so it is
    // set afresh for each case.
    unsigned count = c.room;
    global_config_t::parse_string_to(c.text, out, count, ',', ';');
    ASSERT_EQ(count, c.positions.size()) << c.text;
    for (unsigned i = 0; i < count; ++i) {
      EXPECT_EQ(out[i].x, c.positions[i].first) << c.text;
      EXPECT_EQ(out[i].y, c.positions[i].second) << c.text;
    }
  }
}

}  // namespace
