// The two roads from the login scene into the town, as a player walks them:
// the server list from the Python account server, the login, the player data
// (or the registration of a new role) at the Python game server, the loading
// scene and its hand-over to the town, through the real network thread,
// frames and touch dispatcher. The road is read from the director's scene dump.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Classes/flow/ServerLayer.h"
#include "Classes/flow/chooserolelayer.h"
#include "Classes/ui/displays/ArmatureDisplay.h"
#include "platform/engine/director.h"
#include "platform/engine/menu_item.h"
#include "tests/Classes/data/doc_fixture.h"
#include "tests/Classes/flow/login_fixture.h"
#include "tests/platform/engine/touch_fixture.h"
#include "tests/support/hex.h"
#include "tests/support/peer_process.h"

namespace {

using doc_test::h32;
using doc_test::hstr;
using testing_support::ScriptedServer;

constexpr unsigned kHeartbeat = 0xF0F0FE10;

using login_test::wire;

class LoginRoadTest : public login_test::LoginTest {
 protected:
  // The login scene with the server list of the account server, which offers
  // the game server as server 5, "Jianye", the account's last one.
  void open_login(const ScriptedServer& game) {
    account = road_server("account_server.py",
                          "{\"account\": {\"servers\": [{\"id\": 5, \"name\": \"Jianye\", \"host\": \"127.0.0.1\", "
                          "\"port\": " + std::to_string(game.port()) + ", \"flags\": 0, \"weight\": 3}], "
                          "\"recent\": [{\"weight\": 5, \"server_id\": 5}]}}");
    prepare();
    channel_account();
    put_server(9, 2, account->port());
    run(ServerLayer::scene());
    doc()->connect_account_server();
    ASSERT_TRUE(frames_until([] { return server_shown() == "Jianye"; })) << server_shown();
  }
  static void press_start() {
    touch(menu_item(login_scene(), ServerLayer::kCmdStart));
  }
  // The ids of the requests the server has read once it has `n` of them
  // (the heartbeats left out).
  static std::vector<unsigned> requests(const ScriptedServer& server, std::size_t n) {
    std::vector<unsigned> ids;
    for (const auto& p : server.wait_for("package", n)) {
      if (unsigned(p.number("id")) != kHeartbeat) ids.push_back(unsigned(p.number("id")));
    }
    return ids;
  }

  std::unique_ptr<ScriptedServer> account;
};

TEST_F(LoginRoadTest, AnExistingAccountStartsAndEntersTheTownThroughTheLoadingScene) {
  auto game = road_server("game_server.py", "{\"game\": {\"uid\": 10442, \"name\": \"Zhao Yun\", \"level\": 12}}");
  open_login(*game);
  EXPECT_EQ((std::vector<unsigned>{0x1003, 0x20d6, 0x1001}), requests(*account, 3));

  press_start();
  EXPECT_EQ((std::vector<std::string>{"ServerLayer", "LoadingLayer \"target 1 source 0\"", "CCValdrinaScene"}),
            road_until("CCValdrinaScene"));
  const std::vector<unsigned> sent = requests(*game, 4);
  ASSERT_GE(sent.size(), 3u);
  EXPECT_EQ((std::vector<unsigned>{0x2001, 0x209a, 0x2006}), std::vector<unsigned>(sent.begin(), sent.begin() + 3))
      << "the login on server 5, then the player's data";
  EXPECT_EQ(5, doc()->login.server_id);
  EXPECT_STREQ("Zhao Yun", doc()->data.own.kernel.name);

  // The town is walkable: a tap walks the own role, and the walk's end
  // reaches the server as the position report of this town.
  frames(5);
  engine_test::tap(700, 250);
  std::string report;
  ASSERT_TRUE(frames_until([&] {
    for (const auto& p : game->records("package")) {
      if (p.number("id") == 0x208b) report = p.text("body");
    }
    return !report.empty();
  })) << "no position report";
  char town[8];
  std::snprintf(town, sizeof town, "%04x", unsigned(doc()->current_town) & 0xFFFFu);
  EXPECT_EQ(town, report.substr(0, 4)) << report;
  EXPECT_EQ(12u, report.size()) << "the town and the 16-bit x and y: " << report;
}

TEST_F(LoginRoadTest, ANewAccountPlaysTheOpeningCreatesItsRoleAndEntersTheTown) {
  auto game = road_server("game_server.py", "{\"game\": {\"uid\": 20001, \"level\": 1}, \"new_account\": {}}");
  open_login(*game);
  add_two_roles();

  press_start();
  EXPECT_EQ((std::vector<std::string>{"ServerLayer", "LoadingLayer \"target 5 source 0\"", "BattleLayer2"}),
            road_until("BattleLayer2"));
  // The opening battle's skip, at the top right, leads to role creation.
  frame();
  engine_test::tap(910, 610);
  EXPECT_EQ((std::vector<std::string>{"BattleLayer2", "chooserolelayer"}), road_until("chooserolelayer"));
  chooserolelayer* roles = role_creation();
  ASSERT_NE(nullptr, roles);
  ASSERT_EQ(4, roles->role_count());
  const engine::Point third = roles->slot(2).display->getPosition();
  engine_test::tap(third.x, third.y + 70);
  frame();
  ASSERT_EQ(14002, roles->selected_kind()) << "the player picked the third role";
  type_and_start("Zhuge Li");
  EXPECT_EQ((std::vector<std::string>{"chooserolelayer", "LoadingLayer \"target 1 source 5\"", "CCValdrinaScene"}),
            road_until("CCValdrinaScene"));

  const std::vector<unsigned> ids = requests(*game, 5);
  ASSERT_GE(ids.size(), 4u);
  EXPECT_EQ((std::vector<unsigned>{0x2001, 0x2004, 0x209a, 0x2006}), std::vector<unsigned>(ids.begin(), ids.begin() + 4))
      << "the login answered 0x8003, the registration, then the new role's data";
  std::string registration;
  for (const auto& p : game->records("package")) {
    if (p.number("id") == 0x2004) registration = p.text("body");
  }
  EXPECT_NE(std::string::npos, registration.find(wire(hstr("tarvo") + h32(5)))) << "on server 5: " << registration;
  EXPECT_NE(std::string::npos, registration.find(wire(h32(1) + h32(14002) + hstr("Zhuge Li"))))
      << "the guest flag, the picked kind and the typed name: " << registration;
  EXPECT_STREQ("Zhuge Li", doc()->data.own.kernel.name);
}

}  // namespace
