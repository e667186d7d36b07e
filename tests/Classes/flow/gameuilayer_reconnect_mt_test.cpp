// The town HUD on the running client against the Python game server playing
// the town road: the tracker shows the server's tasks with their records from
// the sample start-up script; the server drops the game connection after the
// login; the HUD's reconnect timer connects again, the login completes once
// more (1331) and the task tracker is filled again.
#include <gtest/gtest.h>

#include <string>

#include "Classes/flow/gameuilayer.h"
#include "Classes/flow/hud_task_tracker.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "Classes/ui/widgets/CCListLayer.h"
#include "engine_ext/CCTimerManager.h"
#include "message_queue/singleton.h"
#include "platform/engine/director.h"
#include "platform/engine/lua_engine.h"
#include "platform/engine/scene.h"
#include "tests/Classes/data/road_fixture.h"
#include "tests/Classes/flow/hud_fixture.h"

namespace {

constexpr unsigned kUid = 10442;

class HudReconnectTest : public road_test::RoadTest {
 protected:
  void TearDown() override {
    engine::LuaEngine::destroyDefaultEngine();
    RoadTest::TearDown();
  }
  int count(unsigned message) const { return int(journal->of(message).size()); }
  // The town as the test's scene: the HUD alone over a plain scene.
  gameuilayer2* show_hud() {
    CCUITemplate* templates = CCUITemplate::shareTemplate();
    for (const char* file : {"ui/ui_boxes.xml", "ui/ui_town_hud.xml"}) EXPECT_TRUE(templates->addTemplate(file));
    singleton_t<CCSceneResoureSp>::instance()->add("ui/hud.plist", "ui/hud.png");
    engine::Scene* town = engine::Scene::create();
    engine::Director::instance()->replaceScene(town);
    gameuilayer2* hud = gameuilayer2::create();
    town->addChild(hud, 100);
    frames(2);
    return hud;
  }
};

TEST_F(HudReconnectTest, ADroppedConnectionReconnectsByTimerAndTheTrackerIsFilledAgain) {
  // The town road gives the main task; the first connection closes once the
  // login road has asked for its data, the second plays the road.
  auto game = road_server(
      "game_server.py",
      "{\"game\": {\"uid\": " + std::to_string(kUid) +
          ", \"name\": \"Zhao Yun\", \"level\": 12, \"vip\": 1, "
          "\"town\": {\"tasks\": [{\"id\": 10001, \"kind\": 0, \"state\": 1}]}}}",
      "{\"per_connection\": [{\"on_message\": {\"0x211a\": [{\"delay\": 0.5}, {\"close\": true}]}}, {}]}");
  launch();
  hud_test::run_start_script();
  put_server(1, 1, game->port());
  doc()->set_channel_account("u1042", "tarvo");
  gameuilayer2* hud = show_hud();
  ASSERT_EQ(0, doc()->connect_master_server(1, 0, true));
  ASSERT_TRUE(frames_until([&] { return count(WM_LOGIN_COMPLETED) == 1; }));
  frames(2);
  CCtask_item2UILayer* row = hud->task_tracker()->get_task(0);
  ASSERT_NE(nullptr, row) << "the server's main task";
  EXPECT_EQ("[Main]Rising Star(To accept)", row->title());
  hud->task_tracker()->list()->removeAllChildrenWithCleanup(true);
  ASSERT_EQ(nullptr, hud->task_tracker()->get_task(0));

  ASSERT_TRUE(frames_until([&] { return count(WM_GAME_CONNECTION_LOST) == 1; }));
  EXPECT_TRUE(CCTimerManager::shareTimerManager()->has_timer(hud->GetHandle(), 18)) << "reconnect by timer";
  EXPECT_EQ(nullptr, hud->connection_box()) << "a quiet reconnect asks nothing";
  ASSERT_TRUE(frames_until([&] { return count(WM_LOGIN_COMPLETED) == 2; }));
  EXPECT_EQ(2u, game->records("connect").size());
  frames(2);
  row = hud->task_tracker()->get_task(0);
  ASSERT_NE(nullptr, row) << "1331 refilled the tracker";
  EXPECT_EQ("[Main]Rising Star(To accept)", row->title());
}

}  // namespace
