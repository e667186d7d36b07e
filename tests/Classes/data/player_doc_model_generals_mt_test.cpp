// Generals, combat and souls through the real network thread and pump, with
// bodies the Python game server encodes: the own role's experience moves the
// player's level (a change is reported), a combat change is shown once its
// pause has passed and only when it grew, souls move and decompose.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/data/global_config.h"
#include "tests/Classes/data/model_fixture.h"

namespace {

using model_test::Fields;
using model_test::list;
using model_test::PlayerInfo;

// The scripted answers are keyed by request id: get_qa_info() draws the first batch and
// get_rank_endless() the second, so a test can inspect or change the document between the two.
constexpr unsigned kQaInfo = 0x20F4, kRankEndless = 0x20E2;
constexpr unsigned kExperience = 5000;

class GeneralsTest : public model_test::ModelTest {};

TEST_F(GeneralsTest, TheOwnRolesExperienceMovesTheLevel) {
  PlayerInfo own;
  own.uid = kUid;
  own.parts = 0x8;
  // general_info {u32 id; u32 template; u32 experience; u32 level; u32; u32}
  own.generals = list({Fields().u32s({0, 14001, 0, 1, 0, 0}), Fields().u32s({1, 14002, 0, 1, 0, 0})});
  Fields exp = Fields().u32s({0, kExperience, 0});   // {general, experience, word}
  Fields other = Fields().u32s({1, kExperience, 0});
  log_in({{kQaInfo, {{0x2007, model_test::player_info(own)}}},
          {kRankEndless, {{0x20C8, exp}, {0x20C8, exp}, {0x20C8, other}, {0x20C8, Fields().u32s({9, 1, 0})}}}});
  // The expected level comes from the table rather than a fixed number, so other sample data need
  // not break the test. It must differ from 12, the level before the answers, or no change would
  // be reported.
  global_config_t* config = singleton_t<global_config_t>::instance();
  ASSERT_TRUE(config->load_level_table("level_table.xml"));
  const int level = config->get_role_level(14001, kExperience, nullptr);
  ASSERT_GT(level, 0);
  ASSERT_NE(12, level) << "the road's level; the sample table must move it";
  player_doc* d = doc();
  d->get_qa_info();
  // The count is 2 because the login already brought one 0x2007; waiting for 1 would return before
  // the generals are in.
  ASSERT_TRUE(until_received(0x2007, 2));
  ASSERT_EQ(2u, d->data.own.generals.size());
  EXPECT_EQ(14001u, d->get_mastar_general_dict());
  // Earlier broadcasts are dropped, so the list compared below holds those of the four 0x20C8
  // answers alone.
  journal->seen.clear();
  d->get_rank_endless();
  ASSERT_TRUE(until_received(0x20C8, 4));
  EXPECT_EQ(kExperience, d->data.own.generals[0].exp);
  EXPECT_EQ(unsigned(level), d->data.own.generals[0].level);
  // General 0 stands for the role itself: its level is repeated in quick and in the kernel, and
  // the copies must agree.
  EXPECT_EQ(level, d->quick.m_level);
  EXPECT_EQ(unsigned(level), d->data.own.kernel.word2) << "the head record's level";
  EXPECT_EQ(kExperience, d->data.own.kernel.word1) << "and experience";
  EXPECT_EQ(kExperience, d->data.own.generals[1].exp);
  std::vector<long> changed;
  for (const doc_test::Broadcast& b : journal->of(WM_PLAYER_DATA_CHANGED)) changed.push_back(b.lparam);
  EXPECT_EQ((std::vector<long>{0x80, 0, 0}), changed)
      << "a level change of the own role, the same level again, another general; an unknown general nothing";
}

TEST_F(GeneralsTest, ACombatChangeIsShownWhenItGrewAfterItsPause) {
  // 0x2092: u16 n, then game_role_info[n]; player_calc
  auto comat = [](unsigned role, unsigned combat, unsigned all) {
    return Fields().u16(1).add(model_test::game_role(role, combat)).add(model_test::calc(12, all));
  };
  log_in({{kQaInfo, {{0x2092, comat(1, 300, 5000)}}},
          {kRankEndless, {{0x2092, comat(1, 310, 6000)}, {0x2092, comat(2, 50, 5500)}}}});
  player_doc* d = doc();
  catch_log();
  d->next_comat_time = 0;  // the pause after the login's data has passed
  d->get_qa_info();
  // ASSERT_TRUE returns from the test on failure, so the result is kept in a bool until
  // thread_log.reset() has run.
  bool in = until_received(0x2092);
  // Showing 5000 has started a new pause; clearing it lets the rise to 6000 show at once.
  d->next_comat_time = 0;
  d->get_rank_endless();
  in = in && until_received(0x2092, 3);
  const std::vector<std::string> panels = log_lines("combat panel");
  thread_log.reset();
  ASSERT_TRUE(in);
  EXPECT_EQ((std::vector<std::string>{"combat panel 100 to 5000", "combat panel 5000 to 6000"}), panels)
      << "a fall is not shown, nor a change within 2 s of the last";
  // The total follows a fall although no panel shows it: 6000 drops to 5500 here.
  EXPECT_EQ(5500u, d->quick.m_comat_all);
  ASSERT_EQ(2u, d->data.own.game_roles.size()) << "role 1 replaced, role 2 appended";
  EXPECT_EQ(310u, d->data.own.game_roles[0].word1);
  ASSERT_NE(nullptr, d->get_player_comat_info(kUid, 2));
  EXPECT_EQ(50u, d->get_player_comat_info(kUid, 2)->word1);
}

TEST_F(GeneralsTest, SoulsMoveUnderTheirNewIdAndDecompose) {
  PlayerInfo own;
  own.uid = kUid;
  own.parts = 0x100;
  own.souls = list({Fields().u32s({40, 7, 1, 0, 0xFFFFFFFF, 3, 0}), Fields().u32s({50, 7, 1, 0, 0xFFFFFFFF, 4, 0})});
  Fields moved = Fields().u32s({0, 41, 2, 5, 9, 40, 0});  // {result, uid, owner, position, value, old uid, word}
  Fields decomposed = Fields().u32s({0, 50, 30});         // {result, uid, amount}
  log_in({{kQaInfo, {{0x2007, model_test::player_info(own)}}},
          {kRankEndless, {{0x2015, moved}, {0x20B9, decomposed}}}});
  player_doc* d = doc();
  d->get_qa_info();
  ASSERT_TRUE(until_received(0x2007, 2));
  ASSERT_EQ(2u, d->data.own.souls.size());
  // Read after the player data and before the decomposition, so that the difference is just the 30
  // it pays.
  const unsigned currency = d->data.own.kernel.counter_0x40;
  catch_log();
  d->get_rank_endless();
  const bool in = until_received(0x20B9);
  const std::vector<std::string> icons = log_lines("float item");
  thread_log.reset();
  ASSERT_TRUE(in);
  // Of the two souls, 40 is stored again under 41 and 50 is gone, which leaves one. The record's
  // own uid, word1, must change with the key.
  ASSERT_EQ(1u, d->data.own.souls.size());
  ASSERT_EQ(1u, d->data.own.souls.count(41));
  const soul_info& soul = d->data.own.souls.at(41);
  EXPECT_EQ(41u, soul.word1);
  EXPECT_EQ(2u, soul.word5);
  EXPECT_EQ(5u, soul.word6);
  EXPECT_EQ(currency + 30, d->data.own.kernel.counter_0x40);
  EXPECT_EQ(std::vector<std::string>{"float item 12251 amount 30 mode 0"}, icons);
}

}  // namespace
