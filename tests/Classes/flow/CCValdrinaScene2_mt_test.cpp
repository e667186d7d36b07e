// The developer test scene behind the account file's developer lock: its menu
// commands reach the Python game server as the document's requests on the
// game-server channel; with the lock closed nothing opens it.
#include "Classes/flow/CCValdrinaScene2.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Classes/ui/CCNotificationLayer.h"
#include "engine_ext/client_settings.h"
#include "platform/engine/director.h"
#include "platform/engine/menu.h"
#include "platform/engine/menu_item.h"
#include "platform/engine/process_exit.h"
#include "tests/Classes/data/road_fixture.h"
#include "tests/platform/engine/touch_fixture.h"

namespace {

// Each test calls launch() itself or through open_scene_on(), and must do so before the lock is
// set or a scene is opened, because those steps work on the document and the director of the
// running shell.
class DeveloperSceneTest : public road_test::RoadTest {
 protected:
  // The menu item that sends the command.
  static engine::MenuItem* item(engine::Node* node, int command) {
    // Depth-first search that tests the node before its children, so when two items share a
    // command the first in child order is returned. A subtree without the command gives null,
    // which callers check or assert.
    if (auto* i = dynamic_cast<engine::MenuItem*>(node); i && i->getCommand() == command) return i;
    for (engine::Node* child : node->getChildren()) {
      if (engine::MenuItem* found = item(child, command)) return found;
    }
    return nullptr;
  }
  // A finger on the item's middle, as the player taps it.
  static void tap_item(engine::Node* scene, int command) {
    engine::MenuItem* i = item(scene, command);
    // A failed ASSERT here returns from this helper only; the calling test carries on, and its
    // later checks fail as well.
    ASSERT_NE(nullptr, i) << "command " << command;
    engine_test::tap_middle(i);
  }
  // The scene opened behind the lock, with the game server as the test server.
  engine::Scene* open_scene_on(const testing_support::ScriptedServer& game) {
    launch();
    // The test server's port is known only at run time, so it goes into the settings as text
    // before the scene is built.
    client_settings::instance().set("developer_test_server", "127.0.0.1");
    client_settings::instance().set("developer_test_port", std::to_string(game.port()));
    return open_scene();
  }
  // The scene opened behind the lock, running.
  engine::Scene* open_scene() {
    open_lock();
    engine::Scene* scene = CCValdrinaScene2::scene();
    // A null scene is handed back instead of going to the director, so the caller's ASSERT reports
    // a refused lock.
    if (!scene) return nullptr;
    engine::Director::instance()->replaceScene(scene);
    frames(2);
    return scene;
  }
  void open_lock() {
    // The access code sits in the upper 16 bits and the lower 16 stay zero: a code of 3 would give
    // 0x30000, or 196608. The cast applies to the shifted result, not to the code before the
    // shift.
    doc()->developer_flags = int(client_settings::instance().number("developer_access_code", 0) << 16);
  }
};

TEST_F(DeveloperSceneTest, WithoutTheLockNothingOpensIt) {
  launch();
  doc()->developer_flags = 0;
  EXPECT_EQ(nullptr, CCValdrinaScene2::scene());
  frames(3);
  // The start-up scene's first child is still on screen after three more frames, so the refused
  // call replaced nothing.
  EXPECT_EQ("SplashLayer", std::string(engine::Director::instance()->getRunningScene()->getChildren()[0]->typeName()));
}

TEST_F(DeveloperSceneTest, MenuCommandsSendTheDocumentsRequestsToTheTestServer) {
  auto game = scripted_server("game_server.py", "{}");
  engine::Scene* scene = open_scene_on(*game);
  ASSERT_NE(nullptr, scene);
  EXPECT_STREQ("parvo417", doc()->login.account_name);
  EXPECT_EQ(1, doc()->login.role_kind);

  // activate() runs the item without a touch, so the commands below can follow one another even
  // while a request's wait holds back touches.
  item(scene, CCValdrinaScene2::kCmdConnect)->activate();
  ASSERT_EQ(1u, game->wait_for("connect", 1).size());
  for (int command : {CCValdrinaScene2::kCmdRegister, CCValdrinaScene2::kCmdPlayerInfo}) item(scene, command)->activate();
  frames(5);
  // Besides them the document logs in by itself once the slot connects (its auto-login flag).
  const auto packages = game->wait_for("package", 3);
  // Keyed by message id, so arrival order does not matter and a repeated id would collapse into
  // one entry; the size of 3 therefore asks for three different requests.
  std::map<long long, std::string> bodies;
  for (const auto& p : packages) bodies[p.number("id")] = p.text("body");
  EXPECT_EQ(3u, bodies.size());
  ASSERT_EQ(1u, bodies.count(0x2004));
  // Position 0 means the body starts with this field. Its count of 9 is the eight characters of
  // the name plus the closing zero byte.
  EXPECT_EQ(0u, bodies[0x2004].find("0009" + testing_support::hex_of("parvo417") + "00")) << "the test account first";
  EXPECT_NE(std::string::npos, bodies[0x2004].find("0006" + testing_support::hex_of("tarvo") + "00"));
  ASSERT_EQ(1u, bodies.count(0x2006));
  EXPECT_EQ("0000000000ffffff", bodies[0x2006]) << "uid 0 before any login, every part";
}

// A text as the packages carry it, in hex: a two-byte count that includes the closing zero, the
// characters, then the zero. "abc" becomes 0004, 616263, 00. The buffer holds four digits and a
// terminator, so the count is right for texts up to 65534 characters.
std::string text_field(const std::string& text) {
  char count[5];
  std::snprintf(count, sizeof count, "%04zx", text.size() + 1);
  return count + testing_support::hex_of(text) + "00";
}

// One scene, one document and one connection serve the whole table, so each case runs on what the
// earlier commands left behind; moving a row can change what it sends.
TEST_F(DeveloperSceneTest, EveryMenuCommandSendsItsRequestOnTheGameChannel) {
  auto game = scripted_server("game_server.py", "{}");
  engine::Scene* scene = open_scene_on(*game);
  ASSERT_NE(nullptr, scene);
  tap_item(scene, CCValdrinaScene2::kCmdConnect);
  ASSERT_EQ(1u, game->wait_for("connect", 1).size());
  // The document logs in by itself once the slot connects (its auto-login flag).
  ASSERT_TRUE(frames_until([&] { return !game->records("package").empty(); }));
  frames(5);
  // kCmdChangeName is expected to send this name, as 0007, 746573746572, 00.
  copy_field(doc()->data.own.kernel.name, "tester");

  // A count of six, then 20 bytes for each item: a four-byte number and 16 zero bytes. That makes
  // 122 bytes; with the six bytes the kCmdNewItem row puts before them the total is 128, the
  // 00000080 in that row.
  const std::string six_items = "0006"
                                "00002b0300000000000000000000000000000000"
                                "00002b0400000000000000000000000000000000"
                                "00002b5c00000000000000000000000000000000"
                                "00002b5d00000000000000000000000000000000"
                                "00002b6700000000000000000000000000000000"
                                "00002b6800000000000000000000000000000000";
  struct Sent {
    long long id;
    std::string body;
  };
  // Numbers in the bodies are hex with the high byte first: 000003f8 is 1016. A row lists its
  // packages in sending order, and an empty list means the command must send nothing.
  const struct {
    int command;
    std::vector<Sent> sent;
  } cases[] = {
      // uid 0: nobody logged in; empty lead text, lead word the uid, then the items
      {CCValdrinaScene2::kCmdNewItem, {{0x9F72, "00000000" "00006019" "00000080" "0000" "00000000" + six_items}}},
      {CCValdrinaScene2::kCmdUpdateItem, {{0x200A, "000003f8" "0001" "0000"}}},
      {CCValdrinaScene2::kCmdUseItem, {{0x200E, "000003f8" "00000000" "0000"}}},
      {CCValdrinaScene2::kCmdSlotItem, {{0x200E, "000003f8" "00000000" "0000"}}},
      {CCValdrinaScene2::kCmdEquipItem, {}},   // item 1016 is not the player's
      {CCValdrinaScene2::kCmdTaskReward, {}},  // no task waits for its reward
      {CCValdrinaScene2::kCmdChangeName, {{0x201C, text_field("tester")}}},
      {CCValdrinaScene2::kCmdGeneralTest, {{0x202C, "00004e21" "00000000"}}},
      {CCValdrinaScene2::kCmdGeneralOnBattle, {{0x2010, "0019" "0000"}, {0x2010, "0018" "0001"}}},
      {CCValdrinaScene2::kCmdRecharge, {{0x2010, "0019" "0000"}, {0x2010, "0018" "0001"}}},
      {CCValdrinaScene2::kCmdSoulCommit, {{0x2010, "0018" "0001"}}},
      {CCValdrinaScene2::kCmdNewSkill,
       {{0x9F72, "00000000" "00006043" "00000012" "0000" "00000000" "0000c351" "00000000" "00000000"}}},
      {CCValdrinaScene2::kCmdUpdateSoul,
       {{0x9F72, "00000000" "00006043" "00000012" "0000" "00000000" "0000c351" "00000000" "00000000"}}},
      {CCValdrinaScene2::kCmdUpdateSkill, {{0x2016, "000003e9" "00000000" "00000000"}}},
      {CCValdrinaScene2::kCmdGroupInfo, {{0x204E, "0002" "0000"}}},
      {CCValdrinaScene2::kCmdGroupUpdate, {{0x2056, "0002" "00000000"}}},  // the list is fresh
      {CCValdrinaScene2::kCmdNewGroup, {{0x204C, "0002" "00002774"}}},
      {CCValdrinaScene2::kCmdEnterGroup, {{0x2050, "00000000"}}},
      {CCValdrinaScene2::kCmdLeaveGroup, {{0x2052, "00000000"}}},
      {CCValdrinaScene2::kCmdTalkHall, std::vector<Sent>(7, Sent{0x2062, "00000000" + text_field("abc")})},
      {CCValdrinaScene2::kCmdTalkBattle, {{0x2062, "00000001" + text_field("defgj123")}}},
      {CCValdrinaScene2::kCmdTalkUid, {{0x2062, "00002711" + text_field("hhhh1234")}}},
      {CCValdrinaScene2::kCmdTalkClub, {}},
      {CCValdrinaScene2::kCmdGetFriend, {{0x2065, "00000000"}}},
      {CCValdrinaScene2::kCmdAddFriend, {{0x2067, "000003fd"}}},
      {CCValdrinaScene2::kCmdDeleteFriend, {{0x2069, "000003fd"}}},
      {CCValdrinaScene2::kCmdMomoFriend, {{0x206B, "000003fd"}}},
  };
  // The automatic login's package is already recorded, so the count starts after it and the first
  // command is not charged with it.
  size_t seen = game->records("package").size();
  for (const auto& c : cases) {
    SCOPED_TRACE("command " + std::to_string(c.command));
    tap_item(scene, c.command);
    frames(2);
    // The test server answers nothing: lift the wait as an answer would, so the next tap reaches the menu.
    CCNotificationLayer::instance()->cancel_wait_response(0);
    // A command that sends nothing is followed by one that does: its package comes next.
    const auto packages = game->wait_for("package", seen + c.sent.size(), std::chrono::seconds(c.sent.empty() ? 0 : 5));
    // The count is cumulative and exact: with 1 package seen, a command that sends two must bring
    // the total to 3. A surplus package fails here or, if it arrives late, in the next case.
    // ASSERT also keeps the indexing below within the vector.
    ASSERT_EQ(seen + c.sent.size(), packages.size());
    for (size_t i = 0; i < c.sent.size(); ++i) {
      EXPECT_EQ(c.sent[i].id, packages[seen + i].number("id"));
      EXPECT_EQ(c.sent[i].body, packages[seen + i].text("body"));
    }
    // The next case compares only the packages that arrive after these.
    seen = packages.size();
  }
}

TEST_F(DeveloperSceneTest, TheTestDialogOpensModallyAndEndsFromItsMenu) {
  launch();
  engine::Scene* scene = open_scene();
  ASSERT_NE(nullptr, scene);
  item(scene, CCValdrinaScene2::kCmdDoModal)->activate();
  frames(2);
  EXPECT_NE(std::string::npos, engine::Director::instance()->dumpScene().find("CCTestLayer"));
  // The dialog hangs on the scene's first child, not on the scene itself, and is found there by
  // the tag modal layers carry.
  engine::Node* dialog = scene->getChildren()[0]->getChildByTag(engine::Layer::kDialogTag);
  ASSERT_NE(nullptr, dynamic_cast<CCTestLayer*>(dialog));
  // The search starts at the dialog, so an item of the scene's own menu with the same command
  // number cannot be picked by mistake.
  engine::MenuItem* end = item(dialog, CCTestLayer::kCmdEnd1);
  ASSERT_NE(nullptr, end);
  end->activate();
  frames(2);
  // The closing is read from the scene dump, not through the dialog pointer, which may no longer
  // be valid.
  EXPECT_EQ(std::string::npos, engine::Director::instance()->dumpScene().find("CCTestLayer"));
}

TEST_F(DeveloperSceneTest, TheGreetingPictureShowsAndTheCloseButtonExits) {
  launch();
  engine::Scene* scene = open_scene();
  ASSERT_NE(nullptr, scene);
  const std::string dump = engine::Director::instance()->dumpScene();
  // The picture stands at the middle of the 960 by 640 surface that launch() creates.
  EXPECT_NE(std::string::npos, dump.find("Sprite tag=-1 z=-1 pos=(480,320) size=(160,80)")) << dump;
  auto* close = dynamic_cast<engine::MenuItemSprite*>(item(scene, CCValdrinaScene2::kCmdClose));
  // The cast gives null both for a missing item and for one that is not a picture button, so this
  // covers both.
  ASSERT_NE(nullptr, close) << "a picture button";
  EXPECT_EQ(48, close->getContentSize().width);

  std::vector<int> exits;
  // The handler holds a reference to the local vector, so it is replaced by an empty one before
  // the test ends; a later exit would otherwise write to a destroyed object.
  engine::set_exit_handler([&](int status) { exits.push_back(status); });
  engine_test::tap_middle(close);
  frames(1);
  engine::set_exit_handler({});
  // Exactly one exit with status 0: a second call or another status would make the lists differ.
  EXPECT_EQ(std::vector<int>{0}, exits);
}

}  // namespace
