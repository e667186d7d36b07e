// The battle starter against the Python game server: the stage gates as a
// table (nothing reaches the server when one refuses), the new-group request
// byte for byte in the server's record, the wait for the game state, and the
// group answers, of which only the one matching the start starts the game.
#include "Classes/screens/world/battle_starter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/protocol/messages_group.h"
#include "Classes/screens/screen.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "tests/Classes/data/doc_fixture.h"
#include "tests/Classes/screens/screen_fixture.h"

namespace {

using doc_test::h16;
using doc_test::h32;
using screen_test::plain;

constexpr unsigned kNewGroup = 0x204C, kSetGameState = 0x205B, kEnterGroup = 0x2050, kMarker = 0x20E2;

// A screen that owns a starter and hands it its group answers, as the stage
// map and the rooms do.
class StarterScreen : public Screen<StarterScreen> {
 public:
  static constexpr screen_descriptor kScreen{"StarterScreen", 0, screen_cache::never, true};
  static void describe(screen_table<StarterScreen>& t) {
    t.on_answer<CGameNewGroupResponse>(0x204d, &StarterScreen::on_new_group);
    t.on_answer<CGameEnterGroupResponse>(0x2051, &StarterScreen::on_enter_group);
  }
  battle_starter starter;
  int started = 0;

 private:
  bool on_new_group(const PHDR&, const CGameNewGroupResponse& a) {
    started += starter.answered(a);
    return true;
  }
  bool on_enter_group(const PHDR&, const CGameEnterGroupResponse& a) {
    started += starter.answered(a);
    return true;
  }
};

class BattleStarterTest : public screen_test::ScreenRig {
 protected:
  void SetUp() override {
    ScreenRig::SetUp();
    start({});
    screen = StarterScreen::create();
    ASSERT_NE(nullptr, screen);
    hud->addChild(screen);
  }
  static const map_item& stage(unsigned id) { return *singleton_t<global_config_t>::instance()->get_map_item(id); }
  // What reached the server before a marker request (the tower ranking, which
  // the server leaves unanswered) sent now: the channel keeps the order.
  std::vector<std::pair<unsigned, std::string>> sent_before_marker() {
    doc()->get_rank_endless();
    EXPECT_TRUE(frames_until([&] {
      const auto all = sent();
      return std::count_if(all.begin(), all.end(), [](const auto& r) { return r.first == kMarker; }) > markers_;
    }));
    ++markers_;
    auto all = sent();
    all.erase(std::remove_if(all.begin(), all.end(), [](const auto& r) { return r.first == kMarker; }), all.end());
    return all;
  }
  static std::string group_answer(unsigned result, unsigned group, unsigned map) {
    return h32(result) + h32(group) + h16(0) + h32(map);
  }
  // Fills every cell of the bag (a VIP 1 player has one page of 4 x 5).
  void fill_bag() {
    for (unsigned i = 0; i < unsigned(doc()->get_bag_cell()); ++i) {
      item_info item{};
      item.uid = 9000 + i;
      item.base_id = 11001;
      item.word2 = 0x200000;
      item.equip_pos = 0xFFFFFFFF;
      doc()->data.own.items[item.uid] = item;
    }
  }
  StarterScreen* screen = nullptr;
  long markers_ = 0;
};

TEST_F(BattleStarterTest, TheStageGatesRefuseInOrderAndNothingReachesTheServer) {
  struct Row {
    const char* name;
    unsigned stage;
    bool bag_full;
    int stamina;
    int debug0;
    int refusal;  // 0: the request goes out
    const char* body;
    bool waits;
  };
  // Level 12; stage 101 asks level 1 and 5 stamina, 201 level 15 and 10 stamina.
  const Row rows[] = {
      {"bag full, before the level", 201, true, 50, 0, battle_starter::kTextBagFull, nullptr, false},
      {"level below the stage's", 201, false, 50, 0, battle_starter::kTextLevel, nullptr, false},
      {"stamina below the cost", 101, false, 4, 0, battle_starter::kTextStamina, nullptr, false},
      {"the developer switch lifts the level gate, and no wait", 201, false, 50, 1, 0, "0000000000c9", false},
      {"a start asks for kind 0 and the map, then waits", 101, false, 50, 0, 0, "000000000065", true},
  };
  global_config_t* config = singleton_t<global_config_t>::instance();
  std::size_t requests = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    doc()->data.own.items.clear();
    if (row.bag_full) fill_bag();
    doc()->data.tmp.B[0] = static_cast<unsigned short>(row.stamina);
    config->custom.debug0 = row.debug0;
    CCNotificationLayer::instance()->cancel_wait_response(0);
    thread_log.reset();  // the old catch gives the log back before the new one takes it
    catch_log();
    battle_starter starter;
    EXPECT_EQ(row.refusal == 0, starter.start_stage(stage(row.stage)));
    const auto got = sent_before_marker();
    if (row.refusal) {
      EXPECT_EQ(std::vector<std::string>{float_of(row.refusal)}, floats());
      EXPECT_EQ(requests, got.size()) << "no new-group request";
      EXPECT_FALSE(starter.pending());
    } else {
      ASSERT_EQ(requests + 1, got.size());
      EXPECT_EQ(std::make_pair(kNewGroup, std::string(row.body)), got.back()) << "u16 kind 0, u32 map: six bytes";
      EXPECT_EQ(int(row.stage), starter.pending_map());
      EXPECT_EQ(row.waits ? int(battle_starter::kGameStateNotice) : 0,
                CCNotificationLayer::instance()->awaited_message());
    }
    requests = got.size();
  }
  config->custom.debug0 = 0;
}

TEST_F(BattleStarterTest, OnlyTheAnswerThatMatchesTheStartStartsTheGame) {
  doc()->data.tmp.B[0] = 50;
  screen->starter.set_recovery(10071);
  ASSERT_TRUE(screen->starter.start_stage(stage(101)));
  ASSERT_TRUE(until_sent(1));
  struct Row {
    const char* name;
    unsigned result, map;
    int started;  // how many starts so far
  };
  const Row rows[] = {
      {"another map", 0, 102, 0},
      {"a refusal", 21887, 101, 0},
      {"the start's map", 0, 101, 1},
      {"the same answer again", 0, 101, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    feed(0x204D, group_answer(row.result, 77, row.map));
    frame();
    EXPECT_EQ(row.started, screen->started);
  }
  const auto got = sent_before_marker();
  EXPECT_EQ((std::vector<std::pair<unsigned, std::string>>{{kNewGroup, "000000000065"}, {kSetGameState, plain(h32(4))}}),
            got)
      << "one game-state request, for the matching answer";
  EXPECT_EQ(10071, doc()->recovery_command);
  EXPECT_EQ(77, doc()->current_group);
}

TEST_F(BattleStarterTest, EnteringAGroupMatchesTheGroupAndAHookTakesTheStartStep) {
  int hooked = 0;
  screen->starter.set_hook([&] { ++hooked; });
  screen->starter.enter_group(400000);
  EXPECT_EQ(int(battle_starter::kGameStateNotice), CCNotificationLayer::instance()->awaited_message())
      << "the wait for the game state replaces the document's wait for the answer";
  feed(0x2051, group_answer(0, 400001, 501));
  feed(0x204D, group_answer(0, 400000, 501));
  frame();
  EXPECT_EQ(0, hooked) << "another group, and a new-group answer, start nothing";
  feed(0x2051, group_answer(0, 400000, 501));
  frame();
  EXPECT_EQ(1, hooked);
  const auto got = sent_before_marker();
  EXPECT_EQ((std::vector<std::pair<unsigned, std::string>>{{kEnterGroup, plain(h32(400000))}}), got)
      << "the hook in place of the game-state request";
}

}  // namespace
