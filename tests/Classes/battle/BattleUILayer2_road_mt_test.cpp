// The battle HUD over the client as it runs, logged in at the Python game
// server through the real network thread: the server drops the connection
// (it closes when it is asked for the questions, 0x20F4) during the fight
// and after the result was sent.
#include <gtest/gtest.h>

#include "Classes/battle/BattleUILayer2.h"
#include "Classes/battle/battleman2.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/boxes/CMessagebox.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "platform/engine/scene_dump.h"
#include "tests/Classes/battle/hud_fixture.h"
#include "tests/Classes/data/road_fixture.h"
#include "tests/platform/engine/touch_fixture.h"

namespace {

class BattleRoadTest : public road_test::RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    game = road_server("game_server.py", "{\"game\": {\"uid\": 10442, \"level\": 12, \"vip\": 1}}",
                       "{\"on_message\": {\"0x20f4\": [{\"close\": true}]}}");
    launch();
    ASSERT_TRUE(log_in_at(game->port()));
    ASSERT_TRUE(CCUITemplate::shareTemplate()->addTemplate("ui/ui_default.xml"));
    bm.set_mode(0);
    hud = battle_test::show_battle_hud(&bm);
    frames(2);
  }
  void TearDown() override {
    hud = nullptr;
    RoadTest::TearDown();
  }
  // The server drops the connection; true once the client saw it.
  bool drop() {
    const std::size_t lost = journal->of(BattleUILayer2::kMsgServerClose).size();
    doc()->get_qa_info();
    return frames_until([&] { return journal->of(BattleUILayer2::kMsgServerClose).size() > lost; });
  }
  std::size_t connections() const { return game->records("connect").size(); }

  std::unique_ptr<testing_support::ScriptedServer> game;
  battleman2 bm;
  BattleUILayer2* hud = nullptr;
};

TEST_F(BattleRoadTest, ADroppedConnectionDuringTheFightReconnectsSilently) {
  ASSERT_EQ(1u, connections());
  ASSERT_TRUE(drop());
  const std::string overlay = engine::dump_tree(CCNotificationLayer::instance());
  EXPECT_NE(std::string::npos, overlay.find("Connecting again...")) << overlay;
  EXPECT_TRUE(frames_until([&] { return connections() >= 2 && doc()->net_state() == NET_READY; }))
      << "connected again and logged in";
  EXPECT_EQ(0, hud->open_box) << "no box asked the player anything";
}

TEST_F(BattleRoadTest, ADroppedConnectionAfterTheResultOffersTheBox) {
  hud->sync_battle_result();
  ASSERT_EQ(0, hud->in_fight);
  ASSERT_TRUE(drop());
  frames(2);
  auto* box = dynamic_cast<CMessagebox*>(CCWnd::FromHandle(hud->open_box));
  ASSERT_NE(nullptr, box);
  EXPECT_TRUE(box->getChildByTag(CMessagebox::kTagSecondButton)->isVisible()) << "reconnect, or back to the town";
  // Its first button reconnects and waits for the player data.
  engine_test::tap_middle(box->getChildByTag(CMessagebox::kTagFirstButton));
  EXPECT_TRUE(frames_until([&] { return connections() >= 2 && doc()->net_state() == NET_READY; }));
}

}  // namespace
