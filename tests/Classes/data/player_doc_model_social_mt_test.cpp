// Rewards, notices, mail and battle groups through the real network thread
// and pump, with bodies the Python game server encodes: a reward notice shows
// only for the pending id; the notice ring keeps the last 15 of 20 lines; the
// daily rewards' answers end their waits and show a refusal; the group steps
// 1 to 5 apply, and a join into a full group is ignored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/ui/CCNotificationLayer.h"
#include "platform/engine/audio_engine.h"
#include "tests/Classes/data/model_fixture.h"

namespace {

using model_test::Fields;
using model_test::item;

constexpr unsigned kQaInfo = 0x20F4, kRankEndless = 0x20E2;

// 0x2035 and its kin: u32 result; u32; u32 reward id; u32; u16
Fields reward_answer(unsigned result, unsigned reward) { return Fields().u32s({result, 0, reward, 0}).u16(0); }

// 0x2028: u32 reward id; u32 money; u32 second currency; u32 x8; u16 n, then item_info[n]
Fields reward_notice(unsigned id, unsigned money, std::vector<Fields> items = {}) {
  Fields f;
  f.u32s({id, money, 0, 0, 0, 0, 0, 0, 0, 0, 0}).u16(unsigned(items.size()));
  for (const Fields& i : items) f.add(i);
  return f;
}

class SocialTest : public model_test::ModelTest {};

TEST_F(SocialTest, ARewardNoticeIsShownOnlyForThePendingRewardId) {
  log_in({
      {kQaInfo,
       {{0x2035, reward_answer(0, 77)},
        {0x2028, reward_notice(78, 500)},                           // another id
        {0x2028, reward_notice(77, 100, {item(0, 11001, 2)})},      // the pending one
        {0x2028, reward_notice(77, 300)}}},                          // shown already
      {kRankEndless, {{0x2028, reward_notice(79, 50)}, {0x2037, reward_answer(0, 79)}}},  // the answer comes late
  });
  catch_log();
  doc()->get_qa_info();
  bool in = until_received(0x2028, 3);
  doc()->get_rank_endless();
  in = in && until_received(0x2037);
  const std::vector<std::string> shown = log_lines("float item");
  thread_log.reset();
  ASSERT_TRUE(in);
  EXPECT_EQ((std::vector<std::string>{"float item 12902 amount 100 mode 0", "float item 11001 amount 2 mode 0"}), shown);
  EXPECT_EQ(79, doc()->pending_reward_id) << "kept for a notice that may still come";
  std::vector<std::string> effects;
  for (const engine::AudioCall& c : engine::AudioEngine::instance()->calls()) {
    if (c.what == "playEffect") effects.push_back(c.file);
  }
  EXPECT_EQ((std::vector<std::string>{"sounds/511.wav", "sounds/511.wav"}), effects) << "each reward answer's sound";
}

TEST_F(SocialTest, TheDailyRewardAnswersEndTheirWaitsAndShowARefusal) {
  log_in({{kQaInfo, {{0x2039, Fields().u32(0)}}}, {kRankEndless, {{0x20F9, Fields().u32(5)}}}});
  CCNotificationLayer* overlay = CCNotificationLayer::instance();
  catch_log();
  doc()->get_daily_reward(3);
  const bool first = overlay->awaited_message() == 0x2039;
  doc()->get_qa_info();  // the answer comes with this one's
  bool in = until_received(0x2039);
  const bool first_ended = overlay->awaited_message() == 0;
  doc()->get_daily_activity_reward(2);
  const bool second = overlay->awaited_message() == 0x20F9;
  doc()->get_rank_endless();
  in = in && until_received(0x20F9);
  const bool second_ended = overlay->awaited_message() == 0;
  const std::vector<std::string> texts = log_lines("float text");
  thread_log.reset();
  ASSERT_TRUE(in);
  EXPECT_TRUE(first && first_ended && second && second_ended) << "each answer ends its wait";
  EXPECT_EQ(std::vector<std::string>{"float text Not enough gold ingots."}, texts) << "only the refusal is shown";
}

TEST_F(SocialTest, ANoticeOfTwentyLinesKeepsTheLastFifteenAndCountsTwenty) {
  Fields notice;  // u16 n, then {u32 sender; str[36] name; u16 marquee; u16; u16 target; u32 channel; str[2048] text}
  notice.u16(20);
  for (unsigned i = 1; i <= 20; ++i) {
    notice.u32(100 + i).str(36, "sender" + std::to_string(i)).u16(i == 18 ? 2 : 0).u16(0xFFFE).u16(0).u32(i % 3);
    notice.str(2048, "line " + std::to_string(i));
  }
  log_in({{kQaInfo, {{0x2064, notice}}}});
  catch_log();
  doc()->get_qa_info();
  const bool in = until_received(0x2064);
  const std::vector<std::string> marquee = log_lines("scroll message");
  thread_log.reset();
  ASSERT_TRUE(in);
  player_doc* d = doc();
  EXPECT_EQ(20, d->notice_total);
  EXPECT_EQ(5, d->notice_index);
  std::vector<std::string> kept;
  for (const notice_entry& e : d->notices) kept.push_back(e.text);
  EXPECT_EQ((std::vector<std::string>{"line 16", "line 17", "line 18", "line 19", "line 20", "line 6", "line 7",
                                      "line 8", "line 9", "line 10", "line 11", "line 12", "line 13", "line 14",
                                      "line 15"}),
            kept);
  const notice_entry& e18 = d->notices[2];
  EXPECT_EQ(118u, e18.sender);
  EXPECT_STREQ("sender18", e18.name);
  EXPECT_EQ(0u, e18.channel);
  EXPECT_EQ(-2, e18.second) << "sign-extended";
  EXPECT_EQ(2, e18.repeat);
  EXPECT_EQ(std::vector<std::string>{"scroll message line 18 priority 2"}, marquee);
}

// group_member_t {u32 uid; str[36] name; u32 join time; u32 looks; u32 state; u32 role; u32 level; u32 combat; u32 order}
Fields member(unsigned uid, unsigned order) {
  return Fields().u32(uid).str(36, "m" + std::to_string(uid)).u32s({0, 0, 0, 1001, 10, 500, order});
}

// group_step {u16 kind; u32 group; str[36] name; u32 uid (kind 1: map); u32 looks; u32 state; u32 role; u32 level; u32 combat}
Fields step(unsigned kind, unsigned group, unsigned uid_or_map, unsigned state = 0) {
  return Fields().u16(kind).u32(group).str(36, "s" + std::to_string(uid_or_map)).u32s({uid_or_map, 9, state, 1002, 11, 600});
}

TEST_F(SocialTest, GroupStepsApplyToTheListAndAJoinIntoAFullGroupIsIgnored) {
  Fields list;  // u32 result; u16; u32 stamp; u16 n, then {u32 id; u32 map; u16 n, then member[n]}[n]
  list.u32(0).u16(2).u32(40).u16(2);
  list.u32(1).u32(10101).u16(2).add(member(301, 1)).add(member(302, 2));
  list.u32(2).u32(10102).u16(3).add(member(401, 1)).add(member(402, 2)).add(member(403, 3));
  Fields update;  // u32 result; u16; u32; u32 stamp; u16 n, then group_step[n]
  update.u32(0).u16(2).u32(0).u32(41).u16(7);
  update.add(step(1, 3, 10103));     // a new group
  update.add(step(2, 1, 303));       // joins group 1's free slot
  update.add(step(2, 2, 404));       // group 2 is full
  update.add(step(3, 1, 301));       // leaves group 1
  update.add(step(4, 1, 0, 6));      // group 1's state word
  update.add(step(5, 2, 0));         // group 2 in battle
  update.add(step(3, 3, 999));       // nobody of group 3 leaves, and it has no members: removed
  log_in({{kQaInfo, {{0x204F, list}}}, {kRankEndless, {{0x2057, update}}}});
  player_doc* d = doc();
  d->get_qa_info();
  ASSERT_TRUE(until_received(0x204F));
  ASSERT_EQ(2u, d->groups.size());
  EXPECT_EQ(40u, d->group_sequence);
  EXPECT_EQ(0u, d->groups.at(1).members[2].word1) << "members beyond the count are zeroed";

  d->get_rank_endless();
  ASSERT_TRUE(until_received(0x2057));
  EXPECT_EQ(41u, d->group_sequence);
  ASSERT_EQ(2u, d->groups.size()) << "group 3 came and, without members, went";
  const normal_group_info& g1 = d->groups.at(1);
  EXPECT_EQ(0u, g1.members[0].word1) << "301 left";
  EXPECT_EQ(302u, g1.members[1].word1);
  EXPECT_EQ(303u, g1.members[2].word1) << "the first free slot";
  EXPECT_EQ(3u, g1.members[2].word8) << "join order: the greatest + 1";
  EXPECT_STREQ("s303", g1.members[2].name);
  EXPECT_EQ(2u, g1.count);
  EXPECT_EQ(6u, d->group_states.at(1));
  const normal_group_info& g2 = d->groups.at(2);
  EXPECT_EQ(3u, g2.count);
  for (const group_member_t& m : g2.members) {
    EXPECT_NE(404u, m.word1) << "no room for 404";
    EXPECT_EQ(2u, m.word4) << "in battle";
  }
}

TEST_F(SocialTest, TheRoomAnswersKeepTheRoomItsBattleTypeAndItsMap) {
  struct Row {
    const char* name;
    unsigned request, answer;
    void (*send)(player_doc*);
    unsigned room, battle_type, map;
  };
  const Row rows[] = {
      {"a room made", 0x204C, 0x204D, [](player_doc* d) { d->new_group(2, 10101); }, 7, 2, 10101},
      {"a room entered", 0x2050, 0x2051, [](player_doc* d) { d->enter_group(9); }, 9, 3, 10205},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // u32 result; u32 room; u16 battle type; u32 map
    log_in({{row.request, {{row.answer, Fields().u32s({0, row.room}).u16(row.battle_type).u32(row.map)}}}});
    player_doc* d = doc();
    row.send(d);
    ASSERT_TRUE(until_received(row.answer));
    EXPECT_EQ(int(row.room), d->current_group);
    EXPECT_EQ(int(row.battle_type), d->battle_type) << "the loading and battle scenes read the room's battle type";
    EXPECT_EQ(int(row.map), d->next_map);
    TearDown();
    SetUp();
  }
}

}  // namespace
