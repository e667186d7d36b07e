// The developer test scene behind the account file's developer lock: its menu
// commands reach the Python game server as the document's requests on the
// game-server channel; with the lock closed nothing opens it.
#include "Classes/flow/CCValdrinaScene2.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine_ext/client_settings.h"
#include "platform/engine/director.h"
#include "platform/engine/menu.h"
#include "platform/engine/menu_item.h"
#include "tests/Classes/data/road_fixture.h"

namespace {

class DeveloperSceneTest : public road_test::RoadTest {
 protected:
  // The menu item that sends the command.
  static engine::MenuItem* item(engine::Node* node, int command) {
    if (auto* i = dynamic_cast<engine::MenuItem*>(node); i && i->getCommand() == command) return i;
    for (engine::Node* child : node->getChildren()) {
      if (engine::MenuItem* found = item(child, command)) return found;
    }
    return nullptr;
  }
  void open_lock() {
    doc()->developer_flags = int(client_settings::instance().number("developer_access_code", 0) << 16);
  }
};

TEST_F(DeveloperSceneTest, WithoutTheLockNothingOpensIt) {
  launch();
  doc()->developer_flags = 0;
  EXPECT_EQ(nullptr, CCValdrinaScene2::scene());
  frames(3);
  EXPECT_EQ("SplashLayer", std::string(engine::Director::instance()->getRunningScene()->getChildren()[0]->typeName()));
}

TEST_F(DeveloperSceneTest, MenuCommandsSendTheDocumentsRequestsToTheTestServer) {
  auto game = scripted_server("game_server.py", "{}");
  launch();
  client_settings::instance().set("developer_test_server", "127.0.0.1");
  client_settings::instance().set("developer_test_port", std::to_string(game->port()));
  open_lock();
  engine::Scene* scene = CCValdrinaScene2::scene();
  ASSERT_NE(nullptr, scene);
  engine::Director::instance()->replaceScene(scene);
  frames(2);
  EXPECT_STREQ("parvo417", doc()->login.account_name);
  EXPECT_EQ(1, doc()->login.role_kind);

  item(scene, CCValdrinaScene2::kCmdConnect)->activate();
  ASSERT_EQ(1u, game->wait_for("connect", 1).size());
  for (int command : {CCValdrinaScene2::kCmdRegister, CCValdrinaScene2::kCmdPlayerInfo}) item(scene, command)->activate();
  frames(5);
  // Besides them the document logs in by itself once the slot connects (its auto-login flag).
  const auto packages = game->wait_for("package", 3);
  std::map<long long, std::string> bodies;
  for (const auto& p : packages) bodies[p.number("id")] = p.text("body");
  EXPECT_EQ(3u, bodies.size());
  ASSERT_EQ(1u, bodies.count(0x2004));
  EXPECT_EQ(0u, bodies[0x2004].find("0009" + testing_support::hex_of("parvo417") + "00")) << "the test account first";
  EXPECT_NE(std::string::npos, bodies[0x2004].find("0006" + testing_support::hex_of("tarvo") + "00"));
  ASSERT_EQ(1u, bodies.count(0x2006));
  EXPECT_EQ("0000000000ffffff", bodies[0x2006]) << "uid 0 before any login, every part";
}

TEST_F(DeveloperSceneTest, TheTestDialogOpensModallyAndEndsFromItsMenu) {
  launch();
  open_lock();
  engine::Scene* scene = CCValdrinaScene2::scene();
  ASSERT_NE(nullptr, scene);
  engine::Director::instance()->replaceScene(scene);
  frames(2);
  item(scene, CCValdrinaScene2::kCmdDoModal)->activate();
  frames(2);
  EXPECT_NE(std::string::npos, engine::Director::instance()->dumpScene().find("CCTestLayer"));
  engine::Node* dialog = scene->getChildren()[0]->getChildByTag(engine::Layer::kDialogTag);
  ASSERT_NE(nullptr, dynamic_cast<CCTestLayer*>(dialog));
  engine::MenuItem* end = item(dialog, CCTestLayer::kCmdEnd1);
  ASSERT_NE(nullptr, end);
  end->activate();
  frames(2);
  EXPECT_EQ(std::string::npos, engine::Director::instance()->dumpScene().find("CCTestLayer"));
}

}  // namespace
