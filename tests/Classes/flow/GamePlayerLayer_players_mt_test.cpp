// The other players of the town as the player sees them: the shown set filled
// one at a time every 150 ms up to the display setting's limit, a player over
// the limit waiting until one leaves, and against the Python game server the
// online list 0x2049, a tap whose walk ends as 0x208B, the activity notice
// 0x2089 of every kind the layer follows (read from the document's records
// after it applied the notice) and the game-state notice 0x204a.
#include "Classes/flow/GamePlayerLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Classes/flow/loadinglayer.h"
#include "Classes/ui/armature/Armature.h"
#include "Classes/ui/displays/roleSimpleDisplay.h"
#include "platform/engine/director.h"
#include "tests/Classes/flow/town_fixture.h"

namespace {

using town_test::TownTest;

player_kernel_simple in_view(unsigned uid, const char* name, unsigned short x, unsigned short y) {
  player_kernel_simple p;
  p.uid = uid;
  std::snprintf(p.name, sizeof p.name, "%s", name);
  p.A = 14000;
  p.D = x;
  p.E = y;
  return p;
}

class PlayersTest : public TownTest {
 protected:
  // The largest number of displays added by one frame while waiting for `done`.
  int most_added_in_a_frame(const std::function<bool()>& done) {
    int most = 0;
    std::size_t before = walking()->shown_players().size();
    frames_until([&] {
      const std::size_t now = walking()->shown_players().size();
      if (int(now) - int(before) > most) most = int(now) - int(before);
      before = now;
      return done();
    }, std::chrono::seconds(30));
    return most;
  }
  void fill_view(unsigned count) {
    for (unsigned i = 0; i < count; ++i) {
      const unsigned uid = 5001 + i;
      doc()->players_in_view[uid] = in_view(uid, ("p" + std::to_string(uid)).c_str(), 1000 + 10 * i, 100 + i);
    }
  }
};

TEST_F(PlayersTest, TheDisplaySettingLimitsThePlayersShown) {
  launch_town();
  ASSERT_NE(nullptr, enter_town());
  fill_view(40);
  const struct {
    unsigned setting;
    std::size_t shown;
  } cases[] = {{0, 27}, {1, 18}, {2, 0}, {7, 27}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    doc()->data.settings.settings[1] = c.setting;
    walking()->SendMessage(WM_TOWN_SHOW_PLAYERS, 0, 0);
    EXPECT_TRUE(walking()->shown_players().empty()) << "the shown players were removed first";
    EXPECT_EQ(c.shown, walking()->pending_players().size());
    EXPECT_LE(most_added_in_a_frame([&] { return walking()->pending_players().empty(); }), 1);
    EXPECT_EQ(c.shown, walking()->shown_players().size());
    for (const auto& [uid, role] : walking()->shown_players()) {
      const player_kernel_simple& p = doc()->players_in_view.at(uid);
      EXPECT_FLOAT_EQ(p.D, role->getPosition().x);
      EXPECT_FLOAT_EQ(p.E, role->getPosition().y);
      EXPECT_STREQ(p.name, role->get_name());
      EXPECT_EQ(300 - int(p.E), role->getZOrder());
    }
  }
}

TEST_F(PlayersTest, APlayerOverTheLimitWaitsUntilOneLeaves) {
  launch_town();
  ASSERT_NE(nullptr, enter_town());
  fill_view(32);
  doc()->shown_players.clear();
  for (const auto& [uid, p] : doc()->players_in_view) doc()->shown_players.insert(uid);
  walking()->showOtherPlayer();
  ASSERT_TRUE(frames_until([&] { return walking()->shown_players().size() == 30; }));
  frames_until([] { return false; }, std::chrono::milliseconds(400));
  EXPECT_EQ(30u, walking()->shown_players().size()) << "the limit of setting 0";
  EXPECT_EQ(2u, walking()->pending_players().size());
  // The last pending uids are shown first: the two lowest wait.
  EXPECT_EQ((std::vector<unsigned>{5001, 5002}), walking()->pending_players());

  // Player 5010 leaves: the document applies the notice, the layer removes it, 5002 takes its place.
  const std::string leave = package(0x2089, std::string("\x00\x01" "\x00\x01" "\x00\x00\x13\x92", 8));
  tagPackage p{const_cast<char*>(leave.data()), unsigned(leave.size())};
  doc()->on_receive(p);
  EXPECT_EQ(0u, walking()->shown_players().count(5010));
  ASSERT_TRUE(frames_until([&] { return walking()->shown_players().size() == 30; }));
  EXPECT_EQ(1u, walking()->shown_players().count(5002));
  EXPECT_EQ((std::vector<unsigned>{5001}), walking()->pending_players());
}

// ---- against the Python game server ----------------------------------------------------

// Typed fields of the scripted server.
std::string u16(unsigned v) { return "[\"u16\"," + std::to_string(v) + "],"; }
std::string u32(unsigned v) { return "[\"u32\"," + std::to_string(v) + "],"; }
std::string name(const char* text) { return std::string("[\"str\",36,\"") + text + "\"],"; }
std::string u32x4(unsigned a, unsigned b = 0, unsigned c = 0, unsigned d = 0) { return u32(a) + u32(b) + u32(c) + u32(d); }
std::string package_item(unsigned id, std::string fields) {
  fields.pop_back();  // the last comma
  return "{\"id\":" + std::to_string(id) + ",\"fields\":[" + fields + "]}";
}

// A player summary of the online list: uid, name, A (role), B, C, D E F (place), G, H, I J K (looks), L, M (titles).
std::string summary(unsigned uid, const char* who, unsigned x, unsigned y) {
  return u32(uid) + name(who) + u32(14000) + u32(0) + u32(1) + u16(x) + u16(y) + u16(0) + u32x4(0) + u16(0) + u16(0) +
         u16(0) + u16(0) + u32(0) + u32x4(0);
}

std::string game_script() {
  const std::string online = package_item(0x2049, u32(0) + u16(0) + u16(0) + u16(3) + summary(5001, "Zhang Fei", 1000, 120) +
                                                       summary(5002, "Guan Yu", 1100, 140) +
                                                       summary(5003, "Zhao Yun", 1200, 160));
  const std::string activity = package_item(
      0x2089, u16(8) +
                  u16(1) + u32(5001) +                                                         // left
                  u16(0) + u32(5004) + u32(14000) + u16(0) + u16(0) + u32(1) + name("Huang Zhong") + u16(1500) +
                  u16(110) + u16(0) + u32x4(0) + u16(0) + u16(0) + u16(0) + u32(0) + u32x4(0) +  // appeared
                  u16(2) + u32(5002) + u16(7) + u16(9) +                                       // B, H
                  u16(4) + u32(5002) + u16(1) + u16(1) + u16(5) +                              // looks: wing 5
                  u16(5) + u32(5003) + name("Ma Chao") +                                       // new name
                  u16(7) + u32(5003) + u16(900) + u16(200) + u16(0) +                          // moved
                  u16(10) + u32(5002) + u32x4(1) +                                             // titles
                  u16(11) + u32(5002) + u32x4(3));                                             // name colour
  const std::string not_battle = package_item(0x204a, u32(1) + u32(0) + u32(0));
  const std::string battle = package_item(0x204a, u32(2) + u32(0) + u32(0));
  return "{\"on_message\": {"
         "\"0x2048\": [{\"send\": [" + online + "]}],"
         "\"0x208b\": [{\"send\": [" + activity + "," + not_battle + "]}],"
         "\"0x2065\": [{\"send\": [" + package_item(0x2066, u32(0) + u16(0)) + "]}],"
         "\"0x2062\": [{\"send\": [" + battle + "]}]}}";
}

TEST_F(PlayersTest, TheTownFollowsTheGameServer) {
  auto game = road_server("game_server.py", "{\"game\": {\"uid\": 10442, \"name\": \"Liu Bei\", \"level\": 12}}",
                          game_script());
  launch_town();
  put_server(1, 1, game->port());
  doc()->set_channel_account("u1042", "tarvo");
  ASSERT_EQ(0, doc()->connect_master_server(1, 0, true));
  ASSERT_TRUE(frames_until([&] { return doc()->net_state() == NET_READY && doc()->players_in_view.size() == 3; }));
  doc()->town_pos[0] = 600;
  doc()->town_pos[1] = 150;
  doc()->town_pos[2] = doc()->town_pos[3] = 0;
  const std::size_t asked_before = game->records("package").size();

  // The scene asks for the friend list, not again for the players in view (asked a moment ago).
  ASSERT_NE(nullptr, enter_town());
  const auto asked = game->wait_for("package", asked_before + 1);
  ASSERT_LT(asked_before, asked.size());
  EXPECT_EQ(0x2065, asked[asked_before].number("id"));
  EXPECT_EQ(1u, std::count_if(asked.begin(), asked.end(), [](const auto& r) { return r.number("id") == 0x2048; }))
      << "only the login's ask";

  // 0x2049 filled the shown set: the three players appear one after another.
  ASSERT_TRUE(frames_until([&] { return walking()->shown_players().size() == 3; }));
  roleSimpleDisplay* zhang = walking()->shown_players().at(5001);
  EXPECT_STREQ("Zhang Fei", zhang->get_name());
  EXPECT_FLOAT_EQ(1000, zhang->getPosition().x);
  EXPECT_FLOAT_EQ(120, zhang->getPosition().y);

  // A tap walks the own role; the walk's end reports the town and the place.
  engine_test::tap(700, 250);
  frame();
  EXPECT_TRUE(walking()->is_walking());
  ASSERT_TRUE(walk_ends());
  std::vector<std::string> bodies;
  ASSERT_TRUE(frames_until([&] {
    bodies.clear();
    for (const auto& r : game->records("package")) {
      if (r.number("id") == 0x208b) bodies.push_back(r.text("body"));
    }
    return !bodies.empty();
  }));
  EXPECT_EQ("0001" "02bc" "00fa", bodies[0]) << "town 1, x 700, y 250";

  // The server answers with the activity notice and a game state that is no battle.
  ASSERT_TRUE(frames_until([&] { return walking()->shown_players().count(5001) == 0; }));
  roleSimpleDisplay* ma = walking()->shown_players().at(5003);
  EXPECT_EQ(2, ma->get_default_play()) << "walking to its new place";
  EXPECT_EQ(-1, ma->getArmature()->getScaleX()) << "to the left";
  ASSERT_TRUE(frames_until([&] { return walking()->shown_players().count(5004) == 1; }));
  roleSimpleDisplay* huang = walking()->shown_players().at(5004);
  EXPECT_STREQ("Huang Zhong", huang->get_name());
  EXPECT_FLOAT_EQ(1500, huang->getPosition().x);
  roleSimpleDisplay* guan = walking()->shown_players().at(5002);
  EXPECT_STREQ("Guan Yu", guan->get_name()) << "kinds 2 and 3 carry no name: the document's stays";
  EXPECT_NE(nullptr, guan->get_wing()) << "the look notice's wing 5";
  EXPECT_NE(nullptr, guan->titles().sprites[0]) << "title 1 from the document's record";
  EXPECT_STREQ("Ma Chao", ma->get_name());
  ASSERT_TRUE(frames_until([&] { return ma->get_default_play() == 1; }));
  EXPECT_FLOAT_EQ(900, ma->getPosition().x);
  EXPECT_FLOAT_EQ(200, ma->getPosition().y);
  frames(5);
  EXPECT_NE(nullptr, town()) << "a game state other than 2 leaves the town as it is";

  // A battle the server starts: the world-boss battle loads as target 4 from the town.
  doc()->battle_type = 3;
  doc()->talk_on_channel(0, "go");
  ASSERT_TRUE(frames_until([&] {
    engine::Scene* scene = engine::Director::instance()->getRunningScene();
    return scene && dynamic_cast<LoadingLayer*>(scene->getChildByTag(LoadingLayer::kTag));
  }));
  auto* loading = dynamic_cast<LoadingLayer*>(
      engine::Director::instance()->getRunningScene()->getChildByTag(LoadingLayer::kTag));
  EXPECT_EQ(4, loading->target());
  EXPECT_EQ(1, loading->source());

  // Back in the town: the friend list is in and the players in view are fresh, so nothing is asked.
  EXPECT_TRUE(doc()->friend_flags & player_doc::kFriendListLoaded);
  const std::size_t before = game->records("package").size();
  ASSERT_NE(nullptr, enter_town());
  frames_until([] { return false; }, std::chrono::milliseconds(300));
  const auto after = game->records("package");
  for (std::size_t i = before; i < after.size(); ++i) {
    EXPECT_NE(0x2065, after[i].number("id"));
    EXPECT_NE(0x2048, after[i].number("id"));
  }
}

}  // namespace
