/*
 * Feeds XML tables to one loader and checks the fields it fills, the warnings it logs and what
 * survives when the same object loads again. The XML goes into a config_tree first, and a
 * config_log is created before the load whose warnings it collects. Sections differ in how a later
 * load treats them: attack pairs, daily activities and copy guides are emptied when their element
 * is absent, while bosses stay. An endless mode without plus items stops the load partway and
 * makes it return false, so the order of loads on one object matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/data/global_config.h"
#include "tests/Classes/data/config_tree_fixture.h"
#include "tests/message_queue/time_zone_fixture.h"

namespace {

// The smallest description that keeps a boss: it has both a boss and a detail element, and an
// entry lacking either is skipped. Tests that care only about times or counts use it as the
// default body.
const char* const boss_desc = "<desc><boss i0='14016'/><detail desc='44111' reward='44112' icon='a.png' tm='12:05'/></desc>";

// An empty body gives a boss without a desc, which the loader skips.
std::string boss(const std::string& attributes, const std::string& body = boss_desc) {
  return "<item " + attributes + ">" + body + "</item>";
}

std::string repeat(int n, const std::string& text) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

// The offset closedtd wins over the absolute closedt: the first boss closes at 5000 + 600 = 5600,
// not at the 9000 in its file. Each offset builds on the time before it, so start must be settled
// before end, and end before close.
TEST(GlobalConfigWorldBoss, DerivedTimesRewardsAndBossIds) {
  config_tree tree;
  // The 33 damage items and 9 success items are each one more than fits. Boss id i1 is 0 and i3 to
  // i6 are absent, so 5, 7 and 9 must move up into slots 0 to 2.
  tree.put_package("etc/activityplay_table.xml",
                   "<root><worldboss>" +
                       boss("level='20' map_id='501' name='44101' opendt='1000' startdtd='60' enddt='5000' "
                            "closedt='9000' closedtd='600'",
                            "<reward max_atk='50' acoin='1000'>" + repeat(33, "<item to='1' coin='5' honor='2'/>") +
                                "</reward><result><success>" + repeat(9, "<item to='1' lv='1'/>") +
                                "</success><fail><item to='10' lv='3'/></fail></result>"
                                "<desc><boss i0='5' i1='0' i2='7' i7='9'/>"
                                "<detail desc='44111' reward='44112' icon='worldboss.png' tm='12:05-12:35'/></desc>") +
                       boss("opendt='72000' startdt='72300' enddtd='1800'") + "</worldboss></root>");
  global_config_t config;
  // Has to be checked before the load, because reading a boss table zeroes this starting value.
  EXPECT_EQ(config.world_bosses[0].expect_dt, 300);
  config_log log;
  ASSERT_TRUE(config.load_activityplay_table("activityplay_table.xml"));
  const std::string warnings = log.text();
  ASSERT_EQ(config.world_boss_count, 2);
  const world_boss_config& noon = config.world_bosses[0];
  EXPECT_EQ(noon.startdt, 1060) << "opendt + startdtd";
  EXPECT_EQ(noon.enddt, 5000) << "no enddtd: the file's enddt";
  EXPECT_EQ(noon.closedt, 5600) << "enddt + closedtd";
  EXPECT_EQ(noon.expect_dt, 0) << "a boss table zeroes every entry first";
  EXPECT_EQ(noon.max_atk, 50);
  EXPECT_EQ(noon.damage_count, 32);
  EXPECT_EQ(noon.success_count, 8);
  EXPECT_EQ(noon.fail_count, 1);
  EXPECT_EQ(noon.boss_count, 3);
  EXPECT_EQ(noon.boss[0], 5);
  EXPECT_EQ(noon.boss[1], 7) << "ids are packed";
  EXPECT_EQ(noon.boss[2], 9);
  EXPECT_EQ(noon.desc, 44111);
  EXPECT_STREQ(noon.icon, "worldboss.png");
  EXPECT_STREQ(noon.tm, "12:05-12:35");
  const world_boss_config& night = config.world_bosses[1];
  EXPECT_EQ(night.startdt, 72300);
  EXPECT_EQ(night.enddt, 74100) << "startdt + enddtd";
  EXPECT_NE(warnings.find("world boss damage reward 32 is outside 0..31, row rejected"), std::string::npos) << warnings;
  EXPECT_NE(warnings.find("world boss success 8 is outside 0..7, row rejected"), std::string::npos) << warnings;
}

// Each file puts an incomplete boss before a complete one. The load still succeeds, and the boss
// with opendt 2 ends up at index 0, so a skipped boss takes no slot.
TEST(GlobalConfigWorldBoss, ABossWithoutItsDescriptionIsSkipped) {
  struct Case {
    std::string body;
    const char* line;
  } cases[] = {
      {"", "world boss on line 1 has no desc, skipped"},
      {"<desc><detail desc='1'/></desc>", "world boss desc on line 1 has no boss, skipped"},
      {"<desc><boss i0='1'/></desc>", "world boss desc on line 1 has no detail, skipped"},
  };
  for (const Case& c : cases) {
    config_tree tree;
    tree.put_package("etc/activityplay_table.xml",
                     "<root><worldboss>" + boss("opendt='1'", c.body) + boss("opendt='2'") + "</worldboss></root>");
    global_config_t config;
    config_log log;
    ASSERT_TRUE(config.load_activityplay_table("activityplay_table.xml"));
    const std::string warnings = log.text();
    EXPECT_NE(warnings.find(c.line), std::string::npos) << c.line << "\n" << warnings;
    ASSERT_EQ(config.world_boss_count, 1) << c.line;
    EXPECT_EQ(config.world_bosses[0].opendt, 2) << c.line;
  }
}

// The row over the limit is dropped with a warning that carries its index, 16 or 128, and the load
// still returns true.
TEST(GlobalConfigWorldBoss, SixteenBossesAnd128AttackPairs) {
  config_tree tree;
  tree.put_package("etc/activityplay_table.xml", "<root><worldboss>" + repeat(17, boss("opendt='5'")) +
                                                     "</worldboss><atk>" + repeat(129, "<item to='1' v='2'/>") +
                                                     "</atk></root>");
  global_config_t config;
  config_log log;
  ASSERT_TRUE(config.load_activityplay_table("activityplay_table.xml"));
  const std::string warnings = log.text();
  EXPECT_EQ(config.world_boss_count, 16);
  EXPECT_EQ(config.attack_pair_count, 128);
  EXPECT_NE(warnings.find("world boss 16 is outside 0..15, row rejected"), std::string::npos) << warnings;
  EXPECT_NE(warnings.find("attack pair 128 is outside 0..127, row rejected"), std::string::npos) << warnings;

  // The same object now reads a file with neither section, which shows that the two are reset
  // under different conditions.
  tree.put_package("etc/activityplay_table.xml", "<root/>");
  ASSERT_TRUE(config.load_activityplay_table("activityplay_table.xml"));
  EXPECT_EQ(config.attack_pair_count, 0) << "no atk element: no pairs";
  EXPECT_EQ(config.world_boss_count, 16) << "no worldboss element: the bosses stay";
}

// The delay is measured from local midnight, so the zone must be fixed; the expected values are
// worked out for UTC+8.
class GlobalConfigWorldBossReminder : public testing_support::PinnedTimeZone {};

TEST_F(GlobalConfigWorldBossReminder, DelayFromTheNextMidnight) {
  config_tree tree;
  global_config_t config;
  EXPECT_EQ(config.get_world_boss_start_dt(static_cast<int>(testing_support::kMarch1st2015At8)), 0) << "no bosses";
  tree.put_package("etc/activityplay_table.xml",
                   "<root><worldboss>" + boss("opendt='43200'") + boss("opendt='72000'") + "</worldboss></root>");
  ASSERT_TRUE(config.load_activityplay_table("activityplay_table.xml"));
  // r is the time left until the next local midnight; the delay is opendt - r
  // for the first boss whose opendt is above r, else the first boss's
  // opendt - r + 86400.
  struct Case {
    // At 8:00 there are 57600 seconds left: 43200 is not above that but 72000 is, so the delay is
    // 14400. At 4:00 exactly 72000 are left and the comparison is strict, so the first boss is
    // used with a day added: 57600.
    int hour, minute;  // on the first of March 2015, UTC+8
    int delay;
  } cases[] = {
      {8, 0, 72000 - 57600},           // r 57600
      {20, 30, 43200 - 12600},         // r 12600
      {23, 0, 43200 - 3600},           // r 3600
      {4, 0, 43200 - 72000 + 86400},   // r 72000: no opendt above it
      {0, 0, 43200 - 86400 + 86400},   // midnight: the next one is a day away
  };
  for (const Case& c : cases) {
    // The base time is 8:00, so earlier hours subtract: 4:00 lies 14400 seconds before it, on the
    // same day.
    const time_t t = testing_support::kMarch1st2015At8 + (c.hour - 8) * 3600 + c.minute * 60;
    stand_clock_at(t);
    EXPECT_EQ(config.get_world_boss_start_dt(static_cast<int>(t)), c.delay) << c.hour << ":" << c.minute;
  }
}

// Fills the sections other than bosses and attack pairs, so that later loads have something to
// keep or clear. The leading zero of endtm matters: its digits are all valid octal, so a parser
// that picks the base from the prefix would return a different number without failing. The second
// gift has ani 3 to show that a value other than 1 sets the flag too.
const char* const full_play =
    "<root>"
    "<endlessmode><common refresh_buff='20' reset='50'/>"
    "<sp><plus><item coin='1000' v='50'/><item money='10' v='30'/></plus>"
    "<dt><item opendt='36000' closedt='43200'/></dt>"
    "<drop><item layer='5' i0='11003' i1='11010'/><item layer='10' i0='11030'/></drop></sp>"
    "<floor><item map_id='101' mode='1' r='10'/><item map_id='102' mode='2' param0='60'/></floor></endlessmode>"
    "<first_run_gift endtm='01427731200'><item index='0' key='1' goods_id='15' amount='1' once='1' ani='1'/>"
    "<item index='1' key='2' once='0' ani='3'/></first_run_gift>"
    "<daily_activity><item index='0' p='1' lv='10' desc='45001'/><item index='1' p='2' lv='15' desc='45002'/>"
    "</daily_activity>"
    "<copy_guide_item><item index='0' item_id='11003-11004-11005'/><item index='1' item_id='12001'/></copy_guide_item>"
    "</root>";

TEST(GlobalConfigActivityPlay, EndlessModeGiftsDailyActivitiesAndCopyGuide) {
  config_tree tree;
  tree.put_package("etc/activityplay_table.xml", full_play);
  global_config_t config;
  ASSERT_TRUE(config.load_activityplay_table("activityplay_table.xml"));
  const endless_config& e = config.endless;
  EXPECT_EQ(e.refresh_buff, 20);
  EXPECT_EQ(e.reset, 50);
  ASSERT_EQ(e.plus_count, 2);
  // Each plus row stores the running total of v: 50, then 50 + 30 = 80.
  EXPECT_EQ(e.plus[1].cumulative_v, 80);
  EXPECT_EQ(e.dt_count, 1);
  ASSERT_EQ(e.drop.size(), 2u);
  EXPECT_EQ(e.drop[0].items[1], 11010);
  EXPECT_EQ(e.drop[1].items[1], 0);
  ASSERT_EQ(e.floor_count, 2);
  EXPECT_EQ(e.floors[1].param0, 60);

  EXPECT_EQ(config.first_run_gift.endtm, 1427731200) << "endtm is decimal";
  ASSERT_EQ(config.first_run_gift.count, 2);
  EXPECT_EQ(config.first_run_gift.items[0].flags, static_cast<unsigned>(first_run_gift_once | first_run_gift_ani));
  EXPECT_EQ(config.first_run_gift.items[1].flags, static_cast<unsigned>(first_run_gift_ani));
  EXPECT_EQ(config.daily_activity_count, 2);
  EXPECT_EQ(config.daily_activities[1].desc, 45002);
  ASSERT_EQ(config.copy_guide_count, 2);
  // The attribute is split at its dashes; an id without a dash gives a list of one.
  EXPECT_EQ(config.copy_guides[0].item_id, (std::vector<int>{11003, 11004, 11005}));
  EXPECT_EQ(config.copy_guides[1].item_id, (std::vector<int>{12001}));

  // A file without these sections: no gifts, activities or guides; the end
  // time stays.
  tree.put_package("etc/activityplay_table.xml", "<root><first_run_gift/></root>");
  ASSERT_TRUE(config.load_activityplay_table("activityplay_table.xml"));
  EXPECT_EQ(config.first_run_gift.count, 0);
  EXPECT_EQ(config.first_run_gift.endtm, 1427731200);
  EXPECT_EQ(config.daily_activity_count, 0);
  EXPECT_EQ(config.copy_guide_count, 0);
  EXPECT_TRUE(config.copy_guides[0].item_id.empty());
}

// The failed check returns at once and nothing is rolled back. The object is then a mix: one
// attack pair from the new file, a plus_count of 0, and the later sections from the first load.
TEST(GlobalConfigActivityPlay, TheEndlessGuardKeepsTheEarlierSectionsAndReportsFailure) {
  config_tree tree;
  tree.put_package("etc/activityplay_table.xml", full_play);
  global_config_t config;
  ASSERT_TRUE(config.load_activityplay_table("activityplay_table.xml"));

  // An empty plus element and an absent one must fail alike. The second pass starts from what the
  // first one left behind.
  for (const char* plus : {"<plus/>", ""}) {
    tree.put_package("etc/activityplay_table.xml",
                     std::string("<root><atk><item to='1' v='2'/></atk><endlessmode><sp>") + plus +
                         "<dt/></sp><floor/></endlessmode>"
                         "<daily_activity><item index='0' desc='1'/></daily_activity></root>");
    config_log log;
    EXPECT_FALSE(config.load_activityplay_table("activityplay_table.xml")) << plus;
    const std::string warnings = log.text();
    EXPECT_NE(warnings.find("[WARN ]"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("] endless config plus amount must > 0\n"), std::string::npos) << warnings;
    EXPECT_EQ(config.attack_pair_count, 1) << "read before the endless mode";
    EXPECT_EQ(config.endless.plus_count, 0);
    // The new file has an empty dt, an empty floor and no drop, so the old counts show that the
    // loader stopped before them.
    EXPECT_EQ(config.endless.dt_count, 1) << "kept";
    EXPECT_EQ(config.endless.drop.size(), 2u) << "kept";
    EXPECT_EQ(config.endless.floor_count, 2) << "kept";
    EXPECT_EQ(config.daily_activity_count, 2) << "the daily activities of the earlier load stay";
    EXPECT_EQ(config.first_run_gift.count, 2);
    EXPECT_EQ(config.copy_guide_count, 2);
  }
}

// The drops and guide ids are held in vectors, so a loader that did not clear them would double
// the sizes to 4 and 6.
TEST(GlobalConfigActivityPlay, TwoReloadsEqualOne) {
  config_tree tree;
  tree.put_package("etc/activityplay_table.xml", full_play);
  global_config_t config;
  ASSERT_TRUE(config.load_activityplay_table("activityplay_table.xml"));
  ASSERT_TRUE(config.load_activityplay_table("activityplay_table.xml"));
  EXPECT_EQ(config.endless.drop.size(), 2u) << "a second load replaces, never appends";
  EXPECT_EQ(config.copy_guides[0].item_id.size(), 3u);
  EXPECT_EQ(config.copy_guide_count, 2);

  config.init("etc/");
  config.reload();
  const std::size_t drops = config.endless.drop.size();
  const std::vector<int> guide = config.copy_guides[0].item_id;
  config.reload();
  EXPECT_EQ(config.endless.drop.size(), drops);
  EXPECT_EQ(config.copy_guides[0].item_id, guide);
  EXPECT_EQ(config.copy_guide_count, 2);
  EXPECT_EQ(config.endless.plus_count, 2);
  EXPECT_EQ(config.endless.plus[1].cumulative_v, 80);

  // The update file takes precedence over the package file, which still holds the full table, so
  // the next reload sees an empty root.
  tree.put_update("etc/activityplay_table.xml", "<root/>");
  config.reload();
  EXPECT_TRUE(config.endless.drop.empty()) << "a reload empties the endless settings";
  EXPECT_EQ(config.endless.floor_count, 0);
  EXPECT_EQ(config.world_bosses[0].expect_dt, 300);
}

}  // namespace
