// The town HUD on the running client against the Python game server: the
// server drops the game connection after the login; the HUD's reconnect timer
// connects again, the login completes once more (1331) and the task tracker is
// filled again.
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
#include "platform/engine/scene.h"
#include "tests/Classes/data/road_fixture.h"

namespace {

constexpr unsigned kUid = 10442;

class HudReconnectTest : public road_test::RoadTest {
 protected:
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
  // One task in the main slot with its record, as the task answers leave it.
  void put_task() {
    doc()->data.tasks[0] = task_slot{0, 30001, 0, 1, 0, 0};
    task_data_t& t = doc()->data.task_texts[0];
    t = task_data_t{};
    t.m_task_dict = 30001;
    t.m_scene_index = -1;
    t.m_title = 43001;
  }
};

TEST_F(HudReconnectTest, ADroppedConnectionReconnectsByTimerAndTheTrackerIsFilledAgain) {
  // The first connection closes once the login road has asked for its data; the second plays the road.
  auto game = road_server(
      "game_server.py",
      "{\"game\": {\"uid\": " + std::to_string(kUid) + ", \"name\": \"Zhao Yun\", \"level\": 12, \"vip\": 1}}",
      "{\"per_connection\": [{\"on_message\": {\"0x211a\": [{\"delay\": 0.5}, {\"close\": true}]}}, {}]}");
  launch();
  put_server(1, 1, game->port());
  doc()->set_channel_account("u1042", "tarvo");
  gameuilayer2* hud = show_hud();
  ASSERT_EQ(0, doc()->connect_master_server(1, 0, true));
  ASSERT_TRUE(frames_until([&] { return count(WM_LOGIN_COMPLETED) == 1; }));
  put_task();
  CCListLayer* rows = hud->task_tracker()->list();
  rows->removeAllChildrenWithCleanup(true);
  ASSERT_EQ(nullptr, hud->task_tracker()->get_task(0));

  ASSERT_TRUE(frames_until([&] { return count(WM_GAME_CONNECTION_LOST) == 1; }));
  EXPECT_TRUE(CCTimerManager::shareTimerManager()->has_timer(hud->GetHandle(), 18)) << "reconnect by timer";
  EXPECT_EQ(nullptr, hud->connection_box()) << "a quiet reconnect asks nothing";
  ASSERT_TRUE(frames_until([&] { return count(WM_LOGIN_COMPLETED) == 2; }));
  EXPECT_EQ(2u, game->records("connect").size());
  frames(2);
  ASSERT_NE(nullptr, hud->task_tracker()->get_task(0)) << "1331 refilled the tracker";
  EXPECT_EQ("[Main]Rising Star(To accept)", hud->task_tracker()->get_task(0)->title());
}

}  // namespace
