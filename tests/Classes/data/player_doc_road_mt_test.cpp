// The login road through the real network thread and pump against the Python
// account and game servers playing it: connect to the account server, take
// the server list, pick a server, log in and receive the player's data; the
// automatic pick; the bounded login-again; a dropped game connection and the
// reconnect that completes again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/data/global_config.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "tests/Classes/data/road_fixture.h"

namespace {

using testing_support::PeerRecord;

// Goes into the game server's script and is expected back in the login data and in the uid of the
// packages sent after the login.
constexpr unsigned kUid = 10442;

// The text of extra lands directly behind the last member of the "game" object, so it has to begin
// with a comma, as the login_results text does; left empty, the object closes after "vip".
std::string game_road(const std::string& extra = "") {
  return "{\"game\": {\"uid\": " + std::to_string(kUid) + ", \"name\": \"Zhao Yun\", \"level\": 12, \"vip\": 1" +
         extra + "}}";
}

// Keeps the recorded order and any repeats, so comparing the result with a literal list checks
// which packages were sent, in what order and how many.
std::vector<unsigned> ids(const std::vector<PeerRecord>& records) {
  std::vector<unsigned> out;
  for (const PeerRecord& r : records) out.push_back(unsigned(r.number("id")));
  return out;
}

class RoadE2eTest : public road_test::RoadTest {
 protected:
  void log_in_as_channel_user() { doc()->set_channel_account("u1042", "tarvo"); }
  int count(unsigned message) const { return int(journal->of(message).size()); }
};

TEST_F(RoadE2eTest, TheWholeRoadFromTheAccountServerToThePlayersData) {
  // The game server starts first because its port has to be written into the list that the account
  // server hands out.
  auto game = road_server("game_server.py", game_road());
  const std::string account_road =
      "{\"account\": {\"servers\": [{\"id\": 1, \"name\": \"Luoyang\", \"host\": \"127.0.0.1\", \"port\": " +
      std::to_string(game->port()) +
      ", \"flags\": 0, \"weight\": 3}], "
      "\"version_text\": \"<root><item id='1' v='0x4' f='etc/a.xml' d='etc' c='abc'/></root>\", "
      "\"notices\": [\"Welcome to the test camp.\", \"Maintenance at noon.\"]}}";
  auto account = road_server("account_server.py", account_road);
  launch();
  // The second argument is 2 for the account server here and 1 where a test puts in the game
  // server itself.
  put_server(9, 2, account->port());
  log_in_as_channel_user();

  doc()->connect_account_server();
  ASSERT_TRUE(frames_until([&] { return doc()->net_state() == NET_SERVER_CHOSEN; }));
  EXPECT_EQ(1, doc()->login.server_id) << "the greatest sort word of the game servers";
  EXPECT_EQ((std::vector<std::string>{"Welcome to the test camp.", "Maintenance at noon."}), doc()->login_notices);
  const global_config_t* config = singleton_t<global_config_t>::instance();
  // Stops the test when entry 1 is absent, since at(1) below would throw; the text '0x4' of the
  // version file must arrive as the number 4.
  ASSERT_EQ(1u, config->version_check.count(1)) << "the version answer went to the configuration";
  EXPECT_EQ(4, config->version_check.at(1).v);
  ASSERT_EQ(1u, account->wait_for("closed", 1).size()) << "the account server is dropped";
  EXPECT_EQ("peer", account->records("closed")[0].text("by"));
  // Each request id is one below its answer's: 0x1004 version check, 0x20d7 login notice, 0x1002
  // server list. The list is asked for last.
  EXPECT_EQ((std::vector<unsigned>{0x1003, 0x20d6, 0x1001}), ids(account->records("package")));

  // Server id 0 means the server already chosen, which is 1 by now; the tests that use no account
  // server pass the id 1 themselves.
  ASSERT_EQ(0, doc()->connect_master_server(0, 0, true));
  ASSERT_TRUE(frames_until([&] { return doc()->net_state() == NET_READY; }));
  // The whole history is compared, so a state that is skipped, repeated or out of order fails even
  // though NET_READY was reached.
  EXPECT_EQ((std::vector<int>{NET_IDLE, NET_ACCOUNT_CONNECTED, NET_SERVER_CHOSEN, NET_GAME_CONNECTED, NET_LOGGED_IN,
                              NET_PLAYER_DATA, NET_READY}),
            states());
  EXPECT_EQ(1, count(WM_GAME_CONNECTED));
  EXPECT_EQ(1, count(WM_LOGIN_COMPLETED));
  EXPECT_EQ(0, count(WM_GAME_CONNECTION_LOST));
  EXPECT_EQ(0, CCNotificationLayer::instance()->awaited_message()) << "the player data ended the wait";
  EXPECT_STREQ("Zhao Yun", doc()->data.own.kernel.name);
  EXPECT_EQ(12, doc()->quick.m_level);
  EXPECT_EQ(kUid, doc()->data.login.uid);
  EXPECT_STREQ("Luoyang", doc()->data.login.game_server_name);

  // The fifth request follows the player data, so more frames have to run before the server can
  // have recorded it.
  frames(10);
  const std::vector<PeerRecord> sent = game->wait_for("package", 5);
  EXPECT_EQ((std::vector<unsigned>{0x2001, 0x209a, 0x2006, 0x211a, 0x2048}), ids(sent))
      << "the players in view are asked for once the player data is in";
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(0, sent[0].number("uid")) << "the login goes before the user is set";
  EXPECT_EQ(kUid, unsigned(sent[1].number("uid"))) << "the data requests carry the uid of the login";
}

TEST_F(RoadE2eTest, TheServerListPicksTheServerToConnect) {
  struct Row {
    const char* name;
    std::string recent;   // JSON list
    std::string servers;  // JSON list
    int picked;
  };
  // The sample table holds game servers 1 (sort 3), 2 (sort 2) and 3 (sort 1).
  const Row rows[] = {
      {"the recent pair of the greatest weight, the first of equals", "[{\"weight\": 2, \"server_id\": 3}, "
       "{\"weight\": 8, \"server_id\": 2}, {\"weight\": 8, \"server_id\": 1}]", "[]", 2},
      {"weight 0 never; then the greatest sort word", "[{\"weight\": 0, \"server_id\": 3}]",
       "[{\"id\": 5, \"port\": 7105, \"weight\": 3}]", 5},
      {"none qualifies", "[{\"weight\": 0, \"server_id\": 2}]",
       "[{\"id\": 1, \"port\": 1, \"flags\": 4096}, {\"id\": 2, \"port\": 1, \"flags\": 4096}, "
       "{\"id\": 3, \"port\": 1, \"flags\": 4097}]", 0},
  };
  // Row 1 has weights 2, 8 and 8 for servers 3, 2 and 1, so the first 8 wins and server 2 is
  // picked. In row 3 the only recent pair has weight 0 and each listed server has bit 4096 in its
  // flags, which leaves 0.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto account = road_server("account_server.py",
                               "{\"account\": {\"recent\": " + row.recent + ", \"servers\": " + row.servers + "}}");
    launch();
    put_server(9, 2, account->port());
    doc()->connect_account_server();
    // The state reaches NET_SERVER_CHOSEN even when no server qualifies, so one wait serves all
    // the rows and only the id tells them apart.
    ASSERT_TRUE(frames_until([&] { return doc()->net_state() == NET_SERVER_CHOSEN; }));
    EXPECT_EQ(row.picked, doc()->login.server_id);
    ASSERT_EQ(1u, account->wait_for("closed", 1).size());
    // gtest prepares the fixture once per test, so each further row gets its fresh state by hand.
    // The SetUp after the last row is matched by gtest's own TearDown.
    TearDown();
    SetUp();
  }
}

TEST_F(RoadE2eTest, LoginAgainIsSentAtOnceAndStopsAtItsBound) {
  auto game = road_server("game_server.py", game_road(", \"login_results\": [32778, 32778, 32778, 32778, 32778]"));
  launch();
  put_server(1, 1, game->port());
  log_in_as_channel_user();
  ASSERT_EQ(0, doc()->connect_master_server(1, 0, true));
  // The first login plus the repeats the document allows itself; the server's five refusals are
  // listed in the script above.
  const size_t logins = 1 + player_doc::kLoginAgainLimit;
  ASSERT_TRUE(frames_until([&] {
    int answers = 0;
    // Adds 1 for each broadcast of the login answer 0x2002 and 0 for other server messages.
    for (const doc_test::Broadcast& b : journal->of(WM_SERVER_MESSAGE)) answers += b.header_id == 0x2002;
    return answers == int(logins);
  }));
  // Gives a surplus login time to go out; without these frames the next check could pass merely by
  // looking too early.
  frames(30);
  // Expects nothing but logins, so it also shows that no data request follows a refused one.
  EXPECT_EQ(std::vector<unsigned>(logins, 0x2001), ids(game->records("package"))) << "no login after the bound";
  EXPECT_EQ(NET_GAME_CONNECTED, doc()->net_state());
  EXPECT_EQ(0, CCNotificationLayer::instance()->awaited_message()) << "the refused login ended the wait";
}

TEST_F(RoadE2eTest, ADroppedGameConnectionReconnectsAndCompletesAgain) {
  // The first connection closes once the data are asked for; the second plays the road.
  auto game = road_server(
      "game_server.py", game_road(),
      "{\"per_connection\": [{\"on_message\": {\"0x211a\": [{\"delay\": 0.2}, {\"close\": true}]}}, {}]}");
  launch();
  put_server(1, 1, game->port());
  log_in_as_channel_user();
  ASSERT_EQ(0, doc()->connect_master_server(1, 0, true));
  // The server closes 0.2 after 0x211a arrives, which leaves time for the first login to complete:
  // NET_READY stands before NET_GAME_LOST in the history below.
  ASSERT_TRUE(frames_until([&] { return doc()->net_state() == NET_GAME_LOST; }));
  // Has to stop the test on failure, because the next lines read element 0 of this list.
  ASSERT_EQ(1, count(WM_GAME_CONNECTION_LOST));
  EXPECT_EQ(1, journal->of(WM_GAME_CONNECTION_LOST)[0].wparam);
  EXPECT_EQ(1, journal->of(WM_GAME_CONNECTION_LOST)[0].lparam) << "the failure count";
  EXPECT_EQ(1, count(WM_LOGIN_COMPLETED));

  // What the HUD does on 1282: connect the same server again.
  ASSERT_EQ(0, doc()->connect_master_server(0, 0, false));
  // The count is already 1 from the first connection, so only a second completed login can end
  // this wait.
  ASSERT_TRUE(frames_until([&] { return doc()->net_state() == NET_READY && count(WM_LOGIN_COMPLETED) == 2; }));
  // The second round goes from NET_GAME_LOST straight to NET_GAME_CONNECTED, without passing
  // through NET_IDLE again.
  EXPECT_EQ((std::vector<int>{NET_IDLE, NET_GAME_CONNECTED, NET_LOGGED_IN, NET_PLAYER_DATA, NET_READY, NET_GAME_LOST,
                              NET_GAME_CONNECTED, NET_LOGGED_IN, NET_PLAYER_DATA, NET_READY}),
            states());
  EXPECT_EQ(2, count(WM_GAME_CONNECTED));
  EXPECT_EQ(0, doc()->net_fail_count) << "a completed login clears it";
  // Unlike the failure count, this one runs on across the reconnect.
  EXPECT_EQ(2, doc()->login_count);
  EXPECT_EQ(2u, game->records("connect").size());
}

}  // namespace
