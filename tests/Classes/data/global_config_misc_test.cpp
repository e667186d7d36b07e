/*
 * Checks misc_config: the values it starts with, what a reload does to them, and the lookups in
 * its level lists. Single values last across reloads, so an attribute that the new file lacks
 * usually keeps its earlier value, but the refresh prices and the hour slots start afresh when
 * their element is present. The level lists are emptied by clear_all_i.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/data/global_config.h"
#include "tests/Classes/data/config_tree_fixture.h"

namespace {

TEST(GlobalConfigMisc, BuiltInValues) {
  // Built on its own without a load, so the numbers below are the state that an attribute keeps as
  // long as no file names it. An unset hour_tili_dt slot reads -1.
  const misc_config m;
  struct Case {
    const char* name;
    int value, expected;
  } cases[] = {
      {"ricangrenwu_refresh", m.ricangrenwu_refresh, 50}, {"refresh_store_coin", m.refresh_store_coin, 88888},
      {"trader_vip", m.trader_vip, 14097},                {"trader_first_run_gift", m.trader_first_run_gift, 14099},
      {"trader_world_refresh", m.trader_world_refresh, 3}, {"workforkuang_cd", m.workforkuang_cd, 1800},
      {"rixinyisan_coin0", m.rixinyisan_coin[0], 10000},  {"rixinyisan_money2", m.rixinyisan_money[2], 88},
      {"rixinyisan_1", m.rixinyisan[1], 100},             {"buy_tili_tili", m.buy_tili_tili, 40},
      {"deluxe_guaji_vip", m.deluxe_guaji_vip, 7},        {"mowangfuben_refresh15", m.mowangfuben_refresh[15], 0},
      {"jinjicang_second", m.jinjicang_second, 1800},     {"exp_soul_dict", m.exp_soul_dict, 16101},
      {"new_player_get_money_amont", m.new_player_get_money_amont, 5},
      {"hour_tili_dt7", m.hour_tili_dt[7], -1},           {"hour_tili_length", m.hour_tili_length, 7200},
      {"endless_guaji_max", m.endless_guaji_max, 5},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
}

TEST(GlobalConfigMisc, ValuesKeepTheirEarlierValueAcrossAReload) {
  config_tree tree;
  tree.put_package("etc/misc_table.xml",
                   "<root><common>"
                   "<business trader_vip='1' trader_daily='2'/>"
                   "<honor2 rixinyisan_coin1='5'/>"
                   "<fuben mowangfuben_refresh3='30' mowangfuben_refresh15='150'/>"
                   "<intpoint hour_tili_dt0='43200' hour_tili_amount0='50' hour_tili_dt5='64800'"
                   " hour_tili_amount_vip_ext='10' hour_tili_length='3600'/>"
                   "</common></root>");
  global_config_t config;
  config.init("etc/");
  config.reload();
  EXPECT_EQ(config.misc.trader_vip, 1);
  EXPECT_EQ(config.misc.rixinyisan_coin[1], 5);
  EXPECT_EQ(config.misc.mowangfuben_refresh[3], 30);
  EXPECT_EQ(config.misc.hour_tili_dt[0], 43200);
  EXPECT_EQ(config.misc.hour_tili_amount[0], 50);
  // The number in the attribute name is the slot index, so slots 0 and 5 are set and the gap
  // between them stays at -1. Slot 5 has no amount attribute and gets 0.
  EXPECT_EQ(config.misc.hour_tili_dt[5], 64800);
  EXPECT_EQ(config.misc.hour_tili_amount[5], 0);
  EXPECT_EQ(config.misc.hour_tili_dt[1], -1);
  EXPECT_EQ(config.misc.hour_tili_length, 3600);

  // The second file names neither trader: both keep the first file's values.
  // Its fuben restarts every refresh price at 0, and its intpoint restarts
  // every slot and has no length.
  tree.put_update("etc/misc_table.xml",
                  "<root><common><business trader_daily='22'/><fuben mowangfuben_refresh4='40'/>"
                  "<intpoint hour_tili_dt1='50000' hour_tili_amount1='20'/></common></root>");
  // The update file replaces the package file and is not merged with it: the package still gives
  // mowangfuben_refresh3 as 30, yet the price reads 0 below.
  config.reload();
  EXPECT_EQ(config.misc.trader_vip, 1);
  EXPECT_EQ(config.misc.trader_daily, 22);
  EXPECT_EQ(config.misc.trader_level, 14096) << "never named: the built-in value";
  // The second file has no honor2 element at all, and a missing element keeps its values just as a
  // missing attribute of business does.
  EXPECT_EQ(config.misc.rixinyisan_coin[1], 5);
  EXPECT_EQ(config.misc.mowangfuben_refresh[3], 0);
  EXPECT_EQ(config.misc.mowangfuben_refresh[15], 0);
  EXPECT_EQ(config.misc.mowangfuben_refresh[4], 40);
  // Neither file names this value, so it is still the built-in one.
  EXPECT_EQ(config.misc.max_guaji_second, 1800);
  EXPECT_EQ(config.misc.hour_tili_dt[0], -1);
  EXPECT_EQ(config.misc.hour_tili_amount[0], 0);
  EXPECT_EQ(config.misc.hour_tili_dt[1], 50000);
  EXPECT_EQ(config.misc.hour_tili_amount[1], 20);
  EXPECT_EQ(config.misc.hour_tili_length, 0) << "an intpoint without hour_tili_length gives 0";
  EXPECT_EQ(config.misc.hour_tili_amount_vip_ext, 10) << "absent: kept";
}

// The lists follow different rules. The jinyin and mowang lookups take the highest row whose lv is
// at or below the level. The soul lookup needs a level strictly above the row's lv and passes over
// a row with lv 0. The item_limit lookup matches lv exactly. Where two rows have the same lv, the
// first in the file wins, and if no row fits the result is null.
TEST(GlobalConfigMisc, LevelLists) {
  config_tree tree;
  tree.put_package("etc/misc_table.xml",
                   "<root><level_sp>"
                   "<soul_pos><item lv='0' p0='9'/><item lv='10' p0='1'/><item lv='20' p0='2'/><item lv='20' p0='3'/>"
                   "</soul_pos>"
                   "<jinyin_amount><item lv='20' p0='3'/><item lv='1' p0='2'/><item lv='20' p0='4'/></jinyin_amount>"
                   "<mowang_amount><item lv='30' p0='2'/></mowang_amount>"
                   "<item_limit><item lv='11001' p0='10'/><item lv='11001' p0='99'/></item_limit>"
                   "</level_sp></root>");
  global_config_t config;
  ASSERT_TRUE(config.load_misc_table("misc_table.xml"));
  const misc_config& m = config.misc;
  // Level 20 separates the two lists: jinyin already takes its lv 20 row with p0 3, while soul
  // still gives p0 1 from lv 10 and reaches p0 2 only at 21. At level 1 soul finds nothing,
  // although its lv 0 row lies below.
  struct Case {
    int lv, jinyin, soul;  // p0 of the row found, -1 for none
  } cases[] = {{0, -1, -1}, {1, 2, -1}, {10, 2, -1}, {11, 2, 1}, {19, 2, 1}, {20, 3, 1}, {21, 3, 2}, {99, 3, 2}};
  for (const Case& c : cases) {
    const level_sp_item* jinyin = m.get_jinyin_amount_level_config(c.lv);
    const level_sp_item* soul = m.get_soul_level_config(c.lv);
    EXPECT_EQ(jinyin ? jinyin->p0 : -1, c.jinyin) << "jinyin " << c.lv;
    EXPECT_EQ(soul ? soul->p0 : -1, c.soul) << "soul " << c.lv;
  }
  EXPECT_EQ(m.get_mowang_amount_level_config(29), nullptr);
  EXPECT_EQ(m.get_mowang_amount_level_config(30)->p0, 2);
  EXPECT_EQ(m.get_item_limit(11001)->p0, 10);
  // Here lv holds an item number and not a level, so 11002 must not fall back to the row of 11001.
  EXPECT_EQ(m.get_item_limit(11002), nullptr);

  // Since the first of equal rows wins, rows left over from an old table would hide new ones with
  // the same lv.
  config.clear_all_i();
  EXPECT_TRUE(config.misc.soul_pos.empty());
  EXPECT_EQ(config.misc.get_item_limit(11001), nullptr);
}

}  // namespace
