/*
 * Feeds zone settings to the configuration through a temporary tree and checks both the parsed
 * values and their effect on other tables. Two tests call load_zone_config directly to look at
 * rewards, tips and font sizes. The last runs init and then reload, because the level adjustment
 * shows only when the switch table and the zone file are loaded together.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/data/global_config.h"
#include "tests/Classes/data/config_tree_fixture.h"

namespace {

TEST(GlobalConfigZone, SharingRewardsInvitationsAndFontSizes) {
  config_tree tree;
  tree.put_package("etc/zone_sp.xml",
                   "<root><yuenan open='1' tips='Share the realm.' tips1='Invite a friend.'>"
                   "<fenxiang tips='Share daily.'><item i='1' v='1' c='1' i0='12902' a0='20' i2='11001' a2='0'/>"
                   "  <reward i='2' a0='-4'/></fenxiang>"
                   "<level tips='Level up.'><item i='1' v='20'/></level>"
                   "<recharge tips='Together.'><invite i='11030' v='2' tips='You invited.'/>"
                   "  <beinvite i='11001' v='5' tips='Invited.'/></recharge>"
                   "<ui><item frame='201' id='3' fontsize='18'/><item frame='201' id='3' fontsize='99'/>"
                   "  <item frame='455' id='2' fontsize='20'/></ui>"
                   "</yuenan></root>");
  global_config_t config;
  ASSERT_TRUE(config.load_zone_config("zone_sp.xml"));
  const yuenan_activity_config_t& zone = config.zone;
  EXPECT_EQ(zone.open, 1);
  EXPECT_STREQ(zone.tips1, "Invite a friend.");
  EXPECT_STREQ(zone.fenxiang_tips, "Share daily.");
  // The second entry is a reward element rather than an item, yet it is stored in the same list
  // and found by its i value.
  ASSERT_EQ(zone.fenxiang.size(), 2u) << "every sibling after the first item counts";
  const reward_item_yuenan* share = config.get_reward_item_yuenan(1);
  ASSERT_NE(share, nullptr);
  EXPECT_EQ(share->items[0], 12902);
  EXPECT_EQ(share->amounts[0], 20);
  // Slot 2 keeps its item id although its a2 is 0; only the amount is raised to 1. Slots 1 and 3
  // have no amount attribute and read 1 too.
  EXPECT_EQ(share->items[2], 11001);
  const int amounts[] = {20, 1, 1, 1};  // below 1 reads as 1, a2 of 0 included
  for (int k = 0; k < 4; ++k) EXPECT_EQ(share->amounts[k], amounts[k]) << k;
  // A negative amount follows the same floor: a0 of -4 becomes 1.
  EXPECT_EQ(config.get_reward_item_yuenan(2)->amounts[0], 1);
  EXPECT_EQ(config.get_reward_item_yuenan(3), nullptr);
  EXPECT_EQ(zone.level.size(), 1u);
  EXPECT_STREQ(zone.level_tips, "Level up.");
  EXPECT_EQ(zone.invite.i, 11030);
  EXPECT_STREQ(zone.beinvite.tips, "Invited.");
  EXPECT_EQ(zone.ui.at(201).at(3), 18) << "the first entry for a frame and id wins";
  EXPECT_EQ(zone.ui.at(455).at(2), 20);

  config.clear_all_i();
  EXPECT_EQ(config.zone.open, 0);
  EXPECT_TRUE(config.zone.fenxiang.empty());
  EXPECT_TRUE(config.zone.ui.empty());
}

// Of 600 bytes the first 511 stay, followed by the NUL that ends the comparison string. The load
// still succeeds, so overlong tips are cut without being reported as a failure.
TEST(GlobalConfigZone, TipsHoldAtMost511Bytes) {
  config_tree tree;
  const std::string long_tips(600, 'x');
  tree.put_package("etc/zone_sp.xml", "<root><yuenan tips='" + long_tips + "'/></root>");
  global_config_t config;
  ASSERT_TRUE(config.load_zone_config("zone_sp.xml"));
  EXPECT_EQ(std::string(config.zone.tips), long_tips.substr(0, 511));
}

// The feature-switch table opens command 10076 at level 22; the zone settings
// decide whether that holds after a full load.
TEST(GlobalConfigZone, WithoutTheRegionalEditionCommand10076OpensAtLevel1000) {
  // Command 10076 appears twice, at levels 22 and 30, to show that the adjustment reaches every
  // entry of the command and not just the first. Command 10070 is the control and keeps level 10
  // in all cases.
  const char* const switches =
      "<root><function><level><item cmd='10070' lv='10'/><item cmd='10076' lv='22'/><item cmd='10076' lv='30'/>"
      "</level></function></root>";
  struct Case {
    const char* zone;  // null: no zone file
    int level;
  } cases[] = {
      {nullptr, 1000},
      {"<root/>", 1000},
      {"<root><yuenan tips='no flag'/></root>", 1000},
      {"<root><yuenan open='0'/></root>", 1000},
      {"<root><yuenan open='1'/></root>", 22},
  };
  // A new tree and configuration for each case keep an earlier zone file from deciding a later
  // one. Only open='1' leaves the table's levels alone; a missing file, element or flag counts the
  // same as open='0'.
  for (const Case& c : cases) {
    config_tree tree;
    tree.put_package("etc/custom_table.xml", switches);
    if (c.zone) tree.put_package("etc/zone_sp.xml", c.zone);
    global_config_t config;
    config.init("etc/");
    config.reload();
    const std::string what = c.zone ? c.zone : "no zone file";
    ASSERT_EQ(config.open_levels.size(), 3u) << what;
    EXPECT_EQ(config.open_levels[0].lv, 10) << what;
    EXPECT_EQ(config.open_levels[1].lv, c.level) << what;
    // The third entry is the second one for 10076: it stays at 30 when the first stays at 22, and
    // otherwise both go to 1000.
    EXPECT_EQ(config.open_levels[2].lv, c.level == 22 ? 30 : 1000) << what;
  }
}

}  // namespace
