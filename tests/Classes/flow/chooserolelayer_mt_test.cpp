// Role creation through the real threads and frames: the roles laid out by
// their armature slots, the name limit, and the new-account road from the
// login scene's start through the registration at the Python game server to
// the loading scene's hand-over towards the town.
#include "Classes/flow/chooserolelayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/data/global_config.h"
#include "Classes/flow/CCstart_layerUILayer.h"
#include "Classes/flow/ServerLayer.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/widgets/CCMyEditBox.h"
#include "platform/engine/director.h"
#include "platform/engine/layer_color.h"
#include "platform/engine/menu_item.h"
#include "tests/Classes/data/doc_fixture.h"
#include "tests/Classes/flow/login_fixture.h"
#include "tests/support/hex.h"
#include "tests/support/peer_process.h"
#include "tests/platform/engine/touch_fixture.h"

namespace {

using login_test::wire;

using doc_test::h32;
using doc_test::hstr;

// Tests of the layout, the name limit and the touches open the scene directly. The registration
// tests go through to_role_creation, because they need a login that the server has answered
// before.
class RoleCreationTest : public login_test::LoginTest {
 protected:
  // Role creation as the opening battle hands over to it, in the regional
  // edition (which shows the name field) unless told otherwise.
  chooserolelayer* open_role_creation(bool zone = true) {
    // The edition is set before the scene is created and on every call, so neither the
    // configuration's default nor an earlier test decides whether the name field shows.
    singleton_t<global_config_t>::instance()->zone.open = zone ? 1 : 0;
    run(chooserolelayer::scene());
    return role_creation();
  }
  // The argument is pasted in as the value of "new_account", so it must be a complete JSON object;
  // "{}" leaves the server's default behaviour for a new account.
  std::string game_road(const std::string& new_account) const {
    return "{\"game\": {\"uid\": 20001, \"level\": 1}, \"new_account\": " + new_account + "}";
  }
  // The login scene's start answered 0x8003, then the opening battle's end.
  void to_role_creation(const testing_support::ScriptedServer& game) {
    prepare();
    put_server(1, 1, game.port());
    channel_account();
    doc()->login.server_id = 1;
    run(ServerLayer::scene());
    tap(menu_item(engine::Director::instance()->getRunningScene(), ServerLayer::kCmdStart));
    // The ASSERT macros return from the function without a value, which is why this helper is
    // void. Target 5 is the opening battle; it is not played here, the scene that follows it is
    // run directly.
    ASSERT_TRUE(frames_until([] { return loading() != nullptr; }));
    ASSERT_EQ(5, loading()->target());
    ASSERT_NE(nullptr, open_role_creation());
  }
};

TEST_F(RoleCreationTest, RolesStandInTheSlotsOfTheirArmaturesWithTheGapForTheirCount) {
  prepare();
  chooserolelayer* layer = open_role_creation(false);
  ASSERT_NE(nullptr, layer);
  // The sample armature table holds 24000 and 24003 only.
  EXPECT_EQ(2, layer->role_count());
  // The free width is shared by one gap more than there are roles: (960 - 320) / 3 = 213 in whole
  // numbers. The first role's left edge is then 213 and its centre 213 + 80 = 293.
  EXPECT_EQ((960 - 2 * 160) / 3, layer->gap());
  for (int i = 0; i < chooserolelayer::kSlots; ++i) {
    SCOPED_TRACE(i);
    const chooserolelayer::role_slot& slot = layer->slot(i);
    if (i == 0 || i == 3) {
      EXPECT_EQ(24000 + i, slot.armature);
      EXPECT_EQ(14000 + i, slot.kind);
      ASSERT_NE(nullptr, slot.display);
      EXPECT_EQ(engine::Point(float(213 + i * (160 + 213) + 80), 180), slot.display->getPosition())
          << "the slot's place, the hole for the missing ones kept";
    } else {
      // An armature of 0 with no display marks an empty slot. Code that walks the slots must
      // expect such holes, as role_count() is lower than kSlots here.
      EXPECT_EQ(0, slot.armature);
      EXPECT_EQ(nullptr, slot.display);
    }
  }
  EXPECT_EQ(14000, layer->selected_kind());
  ASSERT_NE(nullptr, layer->highlight());
  EXPECT_FALSE(layer->highlight()->isVisible());
  // The highlight is placed by the role's left edge, 213, and the marker by its centre, 293. Both
  // already stand at the first role, although the highlight is still hidden.
  EXPECT_EQ(engine::Point(213, 200), layer->highlight()->getPosition());
  ASSERT_NE(nullptr, layer->marker());
  EXPECT_EQ(engine::Point(293, 350), layer->marker()->getPosition());
  EXPECT_FALSE(layer->name_panel()->name_field()->isVisible()) << "outside the regional edition no name is typed";

  // A touch on the role already chosen is not claimed: the layer below hears it.
  std::vector<std::string> journal;
  auto* below = new engine_test::TouchLayer(&journal, "below", 10, true, true);
  engine::Director::instance()->getRunningScene()->addChild(below);
  frame();
  // The point lies on the first role, which is selected from the start. The journal shows that the
  // touch went on to the layer below, and the selection is checked to be unchanged.
  engine_test::tap(293, 250);
  frame();
  EXPECT_EQ((std::vector<std::string>{"began below", "ended below"}), journal);
  EXPECT_EQ(14000, layer->selected_kind());
}

TEST_F(RoleCreationTest, ANameOfNineBytesIsRefusedAndOneOfEightConnects) {
  struct Row {
    const char* name;
    std::vector<std::string> texts;
    size_t connects;
  };
  // The limit counts bytes, the space included: "Zhuge Li" has 5 + 1 + 2 = 8 and passes, one more
  // letter makes 9.
  const Row rows[] = {
      {"Zhuge Lia", {"A name holds at most 8 letters."}, 0},
      {"Zhuge Li", {}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto game = scripted_server("game_server.py", "{}");
    prepare();
    put_server(1, 1, game->port());
    doc()->login.server_id = 1;
    // The default argument opens the regional edition, which these rows need because the name is
    // typed into its field.
    open_role_creation();
    {
      doc_test::ThreadLog log;
      type_and_start(row.name);
      frames(5);
      EXPECT_EQ(row.texts, doc_test::float_texts(log.text()));
    }
    EXPECT_EQ(row.connects, game->wait_for("connect", row.connects).size());
    // A refused name must not leave the scene waiting for the registration's answer, so the
    // awaited message stays 0 there and is 0x2005 only where a connection was made.
    EXPECT_EQ(row.connects ? 0x2005 : 0, CCNotificationLayer::instance()->awaited_message());
    TearDown();
    SetUp();
  }
}

TEST_F(RoleCreationTest, TheNewAccountRoadRegistersTheChosenRoleAndEntersTheTown) {
  auto game = road_server("game_server.py", game_road("{}"));
  to_role_creation(*game);
  type_and_start("Zhuge Li");
  ASSERT_TRUE(frames_until([] { return loading() != nullptr; }));
  EXPECT_EQ(1, loading()->target());
  EXPECT_EQ(5, loading()->source());
  EXPECT_EQ(1, doc()->login.auto_login) << "leaving role creation logs in by itself again";
  // The records cover both connections in the order the peer saw them. The loop below collects
  // their ids and keeps the body of the registration, 0x2004.
  const auto sent = game->wait_for("package", 5);
  std::vector<unsigned> ids;
  std::string registration;
  for (const auto& p : sent) {
    ids.push_back(unsigned(p.number("id")));
    if (p.number("id") == 0x2004) registration = p.text("body");
  }
  // This guards the slice of the first two ids below, and a third package shows that the exchange
  // went on after the registration.
  ASSERT_GE(ids.size(), 3u);
  EXPECT_EQ((std::vector<unsigned>{0x2001, 0x2004}), std::vector<unsigned>(ids.begin(), ids.begin() + 2))
      << "one login (answered 0x8003), then the registration on the new connection";
  // A find result of 0 pins the two account strings to the start of the body. The flag, kind and
  // name are searched as one run of bytes, wherever the fields between put them.
  EXPECT_EQ(0u, registration.find(wire(hstr("u1042_tarvo") + hstr("u1042")))) << registration;
  EXPECT_NE(std::string::npos, registration.find(wire(h32(1) + h32(14000) + hstr("Zhuge Li"))))
      << "guest flag, the chosen kind and the typed name";
  EXPECT_STREQ("Zhuge Li", doc()->data.own.kernel.name) << "the player data is the new role's";
  EXPECT_EQ(2u, game->records("connect").size());
}

TEST_F(RoleCreationTest, ARegisterErrorShowsItsTextAndLeavesTheSceneOpenForAnotherTry) {
  // The script lists one error, so the first registration is answered with 21866 and the second
  // one goes through.
  auto game = road_server("game_server.py", game_road("{\"register_results\": [21866]}"));
  to_role_creation(*game);
  doc_test::ThreadLog log;
  type_and_start("Zhuge Li");
  EXPECT_EQ(0x2005, CCNotificationLayer::instance()->awaited_message());
  // The wait drops to 0 when the error answer has been handled. The frames after it let further
  // texts appear, so the comparison would also catch a second notice.
  ASSERT_TRUE(frames_until([&] { return CCNotificationLayer::instance()->awaited_message() == 0; }));
  frames(5);
  EXPECT_EQ((std::vector<std::string>{"That name is already taken."}), doc_test::float_texts(log.text()));
  EXPECT_NE(nullptr, role_creation());
  EXPECT_EQ(0, CCNotificationLayer::instance()->awaited_message());
  EXPECT_EQ(0, doc()->login.role_kind) << "the document forgets the refused kind";

  // The second try starts from the same scene, without a new login or a pause. Reaching the town
  // shows that the failed one left nothing behind that blocks it.
  type_and_start("Guan Yu");
  ASSERT_TRUE(frames_until([] { return loading() != nullptr; }));
  EXPECT_EQ(1, loading()->target());
  EXPECT_EQ(5, loading()->source());
  EXPECT_STREQ("Guan Yu", doc()->data.own.kernel.name);
}

TEST_F(RoleCreationTest, ARefusedConnectionEndsTheWaitForTheRegistration) {
  uint16_t closed_port = 0;
  {
    // The peer lives for this block only; its port is kept as one where nothing listens any more.
    auto gone = scripted_server("game_server.py", "{}");
    closed_port = gone->port();
  }
  prepare();
  put_server(1, 1, closed_port);
  doc()->login.server_id = 1;
  open_role_creation();
  type_and_start("Zhuge Li");
  EXPECT_EQ(0x2005, CCNotificationLayer::instance()->awaited_message());
  ASSERT_TRUE(frames_until([&] { return doc()->net_fail_count == 1; }));
  EXPECT_EQ(0, CCNotificationLayer::instance()->awaited_message()) << "the player may start again at once";
  EXPECT_NE(nullptr, role_creation());
}

TEST_F(RoleCreationTest, ASlideThatBeganOnAnotherRoleTakesTheSelectionAlong) {
  prepare();
  // With the two added roles all four slots are filled: the gap is (960 - 4 * 160) / 5 = 64, the
  // first centre 64 + 80 = 144, and each next one lies 160 + 64 = 224 further.
  add_two_roles();
  chooserolelayer* layer = open_role_creation();
  ASSERT_NE(nullptr, layer);
  // These are ASSERTs because the touch points below are computed from this layout; with another
  // gap the touches would land elsewhere and the later failures would mislead.
  ASSERT_EQ(4, layer->role_count());
  ASSERT_EQ(64, layer->gap());
  const float x[] = {144, 368, 592, 816};
  for (int i = 0; i < 4; ++i) ASSERT_EQ(x[i], layer->slot(i).display->getPosition().x);

  engine_test::finger_down(0, x[2], 250);
  frame();
  EXPECT_EQ(14002, layer->selected_kind());
  EXPECT_TRUE(layer->highlight()->isVisible());
  EXPECT_EQ(engine::Point(x[2] - 80, 200), layer->highlight()->getPosition());
  EXPECT_EQ(engine::Point(x[2], 350), layer->marker()->getPosition());
  engine_test::finger_move(0, x[1], 300);
  frame();
  EXPECT_EQ(14001, layer->selected_kind()) << "the finger took the selection along";
  // At y 600 the finger is over the roles' columns but too high. Lifting it in the column of the
  // last role must leave 14001 selected, so the release is tested for height just as the move is.
  engine_test::finger_move(0, x[1], 600);
  engine_test::finger_up(0, x[3], 600);
  frame();
  EXPECT_EQ(14001, layer->selected_kind()) << "above the roles' reach nothing is chosen";
  // The lower edge is exclusive: y 180 - 20 = 160 misses, although x is the centre of the last
  // role.
  engine_test::tap(x[3], 180 - 20);
  frame();
  EXPECT_EQ(14001, layer->selected_kind()) << "the lowest point belongs to no role";
  // The right and upper edges are inclusive: the point (816 + 80, 180 + 240) = (896, 420) still
  // chooses the last role.
  engine_test::tap(x[3] + 80, 180 + 240);
  frame();
  EXPECT_EQ(14003, layer->selected_kind()) << "the edges of the reach are the role's";
}

}  // namespace
