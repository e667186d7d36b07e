// The misc data, the own mine, friends and the players in view, the title and
// achievement lists and the game-over notice through the real network thread
// and pump, with bodies the Python game server encodes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/ui/CCNotificationLayer.h"
#include "message_queue/time_helpers.h"
#include "tests/Classes/data/model_fixture.h"

namespace {

using model_test::Fields;

constexpr unsigned kQaInfo = 0x20F4, kRankEndless = 0x20E2;

// role_uid_and_name {u32 uid; str[36] name; u32; u32; u32[4]}
Fields worker(unsigned uid) { return Fields().u32(uid).str(36, "w" + std::to_string(uid)).u32s({uid + 1, 0, 0, 0, 0, 0}); }

class MiscTest : public model_test::ModelTest {};

TEST_F(MiscTest, TheMiscDataFillsItsBlocksWithinTheirBounds) {
  Fields misc;  // u32 result; u32 uid; u32 parts; sections; u32 mine; u32 time; list workers; u32; u16 n storages; u32 group
  // The two part bits go with the two sections that follow, map scores and then daily activity.
  // other_uid below sends parts 0 and goes straight on to its mine.
  misc.u32(0).u32(kUid).u32(0x10 | 0x40);
  misc.s16(2).u32s({10101, 3, 900}).u32s({10102, 1, 400});        // map scores {map, ...}
  // These sixteen words and the one after them are all 7, which none of the daily-activity checks
  // expects, so a copied section would show. It must still be read past, or the mine and what
  // follows would be misread.
  for (int i = 0; i < 16; ++i) misc.u32(7);                        // the daily-activity section, not taken
  misc.u32(7);
  misc.u32(55).u32(1700000000);
  // Five workers are sent for kMineWorkers places; the fifth has to be read and dropped for the
  // storages behind it to line up.
  misc.s16(5).add(worker(1)).add(worker(2)).add(worker(3)).add(worker(4)).add(worker(5));
  misc.u32(0);
  misc.u16(3);
  misc.u32(2).u16(2).u32s({21, 22});                               // slot 2
  // Slot 64 is one past the last, 63. Its value must be consumed although no slot takes it, since
  // the entry for slot 63 follows.
  misc.u32(64).u16(1).u32(99);                                     // no such slot
  misc.u32(63).u16(1).u32(63);
  misc.u32(400000);
  // The same layout without sections, workers or storages. If it were taken, mine_id would read 66
  // and current_group 77 instead of 55 and 400000.
  Fields other_uid = Fields().u32(0).u32(kUid + 1).u32(0).u32s({66, 0}).s16(0).u32(0).u16(0).u32(77);
  log_in({{kQaInfo, {{0x209B, misc}, {0x209B, other_uid}}}});
  player_doc* d = doc();
  d->get_qa_info();
  ASSERT_TRUE(until_received(0x209B, 3));  // the login's own, then these two
  EXPECT_EQ(55u, d->mine_id) << "another uid's misc data changes nothing";
  EXPECT_EQ(400000, d->current_group);
  ASSERT_EQ(2u, d->data.map_scores.size());
  EXPECT_EQ(900u, d->data.map_scores.at(10101).word3);
  // This array has four entries, so kMineWorkers must not grow past four without more names here.
  const char* names[] = {"w1", "w2", "w3", "w4"};
  for (int i = 0; i < player_doc::kMineWorkers; ++i) {
    EXPECT_EQ(unsigned(i + 1), d->mine_workers[i].uid);
    EXPECT_STREQ(names[i], d->mine_workers[i].name);
  }
  EXPECT_EQ(2u, d->data.storages[2].count);
  EXPECT_EQ(22u, d->data.storages[2].values[1]);
  EXPECT_EQ(63u, d->data.storages[63].values[0]);
  EXPECT_EQ(1u, d->data.daily_activity.list[0]) << "the document's own values, not the answer's";
  EXPECT_EQ(0u, d->data.daily_activity.list[1]);
  EXPECT_EQ(4u, d->data.daily_activity.word1);
}

TEST_F(MiscTest, TheOwnMineTakesWorkersUntilFullAndClosesWithItsText) {
  // 0x2071: u32 result; u32 mine; u32 reward id; u32; u16
  Fields dug = Fields().u32s({0, 88, 0, 0}).u16(0);
  auto join = [](unsigned mine, unsigned uid) { return Fields().u32(mine).u32(uid).str(36, "j" + std::to_string(uid)).u32(5); };
  // 0x20bd: {mine, uid, reward id, reason}
  Fields closed = Fields().u32s({88, kUid, 0, 2});
  // The own mine is 88. Worker 1 takes the first place, 2 names mine 87 and is passed over, 3, 4
  // and 5 fill the rest, and 6 finds no place.
  log_in({{kQaInfo,
           {{0x2071, dug}, {0x20BC, join(88, 1)}, {0x20BC, join(87, 2)}, {0x20BC, join(88, 3)}, {0x20BC, join(88, 4)},
            {0x20BC, join(88, 5)}, {0x20BC, join(88, 6)}}},
          {kRankEndless, {{0x20BD, closed}}}});
  player_doc* d = doc();
  d->get_qa_info();
  // This counts answers received, not workers taken, so the sixth worker has been tried before the
  // check.
  ASSERT_TRUE(until_received(0x20BC, 6));
  EXPECT_EQ(88u, d->mine_id);
  const unsigned joined[] = {1, 3, 4, 5};
  for (int i = 0; i < player_doc::kMineWorkers; ++i) EXPECT_EQ(joined[i], d->mine_workers[i].uid);
  catch_log();
  d->get_rank_endless();
  const bool in = until_received(0x20BD);
  const std::vector<std::string> texts = log_lines("float text");
  thread_log.reset();
  ASSERT_TRUE(in);
  EXPECT_EQ(0u, d->mine_id);
  EXPECT_EQ(std::vector<std::string>{"float text The mine has closed."}, texts)
      << "another mine's close of kind 2 shows its text";
}

TEST_F(MiscTest, BothListsInBroadcast1345UnlessQuiet) {
  // 0x2114: u32; u32 n, then chenghaoElem {u32 id; u32 x4}[n]. 0x210d: u32; u16 n, then achievementEle {u32 x3}[n]
  Fields titles = Fields().u32(0).u32(2).u32s({90001, 0, 1, 0, 0}).u32s({90002, 0, 2, 1, 0});
  Fields achievements = Fields().u32(0).u16(1).u32s({80001, 5, 1});
  log_in({{0x2113, {{0x2114, titles}}}, {0x210E, {{0x210D, achievements}}}});
  player_doc* d = doc();
  // Argument 0 makes an ordinary request and 1 a quiet one. The titles alone send nothing; the
  // broadcast comes once the achievements are in too.
  d->get_chenghao(0);
  ASSERT_TRUE(until_received(0x2114));
  EXPECT_TRUE(journal->of(WM_LISTS_RECEIVED).empty()) << "one list is not the pair";
  d->get_achievement(0);
  ASSERT_TRUE(until_received(0x210D));
  EXPECT_EQ(1u, journal->of(WM_LISTS_RECEIVED).size());
  EXPECT_EQ(2u, d->title_list.count);
  EXPECT_EQ(90002u, d->title_list.list[1].id);
  EXPECT_EQ(80001u, d->achievement_list.list[0].id);
  // One quiet request silences the pair, even though the achievements are asked for with 0. The
  // journal is not cleared, so the count stays at the 1 of the first round.
  d->get_chenghao(1);
  ASSERT_TRUE(until_received(0x2114, 2));
  d->get_achievement(0);
  ASSERT_TRUE(until_received(0x210D, 2));
  EXPECT_EQ(1u, journal->of(WM_LISTS_RECEIVED).size()) << "quiet";
}

TEST_F(MiscTest, FriendsTakeWhatTheViewOrTheCacheKnows) {
  // 0x2066: u32 result; u16 n, then friend_info {u32; u32 uid; u32; u32 x5}[n]
  Fields friends = Fields().u32(0).u16(2).u32s({0, 30001, 0, 0, 0, 0, 0, 0}).u32s({0, 30002, 0, 0, 0, 0, 0, 0});
  // 0x2089: u16 n, then {u16 type; u32 uid; the members of the type}; type 0 carries them all
  Fields enter = Fields().u16(1).u16(0).u32(30001).u32(5).u16(0xFFFF).u16(0).u32(0).str(36, "Zhang Fei");
  enter.u16(0).u16(0).u16(0).u32s({0, 0, 0, 0}).u16(0).u16(0).u16(0).u32(0).u32s({0, 0, 0, 0});
  Fields renamed = Fields().u16(1).u16(5).u32(30001).str(36, "Yide");
  model_test::PlayerInfo cached;
  cached.uid = 30002;
  cached.parts = 0x1;
  cached.kernel_and_calc = model_test::kernel(30002, "Zhao Yun", 4).add(model_test::calc(30, 1));
  Fields greeted = Fields().u32(0).u32(30002);
  // The order matters: player 30001 enters the view before the friend list comes, so the list
  // finds the name there. Player 30002 is unknown then, and its name stays empty until its 0x2007
  // arrives in the second batch.
  log_in({{kQaInfo, {{0x2089, enter}, {0x2066, friends}}},
          {kRankEndless, {{0x2007, model_test::player_info(cached)}, {0x2089, renamed}, {0x206C, greeted}}}});
  player_doc* d = doc();
  d->get_qa_info();
  ASSERT_TRUE(until_received(0x2066));
  ASSERT_NE(nullptr, d->get_friend_info(30001));
  EXPECT_STREQ("Zhang Fei", d->get_friend_info(30001)->simple.name) << "a friend in view takes the view record";
  EXPECT_EQ(1u, d->shown_players.count(30001));
  EXPECT_STREQ("", d->get_friend_info(30002)->simple.name);
  d->get_rank_endless();
  ASSERT_TRUE(until_received(0x206C));
  EXPECT_STREQ("Zhao Yun", d->get_friend_info(30002)->simple.name) << "a cached player's data reach its friend record";
  EXPECT_EQ(4u, d->get_friend_info(30002)->vip_level);
  // The clock may move on between the handling of the answer and this check, hence the tolerance
  // of 1.
  EXPECT_NEAR(player_doc::now(), d->get_friend_info(30002)->last_greeting, 1);
  EXPECT_STREQ("Yide", d->players_in_view.at(30001).name) << "a type-5 change carries the name only";
  // The 0xFFFF sent on entry reads back as -1 from a signed field; a type-5 change that reset the
  // record would lose it.
  EXPECT_EQ(-1, d->players_in_view.at(30001).B) << "and keeps the rest";
  EXPECT_STREQ("Yide", d->get_friend_info(30001)->simple.name);
}

TEST_F(MiscTest, AScoredGameOverGrowsStaminaAndKeepsTheBestScore) {
  // 0x205a {u32 sub-type 9; u16 length; {u32 score; u32 x5; u32 amount; u32 map; u32}}
  auto over = [](unsigned score, unsigned amount, unsigned map) {
    // The length counts the bytes behind it: nine words of 4 bytes make 36.
    return Fields().u32(9).u16(36).u32s({score, 0, 0, 0, 0, 0, amount, map, 0});
  };
  log_in({{kQaInfo, {{0x205A, over(700, 6, 10101)}, {0x205A, over(500, 6, 10101)}, {0x205A, over(0, 6, 10102)}}}});
  player_doc* d = doc();
  d->vip_row.tl = 1000;
  d->data.tmp.A[7] = unsigned(player_doc::now());
  const unsigned stamina = d->data.tmp.B[0];
  std::size_t notices = 0;
  // The comparison adds 1 for a matching broadcast and 0 otherwise. Counting notices rather than
  // answers makes the frames run until all three game overs are reported, the scoreless one
  // included.
  journal->watch = [&](const doc_test::Broadcast& b) { notices += b.message == WM_GAME_INSIDE_NOTIFY; };
  d->get_qa_info();
  ASSERT_TRUE(frames_until([&] { return notices >= 3; }));
  // The two scored games add 6 each, which makes 12; the third has score 0, so its 6 is not added.
  EXPECT_EQ(stamina + 12, d->data.tmp.B[0]) << "a game over without a score adds nothing";
  // Map 10102 gets no entry from its score of 0, and the later 500 does not lower the 700 of map
  // 10101.
  ASSERT_EQ(1u, d->data.map_scores.size());
  EXPECT_EQ(700u, d->data.map_scores.at(10101).word3) << "the best score stays";
}

}  // namespace

namespace {

TEST_F(MiscTest, TheSmallAnswersChangeTheirWordOrShowTheirPicture) {
  log_in({{kQaInfo,
           {{0x201D, Fields().u32(0).str(36, "Ma Chao")},
            {0x20CE, Fields().u32s({2, 99})},
            {0x20CE, Fields().u32s({4, 5})},                            // no such battle-unlock word
            {0x2078, Fields().u32s({0, 0x00070000, 7, 8})},
            {0x203D, Fields().u32s({0, 0, 0, 0}).u16(0)},
            {0x20FD, Fields().u32s({0, 0, 42, 0}).u16(0)},
            {0x20CB, Fields().u32(1).str(64, "").u32s({0, 0})},
            {0x20DD, Fields().u32(0)},
            {0x2082, Fields().u32s({0, 0, 0, 25, 0, 0, 0})},
            {0x20D3, Fields().u32(0).str(36, "order-1").u32s({60, 6})},
            {0x20A0, Fields().u32s({0x8000, 0})}}}});
  player_doc* d = doc();
  const unsigned recharged = d->data.own.kernel.recharge_total;
  catch_log();
  d->get_qa_info();
  // 0x20A0 is scripted last, so its arrival means the ten answers before it have come in too.
  const bool in = until_received(0x20A0);
  const std::vector<std::string> shown = log_lines("float ");
  const std::vector<std::string> recharge = log_lines("on_platform_recharge");
  const bool blocked = CCNotificationLayer::instance()->is_spinner_shown();
  thread_log.reset();
  ASSERT_TRUE(in);
  EXPECT_STREQ("Ma Chao", d->data.own.kernel.name);
  EXPECT_EQ(99u, d->data.settings.battle_unlock[2]);
  // The OR is 0 just when all three words are 0, so {2, 99} changed index 2 alone and {4, 5}
  // spilled into none of them.
  EXPECT_EQ(0u, d->data.settings.battle_unlock[0] | d->data.settings.battle_unlock[1] | d->data.settings.battle_unlock[3]);
  EXPECT_EQ(0x00070000u, d->data.settings.unlocked_scene_bits);
  EXPECT_EQ(7u, d->data.settings.word1);
  EXPECT_EQ(8u, d->unlock_word);
  EXPECT_EQ(2, d->scene_limit);
  EXPECT_EQ(unsigned(get_next_day()), d->data.tmp.A[8]) << "the next 7-day claim: the next day's start";
  ASSERT_EQ(1u, journal->of(WM_LUCKY_WHEEL_REWARD).size());
  EXPECT_EQ(42, journal->of(WM_LUCKY_WHEEL_REWARD)[0].wparam);
  EXPECT_EQ(recharged + 60, d->data.own.kernel.recharge_total);
  // The lines follow the order of the answers. The 25 is the fourth word of 0x2082. The 66 is 60 +
  // 6 from 0x20D3, while the recharge total and the platform report take the 60 alone.
  EXPECT_EQ((std::vector<std::string>{"float text That gift code cannot be used.",
                                      "float image sys_003.png mode 0",
                                      "float item 12905 amount 25 mode 0",
                                      "float item 12902 amount 66 mode 0",
                                      "float text The server is busy. Please wait a moment."}),
            shown);
  ASSERT_EQ(1u, recharge.size());
  EXPECT_EQ("on_platform_recharge. money 60", recharge[0]);
  EXPECT_TRUE(blocked) << "a busy server blocks input at once";
}

}  // namespace
