/*
 * Checks the loading of the activity reward table and of the star reward and wheel table, good
 * rows and bad. The helpers at the top assemble group and item records from element texts and can
 * leave out one named element, so each failing case differs from a valid record in a single place.
 * The tests write the text into a scratch tree, load it, and compare the records and, where rows
 * are refused, the warnings. The activity tests run in a pinned time zone, because their dates are
 * turned into seconds.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/data/global_config.h"
#include "tests/Classes/data/config_tree_fixture.h"
#include "tests/message_queue/time_zone_fixture.h"

namespace {

// The text goes in without escaping, so it may itself be XML but must not hold a stray "<" or "&".
std::string element(const char* name, const std::string& text) {
  return std::string("<") + name + ">" + text + "</" + name + ">";
}

// Builds one item; skip names the element to leave out, and a name that matches none of the fields
// leaves the item complete.
std::string activity_item_xml(const std::string& reward, const char* skip = "") {
  std::string text = "<item>";
  const std::pair<const char*, std::string> fields[] = {
      {"desc", "Recharge 60."}, {"needtype", "1"}, {"needNumber", "060"}, {"reward", reward}};
  for (const auto& [name, value] : fields) {
    if (std::string(name) != skip) text += element(name, value);
  }
  return text + "</item>";
}

// Builds one group with the same skip rule. The items element is written only when there are
// items, which lets a test make a group without one.
std::string group_xml(int type, const std::string& items, const char* skip = "") {
  std::string text = "<group>";
  const std::pair<const char*, std::string> fields[] = {
      {"type", std::to_string(type)}, {"title", "Spring"}, {"desc", "Recharge in spring."},
      {"starttime", "2015-03-01 00:00:00"}, {"endtime", "2015-03-15 23:59:59"}, {"isopen", "1"},
      {"image_normal", "a.png"}, {"image_select", "b.png"}, {"ismultiselect", "1"}};
  for (const auto& [name, value] : fields) {
    if (std::string(name) != skip) text += element(name, value);
  }
  if (!items.empty()) text += "<items>" + items + "</items>";
  return text + "</group>";
}

class GlobalConfigActivities : public testing_support::PinnedTimeZone {};

// Each piece ends with ";" and splits at "-" into id and amount. A piece without "-" still counts
// but gives 0 and 0, as "7;" shows, and an empty side gives 0 for that side alone, as "7-;" gives
// 7 and 0.
TEST_F(GlobalConfigActivities, TheRewardTextGrammar) {
  struct Case {
    const char* reward;
    std::vector<std::pair<int, int>> items;
  } cases[] = {
      {"1001-2;1002-5;", {{1001, 2}, {1002, 5}}},
      {"1001-2;1002-5", {{1001, 2}}},  // text after the last ";" is no piece
      {"7;", {{0, 0}}},
      {"7-;-3;", {{7, 0}, {0, 3}}},
      {"011003-010;", {{11003, 10}}},  // decimal
      {";;", {{0, 0}, {0, 0}}},
  };
  std::string items;
  // One item per case, in the order of the table, so the index of a case is also the index of its
  // item in the group.
  for (const Case& c : cases) items += activity_item_xml(c.reward);
  config_tree tree;
  tree.put_package("etc/activityreward.xml", "<root><groups>" + group_xml(1, items) + "</groups></root>");
  global_config_t config;
  ASSERT_TRUE(config.load_activity_reward("activityreward.xml"));
  for (std::size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    const activity_item* item = config.get_activity_item(1, static_cast<int>(i));
    ASSERT_NE(item, nullptr) << i;
    EXPECT_EQ(item->reward, cases[i].reward);
    // Fatal, because the loop below indexes the expected list with the same k.
    ASSERT_EQ(item->rewards.size(), cases[i].items.size()) << cases[i].reward;
    for (std::size_t k = 0; k < item->rewards.size(); ++k) {
      EXPECT_EQ(item->rewards[k].id, cases[i].items[k].first) << cases[i].reward;
      EXPECT_EQ(item->rewards[k].amount, cases[i].items[k].second) << cases[i].reward;
    }
  }
  EXPECT_EQ(config.get_activity_item(1, 0)->needNumber, 60) << "decimal: 060 is sixty";
  // The six cases fill positions 0 to 5, so 6 is the first one past the end.
  EXPECT_EQ(config.get_activity_item(1, 6), nullptr);
  EXPECT_EQ(config.get_activity_item(1, -1), nullptr);
  EXPECT_EQ(config.get_activity_item(2, 0), nullptr);
}

TEST_F(GlobalConfigActivities, GroupsTheirDatesAndTheirFlags) {
  config_tree tree;
  // Four groups, with types 2, 1, 2 and 3. The second and third have no items, and the last is
  // written by hand with a start time that is no date.
  tree.put_package("etc/activityreward.xml",
                   "<root><groups open='2015-03-01 00:00:00' close='2015-03-31 23:59:59'>" +
                       group_xml(2, activity_item_xml("1-1;")) + group_xml(1, "") + group_xml(2, "") +
                       "<group>" + element("type", "3") + element("title", "T") + element("desc", "D") +
                       element("starttime", "soon") + element("endtime", "2015-03-02 00:00:00") +
                       element("isopen", "01") + element("image_normal", "a") + element("image_select", "b") +
                       "</group></groups></root>");
  global_config_t config;
  config_log log;
  ASSERT_TRUE(config.load_activity_reward("activityreward.xml"));
  // Taken once and kept, as reading the log also ends the capture.
  const std::string warnings = log.text();
  EXPECT_EQ(config.activities.open, "2015-03-01 00:00:00");
  // The constant is eight in the morning, so taking off 8 * 3600 seconds gives midnight, when the
  // table opens.
  EXPECT_EQ(config.activities.open_t, testing_support::kMarch1st2015At8 - 8 * 3600);
  // Midnight on the 1st plus 31 days is midnight on April 1st; one second less is 23:59:59 on
  // March 31st.
  EXPECT_EQ(config.activities.close_t, testing_support::kMarch1st2015At8 - 8 * 3600 + 31 * 86400 - 1);
  EXPECT_EQ(config.activities.version, 0);
  ASSERT_EQ(config.activities.groups.size(), 4u) << "groups keep file order";
  const activity_group& first = config.activities.groups[0];
  EXPECT_EQ(first.type, 2);
  EXPECT_EQ(first.title, "Spring");
  EXPECT_EQ(first.start_t, config.activities.open_t);
  EXPECT_TRUE(first.isopen);
  EXPECT_TRUE(first.ismultiselect);
  EXPECT_EQ(first.items.size(), 1u);
  // The element is present with value 1 in this group too, but without items it is not looked at
  // and the flag stays false.
  EXPECT_FALSE(config.activities.groups[1].ismultiselect) << "read only with items";
  const activity_group& last = config.activities.groups[3];
  EXPECT_TRUE(last.isopen) << "the number 1, written 01";
  EXPECT_EQ(last.starttime, "soon");
  // An unreadable date does not drop the group: the text is kept, the time becomes 0 and a warning
  // is logged.
  EXPECT_EQ(last.start_t, 0);
  EXPECT_NE(warnings.find("starttime \"soon\" is not a date and time, read as 0"), std::string::npos) << warnings;
  // Groups 0 and 2 both have type 2, but the later one has no items, so this reward can come only
  // from the earlier.
  EXPECT_EQ(config.get_activity_item(2, 0)->rewards[0].id, 1) << "the first group of the type";
}

// A missing element costs just the record it belongs to: a bad group is dropped whole, while a bad
// item leaves its group and the items after it. An element that is present but empty, like the
// title in the last case, counts as missing.
TEST_F(GlobalConfigActivities, ARecordWithoutARequiredElementIsSkipped) {
  struct Case {
    std::string xml;
    const char* line;
  } cases[] = {
      {group_xml(1, "", "title"), "activity group on line 1 has no title, skipped"},
      {group_xml(1, "", "isopen"), "activity group on line 1 has no isopen, skipped"},
      {group_xml(1, activity_item_xml("1-1;"), "ismultiselect"), "activity group on line 1 has no ismultiselect"},
      {group_xml(1, activity_item_xml("1-1;", "reward") + activity_item_xml("2-2;")),
       "activity item on line 1 has no reward, skipped"},
      {group_xml(1, activity_item_xml("1-1;", "needNumber") + activity_item_xml("2-2;")),
       "activity item on line 1 has no needNumber, skipped"},
      {"<group><type>1</type><title/></group>", "activity group on line 1 has no title, skipped"},
  };
  for (const Case& c : cases) {
    // Scoped to the loop, so the tree of one case has reset the engine before the next case sets
    // its own paths.
    config_tree tree;
    // The valid group of type 9 follows the bad record, so finding it at the back proves that
    // reading went on.
    tree.put_package("etc/activityreward.xml", "<root><groups>" + c.xml + group_xml(9, "") + "</groups></root>");
    global_config_t config;
    config_log log;
    ASSERT_TRUE(config.load_activity_reward("activityreward.xml"));
    const std::string warnings = log.text();
    EXPECT_NE(warnings.find(c.line), std::string::npos) << c.line << "\n" << warnings;
    const activity_group& kept = config.activities.groups.back();
    EXPECT_EQ(kept.type, 9) << "the records after it still load";
    // The expected line tells which kind of record was refused, and with it how many groups must
    // remain.
    const bool item_case = std::string(c.line).find("activity item") != std::string::npos;
    if (item_case) {
      // The group with the bad item stays beside group 9, and its one item left is the second,
      // with reward "2-2;".
      ASSERT_EQ(config.activities.groups.size(), 2u) << c.line;
      ASSERT_EQ(config.activities.groups[0].items.size(), 1u) << c.line;
      EXPECT_EQ(config.activities.groups[0].items[0].rewards[0].id, 2) << c.line;
    } else {
      // The bad group is gone and group 9 stands alone.
      EXPECT_EQ(config.activities.groups.size(), 1u) << c.line;
    }
  }
}

TEST(GlobalConfigThreeStar, StarRewardsAndTheWheel) {
  config_tree tree;
  // The shares are running sums once loaded: 0.5, then 0.5 + 0.25 = 0.75, then 1.0.
  std::string wheel = "<item dict='12901' r='0.5'/><item dict='12902' r='0.25'/><item dict='11001' r='0.25'/>";
  tree.put_package("etc/three_star_table.xml",
                   "<root><three_star><item reward_star='6' treasurebox1='11030'/><box reward_star='12'/></three_star>"
                   "<zhuanpan><reset><item vip='0' p='10'/><item vip='3' p='8'/></reset>"
                   "<items>" + wheel + "</items></zhuanpan></root>");
  global_config_t config;
  ASSERT_TRUE(config.load_three_star_table("three_star_table.xml"));
  // The box element counts as a row as well, since it follows the first item.
  ASSERT_EQ(config.three_stars.size(), 2u);
  EXPECT_EQ(config.three_stars[1].reward_star, 12);
  ASSERT_EQ(config.wheel.reset.size(), 2u);
  EXPECT_EQ(config.wheel.reset[1].p, 8);
  ASSERT_EQ(config.wheel.count, 3);
  const float cumulative[] = {0.5f, 0.75f, 1.0f};
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(config.wheel.items[i].cumulative_r, cumulative[i]) << i;

  std::string many;
  // One row more than the wheel holds: indexes 0 to 23 fit, and the row with index 24 is refused.
  for (int i = 0; i < 25; ++i) many += "<item dict='" + std::to_string(i) + "' r='0.04'/>";
  tree.put_package("etc/three_star_table.xml", "<root><zhuanpan><items>" + many + "</items></zhuanpan></root>");
  config_log log;
  // Loads into the same configuration again. The count of 24 shows that the three earlier wheel
  // items were replaced, not added to.
  ASSERT_TRUE(config.load_three_star_table("three_star_table.xml"));
  EXPECT_NE(log.text().find("wheel item 24 is outside 0..23, row rejected"), std::string::npos);
  EXPECT_EQ(config.wheel.count, 24);

  config.clear_all_i();
  EXPECT_EQ(config.wheel.count, 0);
  EXPECT_TRUE(config.wheel.reset.empty());
}

}  // namespace
