// The revive offer over the client as it runs, logged in at the Python game
// server through the real network thread: the revive button's request 0x20d8
// goes out on the wire and the server's answer 0x20d9 (accepted with its count
// of revives used, or refused with the string id of its reason) comes back
// through the player document's broadcast.
#include <gtest/gtest.h>

#include <string>

#include "Classes/battle/BattleUILayer2.h"
#include "Classes/battle/CCRole.h"
#include "Classes/battle/CCrelifeUILayer.h"
#include "Classes/battle/CCrelifeUILayer2UILayer.h"
#include "Classes/battle/battleman2.h"
#include "Classes/data/global_config.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "Classes/ui/widgets/CCRadio.h"
#include "message_queue/singleton.h"
#include "platform/engine/protocols.h"
#include "platform/engine/scene_dump.h"
#include "tests/Classes/battle/hud_fixture.h"
#include "tests/Classes/data/road_fixture.h"
#include "tests/platform/engine/touch_fixture.h"

namespace {

constexpr unsigned kRequest = 0x20d8;

class RelifeRoadTest : public road_test::RoadTest {
 protected:
  void TearDown() override {
    hud = nullptr;
    RoadTest::TearDown();
  }
  // A battle of the mode whose server answers every revive request with
  // (result, revives used); the own figure is in it.
  void start(int mode, unsigned result, unsigned used) {
    const std::string answer = "{\"send\": [{\"id\": \"0x20d9\", \"fields\": [[\"u32\", " + std::to_string(result) +
                               "], [\"u32\", 0], [\"u32\", " + std::to_string(used) + "]]}]}";
    game = road_server("game_server.py", "{\"game\": {\"uid\": 10442, \"level\": 12, \"vip\": 7}}",
                       "{\"on_message\": {\"0x20d8\": [" + answer + "]}}");
    launch();
    // The whole configuration: the VIP table gives the revives a battle allows.
    singleton_t<global_config_t>::instance()->reload();
    ASSERT_TRUE(log_in_at(game->port()));
    ASSERT_EQ(7, doc()->data.own.kernel.vip_level);
    bm.set_mode(mode);
    bm.init_debug_me(14001);
    hud = battle_test::show_battle_hud(&bm);
    frames(2);
  }
  // The own figure fell and the simulation waits for the revive.
  void fallen() {
    bm.state = BS_REVIVE_WAIT;
    bm.state_timer = 30;
    hud->player_be_killed(bm.me);
  }
  // Taps the visible revive button of the offer; true once the server's answer arrived.
  bool tap_revive() {
    CCrelifeUILayer* offer = hud->relife_layer;
    if (!offer) return false;
    engine::Node* button = offer->getChildByTag(CCrelifeUILayer::kTagRevive);
    if (!button->isVisible()) button = offer->getChildByTag(CCrelifeUILayer::kTagReviveAlt);
    const std::size_t before = answers();
    engine_test::tap_middle(button);
    return frames_until([&] { return answers() > before; });
  }
  std::size_t answers() const {
    std::size_t n = 0;
    for (const doc_test::Broadcast& b : journal->of(BattleUILayer2::kMsgServer)) n += b.header_id == 0x20d9 ? 1 : 0;
    return n;
  }
  std::vector<testing_support::PeerRecord> requests() const {
    std::vector<testing_support::PeerRecord> out;
    for (const testing_support::PeerRecord& r : game->records("package")) {
      if (r.number("id") == kRequest) out.push_back(r);
    }
    return out;
  }
  std::string offer_text() const {
    auto* label = dynamic_cast<engine::LabelProtocol*>(
        hud->relife_layer ? hud->relife_layer->getChildByTag(CCrelifeUILayer::kTagText) : nullptr);
    return label ? label->getString() : "";
  }

  std::unique_ptr<testing_support::ScriptedServer> game;
  battleman2 bm;
  BattleUILayer2* hud = nullptr;
};

TEST_F(RelifeRoadTest, AnAcceptedReviveBringsTheFigureBackAndRaisesThePrice) {
  start(0, 0, 1);
  fallen();
  ASSERT_EQ("Rise again now for 20 gold?", offer_text());
  ASSERT_TRUE(tap_revive());
  const std::vector<testing_support::PeerRecord> sent = requests();
  ASSERT_EQ(1u, sent.size());
  EXPECT_EQ("0000000000000000", sent[0].text("body")) << "relife(0, 0)";
  EXPECT_EQ(1, hud->relife_used);
  EXPECT_EQ(BS_FIGHT, bm.state) << "revived";
  EXPECT_EQ(nullptr, hud->relife_layer);
  fallen();
  EXPECT_EQ("Rise again now for 40 gold?", offer_text());
}

TEST_F(RelifeRoadTest, AWorldBossPriceStays20) {
  start(3, 0, 1);
  fallen();
  ASSERT_EQ("Rise now for 20 gold, or wait to rise for free.", offer_text());
  ASSERT_TRUE(tap_revive());
  EXPECT_EQ(BS_FIGHT, bm.state);
  fallen();
  EXPECT_EQ("Rise now for 20 gold, or wait to rise for free.", offer_text());
}

TEST_F(RelifeRoadTest, ARefusedReviveInADungeonGivesUp) {
  start(0, 5, 0);
  fallen();
  ASSERT_TRUE(tap_revive());
  const std::string overlay = engine::dump_tree(CCNotificationLayer::instance());
  EXPECT_NE(std::string::npos, overlay.find("Not enough gold ingots.")) << overlay;
  EXPECT_EQ(0.0f, bm.state_timer) << "the revive wait ends with the next frame";
  EXPECT_EQ(nullptr, hud->relife_layer);
}

TEST_F(RelifeRoadTest, ARefusedReviveInAWorldBossFightOffersAgain) {
  start(3, 5, 0);
  fallen();
  ASSERT_TRUE(tap_revive());
  ASSERT_NE(nullptr, hud->relife_layer) << "offered again";
  EXPECT_EQ(1, hud->relife_kind);
  EXPECT_GT(hud->relife_countdown, 10.0f);
  EXPECT_EQ(BS_REVIVE_WAIT, bm.state);
  EXPECT_GT(bm.state_timer, 0.0f);
}

TEST_F(RelifeRoadTest, TheSecondReviveScreenSendsTheChosenOption) {
  start(0, 0, 1);
  fallen();
  auto* second = CCrelifeUILayer2UILayer::create();
  ASSERT_NE(nullptr, second);
  second->doModal(hud, false, 10);
  frames(1);
  ASSERT_NE(nullptr, second->options()) << engine::dump_tree(second);
  // The second option asks for option 3.
  engine_test::tap_middle(second->options()->getChildren()[1]);
  ASSERT_EQ(1, second->options()->getIndexCheck());
  engine_test::tap_middle(second->find_item(CCrelifeUILayer2UILayer::kBtnRevive));
  ASSERT_TRUE(frames_until([&] { return answers() == 1; }));
  EXPECT_EQ("0000000000000003", requests()[0].text("body"));
  EXPECT_EQ(1, doc()->relife_counter);
}

}  // namespace
