// Derived queries that the answers run, through the real network thread and
// pump against the Python game server: the own data with a soul that repeats
// an attribute kind on an active general sends it to the bag (move_soul at
// the server) with one text, and the online-player answer fills the players
// in view, the shown set and the next refresh; the skills of the own data,
// a new skill and an upgrade answer decide the skills hint.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/data/global_config.h"
#include "tests/Classes/data/model_fixture.h"
#include "tests/support/hex.h"
#include "tests/support/peer_record.h"

namespace {

using model_test::Fields;
using model_test::list;
using model_test::PlayerInfo;

constexpr unsigned kQaInfo = 0x20F4, kMoveSoul = 0x2014, kOnlinePlayers = 0x2049, kUpdateSkill = 0x2016;
constexpr unsigned kBag = 0xFFFFFFFF;

Fields soul(unsigned id, unsigned template_id, unsigned owner, unsigned position) {
  return Fields().u32s({id, template_id, 1, 0, owner, position, 7});
}

Fields general(unsigned id, unsigned state) { return Fields().u32s({id, 14001, 0, 1, 0, state}); }

// player_kernel_simple with the uid and its distinction word L.
Fields in_view(unsigned uid, unsigned distinction) {
  Fields f;
  f.u32(uid).str(36, "P" + std::to_string(uid)).u32(0).u32(0).u32(0).u16(0).u16(0).u16(0).u32s({0, 0, 0, 0});
  return f.u16(0).u16(0).u16(0).u16(0).u32(distinction).u32s({0, 0, 0, 0});
}

class QueriesTest : public model_test::ModelTest {
 protected:
  std::vector<std::string> bodies_of(unsigned id) const {
    std::vector<std::string> out;
    for (const testing_support::PeerRecord& r : game->records("package")) {
      if (r.number("id") == static_cast<long long>(id)) out.push_back(r.text("body"));
    }
    return out;
  }
};

TEST_F(QueriesTest, ASoulRepeatingAKindOnAnActiveGeneralGoesToTheBag) {
  PlayerInfo own;
  own.uid = kUid;
  own.parts = 0x8 | 0x100;
  own.generals = list({general(0, 4), general(1, 4), general(2, 3)});
  own.souls = list({
      soul(501, 15003, 1, 0),    // kind 0x4
      soul(502, 15009, 1, 1),    // kind 0x4 again: moved
      soul(503, 15001, 1, 2),    // kind 0x1
      soul(504, 15008, 1, 3),    // kind 0x6
      soul(505, 15003, 2, 0),    // a general not on battle keeps its repeats
      soul(506, 15003, 2, 1),
      soul(509, 15001, kBag, 0),  // the bag's place 0 is taken
  });
  log_in({{kQaInfo, {{0x2007, model_test::player_info(own)}}}});
  singleton_t<global_config_t>::instance()->reload();  // the sample's soul templates
  catch_log();
  doc()->get_qa_info();
  ASSERT_TRUE(frames_until([&] { return !bodies_of(kMoveSoul).empty(); }));
  frames(5);
  EXPECT_EQ((std::vector<std::string>{"000001f6ffffffff0000000100000007"}), bodies_of(kMoveSoul))
      << "soul 502 to bag place 1, its value kept";
  EXPECT_EQ(std::vector<std::string>{"Souls of a repeated kind went back to the bag."},
            doc_test::float_texts(thread_log->text()));
}

TEST_F(QueriesTest, TheOnlinePlayersFillTheViewTheShownSetAndTheNextRefresh) {
  std::vector<Fields> players;
  for (unsigned uid = 30001; uid <= 30040; ++uid) players.push_back(in_view(uid, uid <= 30003 ? uid : 0));
  players.push_back(in_view(kUid, 0));  // the own player is not a player in view
  Fields answer;
  answer.u32(0).u16(0).u16(0).add(list(players));
  log_in({{0x2048, {{kOnlinePlayers, answer}}}});
  ASSERT_TRUE(until_received(kOnlinePlayers));
  player_doc* d = doc();
  EXPECT_EQ(40u, d->players_in_view.size());
  EXPECT_EQ(27u, d->shown_players.size());
  for (unsigned uid = 30001; uid <= 30003; ++uid) EXPECT_TRUE(d->shown_players.count(uid)) << uid;
  // The frame clock may have passed a second since the answer.
  EXPECT_NEAR(player_doc::now() + 1800, d->next_in_view_refresh, 1);
}

// The sample's skill 16011 from level 2 costs 3000 money and 20 skill
// currency and needs a general of 15; 16012 from level 0 costs 1000 and
// needs 5; level 9 is the top of both.
TEST_F(QueriesTest, TheSkillsOfTheOwnDataANewSkillAndAnUpgradeDecideTheSkillsHint) {
  PlayerInfo own;
  own.uid = kUid;
  own.parts = 0x8 | 0x10;
  own.generals = list({Fields().u32s({0, 14001, 0, 20, 0, 4})});
  own.skills = list({Fields().u32s({701, 0, 16011, 2})});  // {uid, general, skill id, level}
  Fields new_skill = Fields().u32s({702, 0, 16012}).u16(0);
  Fields upgraded = Fields().u32s({0, 701, 0, 9, 0});  // {result, skill uid, word, level, word}
  log_in({{kQaInfo, {{0x2007, model_test::player_info(own)}}},
          {kUpdateSkill, {{0x202A, new_skill}, {0x2017, upgraded}}}});
  singleton_t<global_config_t>::instance()->reload();  // the sample's skill tables
  player_doc* d = doc();
  d->get_qa_info();
  ASSERT_TRUE(until_received(0x2007, 2));
  d->data.own.kernel.value64 = 3000;
  d->data.own.kernel.counters[1] = 20;
  EXPECT_EQ(1, d->is_can_skill_enhance(-1, 0, 0));
  EXPECT_EQ(2, d->get_type_min_lv(4)) << "the skills' lowest level";
  d->update_skill(701, 1, 0);
  ASSERT_TRUE(until_received(0x2017));
  EXPECT_EQ(0, d->is_can_skill_enhance2(16011, 0)) << "at its top level";
  EXPECT_EQ(1, d->is_can_skill_enhance2(16012, 0)) << "the new skill";
  EXPECT_EQ(0, d->get_type_min_lv(4));
}

}  // namespace
