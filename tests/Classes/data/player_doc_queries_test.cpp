// The document's derived queries over a small model and configuration set by
// hand: date-time texts and activity windows (with daylight saving), the
// players the town shows against a statistical model of a uniform shuffle,
// the guide types after a lost battle, active generals, soul places and
// kinds, title lookups, the friend order and the enhance hint.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <utility>

#include "engine_ext/window_functions.h"
#include "platform/engine/file_utils.h"
#include "tests/Classes/data/config_tree_fixture.h"
#include "tests/Classes/data/sample_doc_fixture.h"

namespace {

// A time zone for the test's life.
class zone {
 public:
  // The old value is copied before setenv, which may invalidate the pointer getenv gave. tzset
  // makes the C library take up the new zone for its local-time conversions.
  explicit zone(const char* tz) {
    const char* old = std::getenv("TZ");
    if (old) old_ = old;
    had_ = old != nullptr;
    setenv("TZ", tz, 1);
    tzset();
  }
  // Puts the environment back as it was, removing TZ if it was not set before, so later tests in
  // the process keep their zone.
  ~zone() {
    if (had_) {
      setenv("TZ", old_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::string old_;
  // Tells a TZ that was unset from one that was set but empty; old_ is empty in both cases.
  bool had_ = false;
};

class QueryTest : public SampleDocTest {
 protected:
  // The next general: ids 0, 1, 2, ... in the order added.
  void general(unsigned state) {
    // The id is the list's size before the push, so generals get the numbers the cases use as
    // wearers only if they are added in that order.
    const unsigned id = unsigned(doc->data.own.generals.size());
    doc->data.own.generals.push_back(general_info{id, 14000, 0, 1, 0, state});
  }
  // An own item {id, template, level, ..., flags, ..., wearer (-1: none)}.
  void item(unsigned id, unsigned template_id, unsigned level, unsigned wearer, unsigned flags = 0) {
    // Fields not set here stay zero, the stack amount word1 among them; a case that needs an
    // amount writes it afterwards. Storing under a used id replaces that item.
    item_info i{};
    i.uid = id;
    i.base_id = template_id;
    i.upgrade = level;
    i.word2 = flags;
    i.equip_pos = wearer;
    doc->data.own.items[id] = i;
  }
  // A soul {id, template, level, exp, owner, position, value}.
  void soul(unsigned id, unsigned template_id, unsigned owner, unsigned position, unsigned level = 1) {
    // Experience and value are always 0 here, so cases that need experience build their soul_info
    // by hand.
    doc->data.own.souls[id] = soul_info{id, template_id, level, 0, owner, position, 0};
  }
};

TEST_F(QueryTest, DateTimeTextsAreLocalTimeWithTheirOwnDaylightSaving) {
  {
    // The inner block ends this zone before the next one begins, so Berlin is not set on top of
    // it.
    zone utc("UTC");
    EXPECT_EQ(1772368205, player_doc::str_to_time_t("2026-03-01 12:30:05"));
  }
  zone berlin("Europe/Berlin");
  // Noon in Berlin is 10:00 UTC on this day. The same text read with the winter offset would come
  // out 3600 seconds later.
  EXPECT_EQ(1782900000, player_doc::str_to_time_t("2026-07-01 12:00:00")) << "summer time: UTC+2";
  EXPECT_EQ(1772368205 - 3600, player_doc::str_to_time_t("2026-03-01 12:30:05")) << "winter time: UTC+1";
  EXPECT_EQ(-1, player_doc::str_to_time_t("2026-07-01"));
  EXPECT_EQ(-1, player_doc::str_to_time_t(nullptr));
  // The C time structure counts years from 1900 and months from 0. Taking 1900, or 1 for the month
  // below, from the lowest int would overflow, so such a text has to be refused before the shift.
  EXPECT_EQ(-1, player_doc::str_to_time_t("-2147483648-1-1 0:0:0")) << "a year that cannot be shifted";
  EXPECT_EQ(-1, player_doc::str_to_time_t("2026--2147483648-1 0:0:0")) << "nor a month";
}

TEST_F(QueryTest, IsValidTimeIsFalseAtBothBounds) {
  EXPECT_FALSE(player_doc::IsValidTime(100, 200, 100));
  EXPECT_TRUE(player_doc::IsValidTime(100, 200, 101));
  EXPECT_TRUE(player_doc::IsValidTime(100, 200, 199));
  EXPECT_FALSE(player_doc::IsValidTime(100, 200, 200));
  // A window that ends before it begins contains no time, not even one between its two bounds.
  EXPECT_FALSE(player_doc::IsValidTime(200, 100, 150));
}

TEST_F(QueryTest, ActivityGroupsCountWhileEnabledAndStrictlyInsideTheirWindow) {
  zone utc("UTC");
  // Has to come before NowTime, or the windows below would be laid around a stale clock.
  CCTimerManagerUpdate();  // the frame clock reads the time
  const int now = player_doc::NowTime();
  char before[32], after[32];
  const time_t b = now - 3600, a = now + 3600;
  // The bounds are written as UTC while the document reads such texts as local time; the UTC zone
  // above makes the two agree. In another zone the offset could push the present out of its
  // one-hour margins.
  std::strftime(before, sizeof before, "%Y-%m-%d %H:%M:%S", std::gmtime(&b));
  std::strftime(after, sizeof after, "%Y-%m-%d %H:%M:%S", std::gmtime(&a));
  activity_groups& all = config()->activities;
  // Drops the sample's own groups, so that the count of valid ones below depends only on the five
  // added here.
  all.groups.clear();
  auto group = [&](int type, const char* start, const char* end, bool open) {
    activity_group g{};
    g.type = type;
    g.starttime = start;
    g.endtime = end;
    g.isopen = open;
    all.groups.push_back(g);
  };
  group(1, before, after, true);
  group(2, before, after, false);       // not enabled
  group(3, after, after, true);         // not begun
  group(4, before, before, true);       // over
  group(5, "soon", after, true);        // unreadable
  // Runs after the groups are in place. Of the five only type 1 is enabled, readable and has the
  // present strictly inside its window.
  doc->init_avalid_activity_group();
  const std::vector<activity_group> valid = doc->get_avalid_activity_group();
  ASSERT_EQ(1u, valid.size());
  EXPECT_EQ(1, valid[0].type);
  // The window of the activities as a whole is a pair of texts apart from the groups' own. Closing
  // it an hour ago is enough to shut it, though group 1 is still running.
  all.open = before;
  all.close = after;
  EXPECT_TRUE(doc->is_can_open_activity_all());
  all.close = before;
  EXPECT_FALSE(doc->is_can_open_activity_all());
}

class ShownPlayerTest : public QueryTest {
 protected:
  // `distinguished` players with distinction 1..n (uids 1..n) and `others` without (uids 100..).
  void in_view(unsigned distinguished, unsigned others) {
    // The distinction equals the uid, so a higher uid ranks higher; the cases below rely on this
    // to name the best players.
    for (unsigned i = 1; i <= distinguished; ++i) put(i, i);
    for (unsigned i = 0; i < others; ++i) put(100 + i, 0);
  }
  void put(unsigned uid, unsigned distinction) {
    player_kernel_simple p;
    p.uid = uid;
    p.L = distinction;
    doc->players_in_view[uid] = p;
  }
  // The second settings word picks the limit: 30 players for 0, 20 for 1 and nobody for 2.
  void density(unsigned d) { doc->data.settings.settings[1] = d; }
};

// A third of the limit of 30 is 10, so the five distinguished players all fit by rank and have to
// be in each result. That leaves 27 - 5 = 22 places for the 40 others.
TEST_F(ShownPlayerTest, TheDistinguishedComeFirstThenAUniformShareOfTheOthersUpToTheRoom) {
  in_view(5, 40);
  density(0);  // limit 30, room 27
  constexpr int kRuns = 2000;
  std::map<unsigned, int> times_shown;
  for (int seed = 0; seed < kRuns; ++seed) {
    // Fixed seeds repeat the same 2000 draws on each run of the test, so the statistical bound
    // below does not fail now and then by chance.
    srand48(seed);
    doc->calc_show_player();
    ASSERT_EQ(27u, doc->shown_players.size());
    for (unsigned uid = 1; uid <= 5; ++uid) ASSERT_TRUE(doc->shown_players.count(uid)) << uid;
    for (unsigned uid : doc->shown_players) ++times_shown[uid];
  }
  // 22 of the 40 others each time: each is shown with probability 0.55; over
  // 2000 runs its share lies within 0.05 of that (4.5 standard deviations).
  for (unsigned uid = 100; uid < 140; ++uid) {
    // In numbers, each of the others has to be shown between 1000 and 1200 times in the 2000 runs.
    // A shuffle that favours one end of the list would push some uids out of that band.
    EXPECT_NEAR(0.55, double(times_shown[uid]) / kRuns, 0.05) << uid;
  }
}

TEST_F(ShownPlayerTest, AtMostAThirdOfTheLimitIsTakenByRankAndDensityTwoShowsNobody) {
  // Fifteen distinguished players are more than the 20 / 3 = 6 that may go in by rank. Those six
  // are uids 10 to 15; the other 12 of the 18 places are left to the draw.
  in_view(15, 30);
  density(1);  // limit 20, room 18, the first 6 by rank
  for (int seed = 0; seed < 50; ++seed) {
    srand48(seed);
    doc->calc_show_player();
    ASSERT_EQ(18u, doc->shown_players.size());
    for (unsigned uid = 10; uid <= 15; ++uid) ASSERT_TRUE(doc->shown_players.count(uid)) << "the six best";
  }
  // The set still holds the 18 players of the last run, so this also shows that the old result is
  // dropped.
  density(2);
  doc->calc_show_player();
  EXPECT_TRUE(doc->shown_players.empty());
  density(9);  // any other value: the limit of density 0
  doc->calc_show_player();
  EXPECT_EQ(27u, doc->shown_players.size()) << "the room of density 0";
}

// The rows are small and hand-made so that each expected list can be read off the priority order,
// the lock bits and the two opening levels.
class GuideTest : public QueryTest {
 protected:
  void SetUp() override {
    QueryTest::SetUp();
    // This one row, at level 30, serves own levels up to 30: the cases find it at 15 and 25, and
    // at 31 there is none.
    config()->level_compares = {level_compare{30, 1000, 1000, 1000, 0, 1000, 1000, 0, 1000}};
    config()->guide_priorities = {guide_priority{30, {7, 6, 5, 4, 3, 2, 1}}};
    // The own level of 25 set below is past both opening levels, so neither holds a type back
    // until a case lowers it.
    config()->custom.slot = 10;
    config()->custom.totem = 20;
    doc->quick.m_level = 25;
    // All bits set means no type is locked; a case clears the bits of those it wants out.
    doc->data.settings.word1 = 0xFFFFFFFF;
  }
};

TEST_F(GuideTest, TheFailGuideStopsAtThreeTypesInPriorityOrder) {
  EXPECT_EQ((std::vector<int>{7, 6, 5}), doc->get_fail_guide_type());
  // Bit 15 belongs to type 7 and bit 13 to type 5. Without them the order 7, 6, 5, 4, 3, 2, 1
  // gives 6, 4, 3 as its first three.
  doc->data.settings.word1 &= ~((1u << 15) | (1u << 13));  // types 7 and 5 locked
  EXPECT_EQ((std::vector<int>{6, 4, 3}), doc->get_fail_guide_type());
  // The two locks still hold. Engraving, type 3, is now closed as well, so type 2 moves up into
  // its place.
  doc->quick.m_level = 15;  // engraving opens at 20
  EXPECT_EQ((std::vector<int>{6, 4, 2}), doc->get_fail_guide_type());
}

TEST_F(GuideTest, WithoutARowAtTheOwnLevelThereIsNoTypeAndTypesOutsideOneToSevenHaveNoLevel) {
  doc->quick.m_level = 31;
  EXPECT_EQ(nullptr, doc->get_guide_level_compare());
  EXPECT_EQ(nullptr, doc->get_guide_priority());
  EXPECT_TRUE(doc->get_fail_guide_type().empty());
  for (int type : {0, 8, -1}) EXPECT_EQ(-1, doc->get_type_min_lv(type)) << type;
}

TEST_F(GuideTest, TheGeneralsTypeCountsTheActiveOnes) {
  // No general at all gives -1 and the two active ones below give 1: the value is the number of
  // active generals less one.
  EXPECT_EQ(-1, doc->get_type_min_lv(7));
  general(4);
  general(3);
  general(4);
  EXPECT_EQ(1, doc->get_type_min_lv(7));
}

TEST_F(QueryTest, OnlyAGeneralInState4IsActive) {
  general(4);
  general(3);
  EXPECT_TRUE(doc->is_wujing_online(0));
  EXPECT_FALSE(doc->is_wujing_online(1));
  EXPECT_FALSE(doc->is_wujing_online(2)) << "no such general";
  EXPECT_FALSE(doc->is_wujing_online(-1));
  // A second entry with id 0 is pushed by hand, because the helper would give it id 2. Its state 3
  // overrides the state 4 of the first entry.
  doc->data.own.generals.push_back(general_info{0, 14000, 0, 1, 0, 3});
  EXPECT_FALSE(doc->is_wujing_online(0)) << "the last general with the id counts";
}

TEST_F(QueryTest, SoulPlacesAndKinds) {
  constexpr unsigned kBag = 0xFFFFFFFF;
  EXPECT_EQ(0, doc->get_soul_bag_empty_pos());
  soul(1, 15003, kBag, 0);
  soul(2, 15003, kBag, 1);
  soul(3, 15001, 1, 2);  // on a general, place 2: not a bag place
  // Bag places 0 and 1 are taken, and soul 3 has position 2 on a general, so place 2 of the bag is
  // still the first free one.
  EXPECT_EQ(2, doc->get_soul_bag_empty_pos());
  // Fills places 2 to 26 under ids 12 to 36, clear of the souls already there and of those added
  // below.
  for (unsigned place = 2; place < 27; ++place) soul(10 + place, 15001, kBag, place);
  EXPECT_EQ(-1, doc->get_soul_bag_empty_pos()) << "all 27 used";

  soul(50, 15003, 1, 0);  // kind 0x4
  soul(51, 15009, 1, 1);  // kind 0x4 too
  soul(52, 15100, 1, 3);  // no kind
  // The answers are 0 for a kind not yet on the general, 2 for a repeated kind and 3 for a soul
  // without a kind. Soul 50 is already on general 1 itself; what makes it a repeat is soul 51, not
  // its own entry.
  EXPECT_EQ(2, doc->check_soul_attr_valid(doc->data.own.souls[50], 1));
  EXPECT_EQ(0, doc->check_soul_attr_valid(doc->data.own.souls[3], 1));
  EXPECT_EQ(3, doc->check_soul_attr_valid(doc->data.own.souls[52], 1));
  EXPECT_EQ(0, doc->check_soul_attr_valid(doc->data.own.souls[50], 2)) << "another general";
}

TEST_F(QueryTest, TitleLookupsStopAtAnEmptyEntryAndNotificationsRefreshEveryCopy) {
  CGetChengHaoResponse& titles = doc->title_list;
  titles.count = 4;
  titles.list[0].id = 5;
  titles.list[1].id = 6;
  titles.list[2].id = 0;
  titles.list[3].id = 7;  // after an empty entry
  // The lookup gives the address of the entry in the list, not a copy. Id 7 is inside the count of
  // 4 but behind the empty third entry, so it is not found.
  EXPECT_EQ(&titles.list[1], doc->get_chenghaoElem(6));
  EXPECT_EQ(nullptr, doc->get_chenghaoElem(7));
  // Fills the gap with a second entry of id 6. A refresh that stopped at the first match would
  // leave this one with its old words.
  titles.list[2].id = 6;
  chenghaoElem changed{6, 1, 2, 3, 4};
  doc->refresh_chenghao_item(changed);
  EXPECT_EQ(4u, titles.list[1].word4);
  EXPECT_EQ(4u, titles.list[2].word4);

  CGetAchievementResponse& achievements = doc->achievement_list;
  achievements.count = 1;
  // The first word after the id is the state: 2 counts as already rewarded, while 1 in the second
  // check does not.
  achievements.list[0] = achievementEle{9, 2, 0};
  EXPECT_TRUE(doc->is_already_reward_achievement_id(9));
  achievements.list[0].word1 = 1;
  EXPECT_FALSE(doc->is_already_reward_achievement_id(9));

  // Of the shown titles the query gives one other than the title asked about: 8 for 5 and 5 for 8.
  // Empty slots are passed over, and 0 means no other title is shown.
  unsigned* shown = doc->data.own.shown_titles;
  shown[0] = 0;
  shown[1] = 5;
  shown[2] = 8;
  EXPECT_EQ(8u, doc->check_is_title(5));
  EXPECT_EQ(5u, doc->check_is_title(8));
  shown[2] = 0;
  EXPECT_EQ(0u, doc->check_is_title(5));
}

TEST_F(QueryTest, FriendsOrderByPresenceThenOnlineThenLevel) {
  friend_kernel_simple online_low, online_high, offline_high;
  online_low.simple.A = 1;
  online_low.level = 10;
  online_high.simple.A = 1;
  online_high.level = 30;
  offline_high.simple.A = 0;
  offline_high.level = 50;
  // A null entry sorts behind a present one, and two nulls are equal. Answering true for equal
  // entries would break the strict ordering that std::sort requires.
  EXPECT_TRUE(player_doc::sort_friend_fun_t(&offline_high, nullptr));
  EXPECT_FALSE(player_doc::sort_friend_fun_t(nullptr, &offline_high));
  EXPECT_FALSE(player_doc::sort_friend_fun_t(nullptr, nullptr));
  // Being online outweighs the level: level 10 online goes before level 50 offline. Levels count
  // only between friends of the same presence.
  EXPECT_TRUE(player_doc::sort_friend_fun_t(&online_low, &offline_high));
  EXPECT_FALSE(player_doc::sort_friend_fun_t(&offline_high, &online_low));
  EXPECT_TRUE(player_doc::sort_friend_fun_t(&online_high, &online_low));
  EXPECT_FALSE(player_doc::sort_friend_fun_t(&online_low, &online_high));
}

}  // namespace

namespace {

// The sample's weapon 11201 (type 1) upgrades by rule 1: level 2 costs 120.
TEST_F(QueryTest, TheEnhanceHintAsksForAnActiveGeneralsItemBelowTheOwnLevelAndAnAffordableRule) {
  // Cases run with general 0 on battle and general 1 not, so a row's wearer alone decides whether
  // its item can count.
  constexpr unsigned kWeapon = 11201, kNotWorn = 0xFFFFFFFF;
  general(4);  // 0: on battle
  general(3);  // 1: not
  struct Row {
    const char* what;
    unsigned wearer, level;
    unsigned long long money;
    short own_level;
    int type, general;
    int hint;
  };
  // The level is both the key of the rule row and bounded by the own level: level 2 costs 120 and
  // passes at own level 12, but not at own level 2. Level 0 has no row, so 1000 money does not
  // help.
  const Row rows[] = {
      {"a cost exactly equal to the money", 0, 2, 120, 12, 1, -1, 1},
      {"one short of the cost", 0, 2, 119, 12, 1, -1, 0},
      {"the general asked for", 0, 2, 120, 12, 1, 0, 1},
      {"another general asked for", 0, 2, 120, 12, 1, 1, 0},
      {"a general not on battle", 1, 2, 1000, 12, 1, -1, 0},
      {"and asked for by name", 1, 2, 1000, 12, 1, 1, 0},
      {"not worn", kNotWorn, 2, 1000, 12, 1, -1, 0},
      {"another item type", 0, 2, 1000, 12, 2, -1, 0},
      {"at the own level", 0, 2, 1000, 2, 1, -1, 0},
      {"a level the rule does not cover", 0, 0, 1000, 12, 1, -1, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Only the items start afresh for each row; the two generals added above stay.
    doc->data.own.items.clear();
    item(1, kWeapon, r.level, r.wearer);
    doc->data.own.kernel.value64 = r.money;
    doc->quick.m_level = r.own_level;
    EXPECT_EQ(r.hint, doc->is_can_enhance_equip2(r.type, r.general));
  }
}

}  // namespace

namespace {

// The sample's soul 15001 levels by rule 200 (needs 100, 300, 600, ... over
// ten levels); its soul places open at levels 10 and 20, then at VIP 1.
TEST_F(QueryTest, SoulLevelsOrderAndThePlacesOfAGeneral) {
  // The fourth value is the experience. 350 reaches the needs of 100 and 300 but not 600, which
  // gives level 2.
  soul_info s{1, 15001, 0, 350, 0, 0, 0};
  doc->calc_soul_level(s);
  EXPECT_EQ(2u, s.word3);
  s.word4 = 100000;
  doc->calc_soul_level(s);
  EXPECT_EQ(9u, s.word3) << "the last level of the rule";
  // The word is an index into the rule's rows, so one past their end has to be left as it is
  // instead of being looked up.
  s.word3 = 0xFFFFFFFF;  // a level word past the rule's rows
  doc->calc_soul_level(s);
  EXPECT_EQ(0xFFFFFFFFu, s.word3);

  // All three have level 0, so only quality and experience can order them. 15001 and 15006 share a
  // quality that is below 15002's.
  const soul_info low{1, 15001, 0, 500, 0, 0, 0}, high{2, 15002, 0, 0, 0, 0, 0}, low_less{3, 15006, 0, 100, 0, 0, 0};
  // Lower quality comes first. With the flag set, equal quality is settled by experience, so 100
  // goes before 500; without it neither goes before the other.
  EXPECT_TRUE(player_doc::compare_soul(low, high, false));
  EXPECT_FALSE(player_doc::compare_soul(high, low, false));
  EXPECT_FALSE(player_doc::compare_soul(low_less, low, false)) << "equal quality without the flag";
  EXPECT_TRUE(player_doc::compare_soul(low_less, low, true));

  // Level 25 opens the first two places, so once both are filled the third depends on the VIP
  // level alone.
  doc->quick.m_level = 25;
  doc->quick.m_vip_level = 0;
  EXPECT_EQ(0, doc->get_soul_general_empty_pos(1));
  soul(10, 15001, 1, 0);
  EXPECT_EQ(1, doc->get_soul_general_empty_pos(1));
  soul(11, 15001, 1, 1);
  EXPECT_EQ(-1, doc->get_soul_general_empty_pos(1)) << "the third place opens at VIP 1";
  doc->quick.m_vip_level = 1;
  EXPECT_EQ(2, doc->get_soul_general_empty_pos(1));
  EXPECT_EQ(0, doc->get_soul_general_empty_pos(2)) << "another general's places are its own";
}

}  // namespace

namespace {

TEST_F(QueryTest, TheThreeStarRowOfTheStoredIndexAndNoneAfterTheTable) {
  ASSERT_EQ(3u, config()->three_stars.size()) << "the sample's rows";
  // This word of the stored data is the index of the next chest row, counted from 0. With three
  // rows, index 3 means that all have been passed, and there is no row to give.
  doc->data.tmp.E[11] = 1;
  ASSERT_NE(nullptr, doc->get_three_star_item());
  EXPECT_EQ(12, doc->get_three_star_item()->reward_star);
  doc->data.tmp.E[11] = 3;
  EXPECT_EQ(nullptr, doc->get_three_star_item());
}

// The sample's sections 0: normal 101-103, jinyin 201-202, mowang 301-302;
// normal section 1: 104-106. Its chests need 6, 12 and 18 stars.
TEST_F(QueryTest, TheStarsOfTheOpenSectionsOfEveryKindAndTheChestTheyReach) {
  // Sections 0 hold 3 + 2 normal stars, 1 jinyin and 2 mowang, 8 in all; map 104 of normal section
  // 1 brings them to 11. Map 999 is in no section, so its 3 stars do not count.
  const std::pair<unsigned, unsigned> scores[] = {{101, 3}, {102, 2}, {201, 1}, {301, 2}, {104, 3}, {999, 3}};
  for (auto [map, stars] : scores) doc->data.map_scores[map] = mapscore_info{0, map, 0, stars};
  // Map 101 listed again in an open section of another kind counts once.
  config()->map_sections.sections[2][1] = stage_section{1, 0, 1, {101}};
  struct Row {
    const char* what;
    unsigned unlocked_bits, chest;
    int stars;
    bool claimable;
  };
  // In these rows bit 16 + n opens sections 0 to n, and no bit at all still leaves sections 0
  // open. Bit 31 would reach section 15, past the table, and must stop at the last one there is.
  const Row rows[] = {
      {"sections 0 only: a new player's", 0, 0, 8, true},
      {"sections 0 only, the second chest", 1u << 16, 1, 8, false},
      {"sections 0 and 1", 1u << 17, 1, 11, false},
      {"sections 0 to 15: the twelve there are", 1u << 31, 1, 11, false},
      {"past the last chest", 1u << 17, 3, 11, false},
  };
  for (const Row& r : rows) {
    doc->data.settings.unlocked_scene_bits = r.unlocked_bits;
    // Has to follow each change of the unlock bits, because the limit is worked out from them and
    // would otherwise be the previous row's.
    doc->calc_scene_limit();
    doc->data.tmp.E[11] = r.chest;
    EXPECT_EQ(r.stars, doc->get_current_star_number()) << r.what;
    // The chest index picks the stars needed: 8 is enough for the 6 of chest 0 but not for the 12
    // of chest 1, and an index past the last chest can never be claimed.
    EXPECT_EQ(r.claimable, doc->is_can_reward_three_treasure_box()) << r.what;
  }
  doc->data.tmp.E[11] = 1;
  // Map 105 belongs to normal section 1, still open from the last row, so its single star lifts 11
  // to the 12 that chest 1 needs.
  doc->data.map_scores[105] = mapscore_info{0, 105, 0, 1};
  EXPECT_EQ(12, doc->get_current_star_number());
  EXPECT_TRUE(doc->is_can_reward_three_treasure_box()) << "12 of 12";
}

}  // namespace

namespace {

// The sample's templates: 11201 and 11211 type 1, 11202 type 2, 11203 type 3.
TEST_F(QueryTest, TheWornEquipmentOfATypeCountsOnActiveGeneralsOnly) {
  general(4);  // 0
  general(3);  // 1
  general(4);  // 2
  // Items 1 and 2 are of type 1 and on the active generals 0 and 2, which gives the count of 2.
  // Item 3 is on a general not on battle and item 4 is not worn, so types 2 and 3 count 0.
  item(1, 11201, 1, 0);
  item(2, 11211, 1, 2);
  item(3, 11202, 1, 1);
  item(4, 11203, 1, 0xFFFFFFFF);
  struct Row {
    int type, general;
    bool same;
    int number;
  };
  const Row rows[] = {
      {1, -1, true, 2}, {1, 0, true, 2}, {1, 1, false, 2}, {2, -1, false, 0},
      {2, 1, false, 0}, {3, -1, false, 0}, {8, -1, false, 0}, {-1, -1, false, 0},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.same, doc->is_same_equip_general(r.type, r.general)) << r.type << " " << r.general;
    EXPECT_EQ(r.number, doc->get_number_from_item_type(r.type)) << r.type;
  }
}

// The sample's templates 11001-11003 sort 1-3; 99999 has no base record.
TEST_F(QueryTest, BagCellsAndTheBagsOrder) {
  // This bit in the item's flags word marks an item that takes up a bag cell.
  constexpr unsigned kCell = 0x200000, kNotWorn = 0xFFFFFFFF;
  auto put = [&](unsigned id, unsigned template_id, unsigned flags, unsigned wearer) {
    item(id, template_id, 0, wearer, flags);
  };
  put(1, 11003, kCell, kNotWorn);
  put(2, 99999, kCell, kNotWorn);
  put(3, 11001, kCell, kNotWorn);
  put(4, 11002, kCell, 0);         // worn
  put(5, 11002, 0, kNotWorn);      // no cell
  // Another bit is set beside the cell bit, so the flag has to be tested by mask, not by equality.
  put(6, 11002, kCell | 1, kNotWorn);
  // Items 1, 2, 3 and 6 take a cell. The one without a base record counts too.
  EXPECT_EQ(4, doc->get_used_cell());
  doc->vip_row.bag = 2;
  EXPECT_EQ(4 * 5 * 2, doc->get_bag_cell()) << "4 columns, 5 rows, 2 pages";
  // Twenty cells a page times this page count does not fit an int, so the result has to stop at
  // the largest int instead of wrapping round.
  doc->vip_row.bag = 0x7FFFFFFF;  // a page count from a table
  EXPECT_EQ(0x7FFFFFFF, doc->get_bag_cell());

  player_doc::bag_item out[8] = {};
  // The count goes in as the room in the array and comes back as the number of entries filled, so
  // it is set again before the second call.
  int count = 8;
  doc->sort_item_default(out, count);
  ASSERT_EQ(4, count);
  std::vector<unsigned> ids;
  for (int i = 0; i < count; ++i) ids.push_back(out[i].id);
  EXPECT_EQ((std::vector<unsigned>{3, 6, 1, 2}), ids) << "by sort key, the one without a base record last";
  EXPECT_EQ(11001u, out[0].base_id);

  // The cut is made before the sort: with room for two, the items with ids 1 and 2 are taken and
  // then ordered, though 3 and 6 would come first in the whole bag.
  count = 2;
  doc->sort_item_default(out, count);
  ASSERT_EQ(2, count) << "only as many as asked";
  EXPECT_EQ(1u, out[0].id);
  EXPECT_EQ(2u, out[1].id);
}

}  // namespace

namespace {

// The sample's tables, and a wing 12001 (type 7) that levels by the sample's
// wing rule 300 (levels 0-9), upgrades for 500 and two of 11004 a level and
// evolves from level 5.
class WingHintTest : public QueryTest {
 protected:
  void SetUp() override {
    QueryTest::SetUp();
    // The root is switched before the reload below, so that the changed upgrade and level tables
    // are the ones read.
    engine::FileUtils::instance()->setAssetsRoot(tree_.package_path(""));
    tree_.copy_sample();
    std::string upgrades = config_tree::read_file(tree_.package_path("etc/upgrade_table.xml"));
    // It evolves into 12002 from level 5 for 5000 and three of 11004.
    std::string wing_rule =
        "<rule id=\"12001\" amount=\"10\" dict=\"11004\" amount0=\"3\" lv=\"5\" del=\"1\" c=\"5000\" dst=\"12002\">";
    // Writes one row for each level from 0 to 9, matching the amount of 10 in the rule's head.
    // Each costs 500 money and two of 11004.
    for (int lv = 0; lv < 10; ++lv) {
      wing_rule += "<item lv=\"" + std::to_string(lv) +
                   "\" c=\"500\" dict=\"11004\" amount=\"2\" protect=\"0\" r=\"0\" f=\"0\" money0=\"0\" money1=\"0\" />";
    }
    upgrades.replace(upgrades.find("</wing>"), 0, wing_rule + "</rule>");
    tree_.put_package("etc/upgrade_table.xml", upgrades);
    std::string levels = config_tree::read_file(tree_.package_path("etc/level_table.xml"));
    // The five characters of the map tag are skipped, so the new item becomes the first inside it
    // and ties wing 12001 to level rule 300.
    levels.replace(levels.find("<map>") + 5, 0, "<item i=\"12001\" id=\"300\" />");
    tree_.put_package("etc/level_table.xml", levels);
    config()->reload();
    general(4);  // 0
    general(3);  // 1
    doc->quick.m_level = 30;
  }
  // Lists the stack under its template as well, as the material checks need the item index to find
  // what the bag holds.
  void hold(unsigned id, unsigned template_id, unsigned amount) {
    item(id, template_id, 0, 0xFFFFFFFF);
    doc->data.own.items[id].word1 = amount;
    doc->data.item_index[template_id].push_back(id);
  }

  // The wing at a level on a general, `material` of 11004 in the bag, and the money.
  void only_wing(unsigned level, unsigned wearer, unsigned material, unsigned long long money) {
    // Items and index are emptied together, or the index would still list material stacks from the
    // row before.
    doc->data.own.items.clear();
    doc->data.item_index.clear();
    item(1, 12001, level, wearer);
    hold(2, 11004, material);
    doc->data.own.kernel.value64 = money;
  }

  config_tree tree_;
};

TEST_F(WingHintTest, AWingNeedsANextLevelAnAffordableRuleAndItsMaterials) {
  struct Row {
    const char* what;
    unsigned level, wearer, material;
    unsigned long long money;
    int hint;
  };
  // The first row has exactly what the rule asks, and each of the others changes one thing. Level
  // 9 is the last of the ten levels, and 0x7FFFFFFF is the largest int, whose next level would
  // overflow.
  const Row rows[] = {
      {"all there, the money exactly the cost", 1, 0, 2, 500, 1},
      {"one short of the cost", 1, 0, 2, 499, 0},
      {"one material short", 1, 0, 1, 500, 0},
      {"the last level", 9, 0, 2, 500, 0},
      {"a level word without a next int", 0x7FFFFFFF, 0, 2, 500, 0},
      {"a general not on battle", 1, 1, 2, 500, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    only_wing(r.level, r.wearer, r.material, r.money);
    EXPECT_EQ(r.hint, doc->is_can_enhance_equip(7, -1, -1));
  }
}

TEST_F(WingHintTest, OtherwiseTheEquipmentOfEveryTypeButTheOneLeftOut) {
  item(1, 11201, 2, 0);  // a weapon, type 1, whose level 2 costs 120
  doc->data.own.kernel.value64 = 120;
  // With type 0 the second argument is the type left out and the third the general, -1 for any.
  // The weapon is of type 1, so leaving out type 2 still finds it.
  EXPECT_EQ(1, doc->is_can_enhance_equip(0, 2, -1));
  EXPECT_EQ(0, doc->is_can_enhance_equip(0, 1, -1)) << "its type left out";
  EXPECT_EQ(0, doc->is_can_enhance_equip(0, 2, 1)) << "another general";
  EXPECT_EQ(0, doc->is_can_enhance_equip(7, -1, -1)) << "wings only";
}

TEST_F(WingHintTest, AWingEvolvesAtTheRulesLevelWithItsCostAndMaterials) {
  struct Row {
    const char* what;
    unsigned level, wearer, material;
    unsigned long long money;
    int other, hint;
  };
  // Evolving asks for level 5, 5000 money and three of 11004, apart from the 500 and two that a
  // plain level costs. Level 4 with everything else in place is still refused.
  const Row rows[] = {
      {"all there", 5, 0, 3, 5000, -1, 1},
      {"below the rule's level", 4, 0, 3, 5000, -1, 0},
      {"one short of the cost", 5, 0, 3, 4999, -1, 0},
      {"one material short", 5, 0, 2, 5000, -1, 0},
      {"a general not on battle", 5, 1, 3, 5000, -1, 0},
      {"another item left out", 5, 0, 3, 5000, 2, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    only_wing(r.level, r.wearer, r.material, r.money);
    EXPECT_EQ(r.hint, doc->is_can_evolve_equip(7, r.other, -1));
  }
  // Replaces the wing under the same id and keeps the three materials of the last row, so neither
  // these nor the money can be why the weapon is refused.
  item(1, 11201, 9, 0);  // a weapon has no wing rule
  doc->data.own.kernel.value64 = 100000;
  EXPECT_EQ(0, doc->is_can_evolve_equip(1, -1, -1));
}

}  // namespace

namespace {

TEST_F(QueryTest, APlayersShownTitlesAndNameColour) {
  doc->data.login.uid = 10442;  // the own uid
  const unsigned own[4] = {3, 0, 7, 9};
  std::copy(own, own + 4, doc->data.own.shown_titles);
  // Filled with ones, so that the zeros expected for an unknown player show that the query clears
  // the array even when it returns false.
  unsigned out[4] = {1, 1, 1, 1};
  EXPECT_TRUE(doc->get_chenghao_show(10442, out));
  EXPECT_EQ(std::vector<unsigned>(own, own + 4), std::vector<unsigned>(out, out + 4));
  EXPECT_FALSE(doc->get_chenghao_show(55555, out)) << "a player not known";
  EXPECT_EQ(std::vector<unsigned>(4, 0), std::vector<unsigned>(out, out + 4));
  player_kernel_simple seen;
  seen.uid = 55555;
  // Only the second title of the seen player is set, and it has to come out in the second place
  // with zeros around it.
  seen.M[1] = 54129;
  doc->players_in_view[55555] = seen;
  EXPECT_TRUE(doc->get_chenghao_show(55555, out)) << "a player in view, whose data are not cached";
  EXPECT_EQ((std::vector<unsigned>{0, 54129, 0, 0}), std::vector<unsigned>(out, out + 4));
  EXPECT_EQ(0xFFFFFFu, doc->get_player_name_color(10442)) << "white";
}

}  // namespace

namespace {

TEST_F(QueryTest, ASectionHoldsMoreStagesThanTheMapsWithScoresAndTheZonesShareWord) {
  // The table is indexed by kind and then by section, while the query takes the section first and
  // the kind last.
  stage_section& section = config()->map_sections.sections[1][2];
  section.amount = 2;
  EXPECT_TRUE(doc->is_in_section(2, 0, 1));
  // Only the number of maps with scores counts against the section's 2 stages: 0 and 1 are below
  // it, 2 is not. Which maps they are makes no difference here.
  doc->data.map_scores[101] = mapscore_info{};
  EXPECT_TRUE(doc->is_in_section(2, 0, 1));
  doc->data.map_scores[102] = mapscore_info{};
  EXPECT_FALSE(doc->is_in_section(2, 0, 1)) << "two maps, two stages";
  // Pairs of section and kind just outside the table on either side have to give false without
  // reading it.
  for (auto [index, kind] : {std::pair{12, 1}, std::pair{-1, 1}, std::pair{2, 4}, std::pair{2, -1}}) {
    EXPECT_FALSE(doc->is_in_section(index, 0, kind)) << index << " " << kind;
  }

  EXPECT_FALSE(doc->is_share_reward_zone_sp());
  doc->zone.fenxiang.half2 = 1;
  EXPECT_TRUE(doc->is_share_reward_zone_sp());
}

}  // namespace
