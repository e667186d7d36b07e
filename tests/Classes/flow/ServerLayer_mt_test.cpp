// The login scene through the real threads and frames against the Python game
// and account servers: start and its checks, the existing-account and
// new-account roads to the loading scene, the server list and its order, a
// refused connection, the logout result and the login notices. Taps go
// through the touch dispatcher; requests are read as bytes at the peer.
#include "Classes/flow/ServerLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/data/global_config.h"
#include "Classes/flow/CClogin_layerUILayer.h"
#include "Classes/flow/CClogin_noticeUILayer.h"
#include "Classes/flow/CCserver_itemUILayer.h"
#include "Classes/flow/CCserver_listUILayer.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/widgets/CCListLayer.h"
#include "engine_ext/window_functions.h"
#include "platform/engine/director.h"
#include "platform/engine/menu_item.h"
#include "platform/engine/sprite.h"
#include "tests/Classes/data/doc_fixture.h"
#include "tests/Classes/flow/login_fixture.h"
#include "tests/support/hex.h"
#include "tests/support/peer_process.h"
#include "tests/support/stdout_capture.h"

namespace {

using login_test::wire;

using doc_test::h16;
using doc_test::h32;
using doc_test::hstr;
using testing_support::PeerRecord;

// This uid goes into the script that game_road builds; no test here compares it, so it only has to
// be a valid number in that JSON.
constexpr unsigned kUid = 10442;

// Keeps the records' order and their duplicates, so one vector comparison checks both which
// requests were sent and how often.
std::vector<unsigned> ids(const std::vector<PeerRecord>& records) {
  std::vector<unsigned> out;
  for (const PeerRecord& r : records) out.push_back(unsigned(r.number("id")));
  return out;
}

// A file that cannot be opened gives the same empty string as an empty file, because the unopened
// stream has nothing to copy. The check that no account file was written depends on this.
std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A test that needs an account or a selected server sets them in the document before open_login,
// so the scene finds them on entry. Values set after open_login test what the running scene reads
// later, at the list or at start.
class LoginSceneTest : public login_test::LoginTest {
 protected:
  // The login scene over the sample configuration, game server 1 at the peer's port.
  ServerLayer* open_login(uint16_t game_port) {
    // The order matters: the configuration is prepared first, then row 1 gets the peer's port, and
    // the scene runs last, so it already finds that server on entry.
    prepare();
    put_server(1, 1, game_port);
    run(ServerLayer::scene());
    return login_scene();
  }
  // The button is looked up again for every press, so the helper stays usable after a list has
  // opened and closed over the scene.
  void press(int command) { tap(menu_item(login_scene(), command)); }
  // Both arguments are pasted in as raw JSON: game inside the "game" object after the level, top
  // behind that object. Each must therefore start with a comma unless it is empty, as in ",
  // \"new_account\": {...}". The result is the script for game_server.py.
  std::string game_road(const std::string& game = "", const std::string& top = "") const {
    return "{\"game\": {\"uid\": " + std::to_string(kUid) + ", \"name\": \"Zhao Yun\", \"level\": 12" + game + "}" +
           top + "}";
  }
  // Runs frames until a loading scene is there and returns false if none comes. Callers wrap it in
  // ASSERT_TRUE because their next lines dereference loading().
  bool until_loading() {
    return frames_until([] { return loading() != nullptr; });
  }
};

TEST_F(LoginSceneTest, StartLogsInAndThePlayersDataLeadsToTheTownThroughTheLoadingScene) {
  auto game = road_server("game_server.py", game_road());
  channel_account();
  // The scene is entered with server 1 and started on server 1. The account file is saved only
  // when the two differ, so the check for an empty file further down depends on this line.
  doc()->login.server_id = 1;
  ServerLayer* login = open_login(game->port());
  ASSERT_NE(nullptr, login);
  EXPECT_EQ("Luoyang", server_shown());
  const engine::MenuItem* start = menu_item(login, ServerLayer::kCmdStart);
  ASSERT_NE(nullptr, start);
  EXPECT_TRUE(start->isEnabled()) << "the server's name is shown";

  // The log starts after the scene is open, so the text searched at the end was printed by the
  // start and what followed it.
  doc_test::ThreadLog log;
  touch(start);
  // Both checks stand right behind the touch, before the test runs more frames. The refusal time
  // is compared for equality with the current clock, and the awaited message has to be seen before
  // the answer arrives and ends the wait.
  EXPECT_EQ(player_doc::now() + ServerLayer::kRefuseSeconds, login->refuse_until());
  EXPECT_EQ(0x2007, CCNotificationLayer::instance()->awaited_message());
  ASSERT_TRUE(until_loading());
  // Target 1 is the town and source 0 the login scene. A player who comes from role creation
  // reaches the same target with source 5.
  EXPECT_EQ(1, loading()->target());
  EXPECT_EQ(0, loading()->source());
  // The peer writes its records in its own process, so they are waited for. Only the first package
  // is examined; the emptiness check guards sent[0].
  const std::vector<PeerRecord> sent = game->wait_for("package", 3);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(0x2001u, unsigned(sent[0].number("id")));
  // The login request's body is compared whole: account, name, server id 1 as 32 bits, an empty
  // string, a 16-bit 0 and a last 32-bit word. Reordering or resizing a field fails here.
  EXPECT_EQ(wire(hstr("u1042_tarvo") + hstr("tarvo") + h32(1) + hstr("") + h16(0) + h32(0x7FFFFFFF)),
            sent[0].text("body"));
  EXPECT_EQ(0, doc()->login_deadline) << "the login answer clears the deadline";
  EXPECT_EQ(0, doc()->server_close_mode);
  EXPECT_EQ(0, doc()->channel_login_on_entry);
  EXPECT_EQ("", read_file(player_doc::account_file_path())) << "the server did not change: no account file";
  EXPECT_NE(std::string::npos, log.text().find("invoke report_game_info 4")) << "entering the game is reported";
}

TEST_F(LoginSceneTest, AServerChosenFromTheListIsShownUsedAndSavedOnEntry) {
  auto game = road_server("game_server.py", game_road());
  channel_account();
  doc()->login.server_id = 1;
  open_login(game->port());
  // Server 2 is added while the scene is already running, and the list opened afterwards still
  // offers it. It shares the peer's port with server 1, so entering it reaches the same scripted
  // server.
  put_server(2, 1, game->port());
  press(ServerLayer::kCmdServerList);
  ASSERT_EQ(1, count_of("CCserver_listUILayer"));
  EXPECT_FALSE(login_scene()->login_panel()->frame()->isVisible()) << "the panel's frame hides under the list";
  CCserver_listUILayer* list = nullptr;
  // The scene has no accessor used here for its list, so the child is found by its type. The count
  // of 1 checked above makes the match unambiguous.
  for (engine::Node* child : login_scene()->getChildren()) {
    if (auto* l = dynamic_cast<CCserver_listUILayer*>(child)) list = l;
  }
  ASSERT_NE(nullptr, list);
  CCserver_itemUILayer* row = nullptr;
  // The row is picked by its server id and not by its position, so this test does not depend on
  // the sort order.
  for (engine::Node* item : list->list()->getContainer()->getChildren()) {
    if (auto* r = dynamic_cast<CCserver_itemUILayer*>(item); r && r->server_id() == 2) row = r;
  }
  ASSERT_NE(nullptr, row);
  tap(row);
  frames(2);
  EXPECT_EQ(0, count_of("CCserver_listUILayer"));
  EXPECT_TRUE(login_scene()->login_panel()->frame()->isVisible());
  EXPECT_EQ(2, doc()->login.server_id);
  EXPECT_EQ("Chang'an", server_shown());

  press(ServerLayer::kCmdStart);
  ASSERT_TRUE(until_loading());
  EXPECT_EQ(1, loading()->target());
  // A find result of 0 means the file begins with these three lines: the new server id, the
  // account and the name. Whatever follows them is left unchecked.
  EXPECT_EQ(0u, read_file(player_doc::account_file_path()).find("2\nu1042\ntarvo\n"))
      << "entering on another server than at entry saves the account file";
}

TEST_F(LoginSceneTest, AnAccountWithoutARoleGoesToTheOpeningBattle) {
  // Two different login results, 0x8003 and 0x8005, must take the same road. The script holds them
  // as decimal numbers, for example 32771 for 0x8003.
  for (const unsigned result : {0x8003u, 0x8005u}) {
    SCOPED_TRACE(result);
    auto game = road_server("game_server.py",
                            game_road("", ", \"new_account\": {\"no_role_result\": " + std::to_string(result) + "}"));
    channel_account();
    doc()->login.server_id = 1;
    open_login(game->port());
    {
      doc_test::ThreadLog log;
      press(ServerLayer::kCmdStart);
      ASSERT_TRUE(until_loading());
      EXPECT_NE(std::string::npos, log.text().find("invoke report_game_info 3")) << "going to role creation";
    }
    EXPECT_EQ(5, loading()->target());
    EXPECT_EQ(0, loading()->source());
    EXPECT_EQ(0, doc()->login.auto_login) << "role creation logs in by registering";
    EXPECT_EQ(0, CCNotificationLayer::instance()->awaited_message());
    // Ten more frames give an unwanted request time to go out; without them the comparison with a
    // single 0x2001 could pass too early.
    frames(10);
    EXPECT_EQ((std::vector<unsigned>{0x2001}), ids(game->records("package"))) << "no player data is asked";
    // gtest runs SetUp and TearDown once per test, not per loop pass. The pair is called by hand
    // so the next pass starts from a fresh document and scene, and the final SetUp leaves
    // something for gtest's own TearDown.
    TearDown();
    SetUp();
  }
}

// The order of the checks shows in the first row: with no server selected and no account it would
// fail several checks, yet a single text appears, the one for the refused start.
TEST_F(LoginSceneTest, StartChecksInTheirOrder) {
  struct Row {
    const char* name;
    unsigned state_flags;
    int developer_flags;
    int server;
    bool account;
    int starts;
    std::vector<std::string> texts;
    size_t connects;
    std::string layer;  // the running layer after the starts
  };
  // In the last row two starts give one connection and one text: the first start connects and sets
  // the refusal time, the second is turned away by it. The row without an account reaches the
  // loading scene without any connection.
  const Row rows[] = {
      {"start refused beats every other check", 0x10000, 0, 0, false, 1, {"This server is closed for now."}, 0,
       "ServerLayer"},
      {"no server selected", 0, 0, 0, true, 1, {"Choose a server first."}, 0, "ServerLayer"},
      {"a server the table lacks: nothing", 0, 0, 77, true, 1, {}, 0, "ServerLayer"},
      {"a closed server", 0, 0, 4, true, 1, {"This server is closed for now."}, 0, "ServerLayer"},
      {"a closed server with the developer bit", 0, 0x20, 4, true, 1, {}, 1, "ServerLayer"},
      {"no account name yet: role creation", 0, 0, 1, false, 1, {}, 0, "LoadingLayer"},
      {"a second start within 3 s", 0, 0, 1, true, 2, {"Please wait a moment before trying again."}, 1,
       "ServerLayer"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto game = scripted_server("game_server.py", "{}");
    if (row.account) channel_account();
    doc()->login.server_id = row.server;
    open_login(game->port());
    // Server 4 gets a port that answers, so its flag 0x2000 alone can stop the start. The row with
    // developer bit 0x20 uses the same server and does connect.
    put_server(4, 1, game->port());
    singleton_t<global_config_t>::instance()->add_server_item(4).flag = 0x2000;
    // The flags are written after the scene has opened, so the rows test what start reads at the
    // moment of the press.
    doc()->player_flags = row.state_flags;
    doc()->developer_flags = row.developer_flags;
    {
      doc_test::ThreadLog log;
      for (int i = 0; i < row.starts; ++i) press(ServerLayer::kCmdStart);
      frames(5);
      EXPECT_EQ(row.texts, doc_test::float_texts(log.text()));
    }
    EXPECT_EQ(row.connects, game->wait_for("connect", row.connects).size());
    EXPECT_EQ(row.layer, running_layer());
    TearDown();
    SetUp();
  }
}

TEST_F(LoginSceneTest, TheListShowsTheGameServersBySortValueThenId) {
  struct Server {
    unsigned id;
    short type;
    int sort;
    unsigned flag;
  };
  struct Row {
    const char* name;
    std::vector<Server> servers;
    unsigned state_flags;
    std::vector<std::string> rows;  // "id icon" in list order; "-" a hidden icon
  };
  // Higher sort values come first, and equal ones are ordered by the higher id: 16 before 12 at 5,
  // then 13 before 11 at 3. Flag 0x4 gives the hot icon, 0x2 the new one, and 13 with both shows
  // hot. Server 14 is hidden by 0x1000. Server 15 is an account server and stays out despite its
  // sort value of 99.
  const std::vector<Server> servers = {
      {11, 1, 3, 0}, {12, 1, 5, 0x2}, {13, 1, 3, 0x6}, {14, 1, 9, 0x1000}, {15, 2, 99, 0}, {16, 1, 5, 0x4}};
  const Row rows[] = {
      {"hidden servers and account servers left out", servers, 0,
       {"16 server_hot.png", "12 server_new.png", "13 server_hot.png", "11 -"}},
      {"the developer bit lists the hidden ones too", servers, 0x20000,
       {"14 server_new.png", "16 server_hot.png", "12 server_new.png", "13 server_hot.png", "11 -"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    prepare();
    global_config_t* config = singleton_t<global_config_t>::instance();
    // The three sample servers become type 2, which the list leaves out, so the expected rows
    // contain nothing but the servers of this table.
    for (unsigned sample : {1u, 2u, 3u}) config->add_server_item(sample).type = 2;
    for (const Server& s : row.servers) {
      put_server(s.id, s.type, 7000);
      server_item& item = config->add_server_item(s.id);
      item.sort = s.sort;
      item.flag = s.flag;
    }
    doc()->player_flags = row.state_flags;
    doc()->recent_server_count = 2;
    // The second number of each pair is the server id that the recent slots must show, 16 and then
    // 11. The count of 2 set above is why the third slot must stay empty.
    doc()->recent_servers[0] = {5, 16};
    doc()->recent_servers[1] = {4, 11};
    run(ServerLayer::scene());
    press(ServerLayer::kCmdServerList);
    CCserver_listUILayer* list = nullptr;
    for (engine::Node* child : login_scene()->getChildren()) {
      if (auto* l = dynamic_cast<CCserver_listUILayer*>(child)) list = l;
    }
    ASSERT_NE(nullptr, list);
    std::vector<std::string> shown;
    // The list's own item order is followed, tag by tag, because the order of the container's
    // children need not be the order on screen.
    for (int tag : list->list()->getItemOrder()) {
      auto* item = dynamic_cast<CCserver_itemUILayer*>(list->list()->getContainer()->getChildByTag(tag));
      ASSERT_NE(nullptr, item);
      auto* icon = dynamic_cast<engine::Sprite*>(item->getChildByTag(CCserver_itemUILayer::kTagState));
      ASSERT_NE(nullptr, icon);
      // A hidden icon is written as "-", since the sprite exists and may carry a frame name even
      // when the player sees nothing.
      shown.push_back(std::to_string(item->server_id()) + " " + (icon->isVisible() ? icon->getFrameName() : "-"));
    }
    EXPECT_EQ(row.rows, shown);
    EXPECT_EQ(CCserver_listUILayer::kColumns, list->list()->get_column());
    for (int i = 0; i < 2; ++i) {
      auto* recent = dynamic_cast<CCserver_itemUILayer*>(list->getChildByTag(CCserver_listUILayer::kTagRecentItem0 + i));
      ASSERT_NE(nullptr, recent);
      EXPECT_EQ(i == 0 ? 16 : 11, recent->server_id()) << "the recent servers in their slots";
    }
    EXPECT_EQ(nullptr, list->getChildByTag(CCserver_listUILayer::kTagRecentItem0 + 2));
    TearDown();
    SetUp();
  }
}

TEST_F(LoginSceneTest, ARefusedConnectionSaysSoEndsTheWaitAndStartRefusesFor3Seconds) {
  uint16_t closed_port = 0;
  {
    // A peer is started just to learn a free port. It goes away at the end of this block, and a
    // later connection to that port is refused.
    auto gone = scripted_server("game_server.py", "{}");
    closed_port = gone->port();
  }
  channel_account();
  doc()->login.server_id = 1;
  ServerLayer* login = open_login(closed_port);
  const std::string unreachable = "The game server cannot be reached.", refused = "The game server refused the connection.";
  {
    doc_test::ThreadLog log;
    touch(menu_item(login, ServerLayer::kCmdStart));
    EXPECT_EQ(0x2007, CCNotificationLayer::instance()->awaited_message());
    // The refusal arrives from the network after some frames, so the failure count is the signal
    // that it has been handled. The wait set by the touch must be over by then.
    ASSERT_TRUE(frames_until([&] { return doc()->net_fail_count == 1; }));
    EXPECT_EQ(0, CCNotificationLayer::instance()->awaited_message()) << "no player data comes: the wait ends";
    press(ServerLayer::kCmdStart);
    frames(2);
    EXPECT_EQ(0, CCNotificationLayer::instance()->awaited_message()) << "a refused start waits for nothing";
    EXPECT_EQ((std::vector<std::string>{unreachable, refused, "Please wait a moment before trying again."}),
              doc_test::float_texts(log.text()))
        << "the document's own text, then the scene's; the second start is refused";
  }
  // Three seconds later (the frame clock moved on) start tries again.
  adjust_time(login->refuse_until());
  frame();
  doc_test::ThreadLog log;
  touch(menu_item(login, ServerLayer::kCmdStart));
  EXPECT_EQ(0x2007, CCNotificationLayer::instance()->awaited_message());
  // A count of 2 proves that the second start really opened a new connection and was not refused
  // by the scene. Accordingly the log holds the two connection texts and no request to wait.
  ASSERT_TRUE(frames_until([&] { return doc()->net_fail_count == 2; }));
  EXPECT_EQ(0, CCNotificationLayer::instance()->awaited_message());
  EXPECT_EQ((std::vector<std::string>{unreachable, refused}), doc_test::float_texts(log.text()));
}

TEST_F(LoginSceneTest, LogoutKeepsThreeWordsAcrossTheResetAndAsksTheChannelLoginAgain) {
  auto game = scripted_server("game_server.py", "{}");
  channel_account();
  doc()->login.server_id = 1;
  open_login(game->port());
  // The start opens the connection that the logout must later drop; without it the check for
  // "closed" at the peer would have nothing to see.
  press(ServerLayer::kCmdStart);
  ASSERT_EQ(1u, game->wait_for("connect", 1).size());
  // These lines plant values on both sides of the rule: the settings word and developer flags must
  // survive the reset along with the server id, while the role name must be wiped with the account
  // name.
  doc()->data.settings_word = 0x10203;
  doc()->developer_flags = 0x6b4e0021;
  copy_field(doc()->data.own.kernel.name, "Zhao Yun");
  // The channel's calls are read from stderr, so the capture has to begin before the logout result
  // is delivered.
  testing_support::StderrCapture err;
  sdk_result(7);
  frames(2);
  EXPECT_EQ(0x10203u, doc()->data.settings_word);
  EXPECT_EQ(1, doc()->login.server_id);
  EXPECT_EQ(0x6b4e0021, doc()->developer_flags);
  EXPECT_STREQ("", doc()->login.account_name) << "the rest of the document is reset";
  EXPECT_STREQ("", doc()->data.own.kernel.name);
  EXPECT_EQ(2, doc()->server_close_mode);
  ASSERT_EQ(1u, game->wait_for("closed", 1).size()) << "the game slot is dropped";
  EXPECT_NE(std::string::npos, err.text().find("login ()V")) << "the channel login is asked again";
}

TEST_F(LoginSceneTest, LoginNoticesThatArriveAfterEntryOpenTheNoticeScreenOnce) {
  auto account = road_server("account_server.py",
                             "{\"account\": {\"notices\": [\"Welcome to the camp.\", \"Maintenance at noon.\"]}}");
  channel_account();
  open_login(7000);
  // The account server is added after the scene has opened, so the notices cannot be there on
  // entry. Ten frames without a notice screen then show that an empty notice list opens nothing.
  put_server(9, 2, account->port());
  frames(10);
  EXPECT_EQ(0, count_of("CClogin_noticeUILayer"));
  doc()->connect_account_server();
  // Two waits, because the notices first reach the document on the network road and the scene
  // notices them later by its timer.
  ASSERT_TRUE(frames_until([&] { return !doc()->login_notices.empty(); }));
  ASSERT_TRUE(frames_until([&] { return count_of("CClogin_noticeUILayer") == 1; }));
  // The condition is always false, so this simply runs frames for 400 ms and ignores the result.
  // It gives a timer that was still running the chance to open a second screen.
  frames_until([] { return false; }, std::chrono::milliseconds(400));
  EXPECT_EQ(1, count_of("CClogin_noticeUILayer")) << "timer 1 stopped once it was shown";
  EXPECT_EQ(2, count_of("CCHtmlTTF")) << "one page a notice";
}

TEST_F(LoginSceneTest, TwoExitResultsOpenAndCloseTheExitBoxAndTheBackKeyLeavesItToTheSdk) {
  channel_account();
  ServerLayer* login = open_login(7000);
  sdk_result(100);
  frames(2);
  // The box is kept as a window handle, where 0 means that none is open. The same result 100 opens
  // the box the first time and closes it the second time.
  EXPECT_NE(0, login->exit_box());
  ASSERT_NE(nullptr, CCWnd::FromHandle(login->exit_box()));
  EXPECT_STREQ("CMessagebox", static_cast<engine::Node*>(CCWnd::FromHandle(login->exit_box()))->typeName());
  sdk_result(100);
  frames(2);
  EXPECT_EQ(0, login->exit_box());
  testing_support::StderrCapture err;
  // The back key is sent as a message to all windows. The SDK's exit call must appear in stderr
  // while the scene's own box stays closed, so the player is not asked twice.
  CCNotifyAllMessageWnd(WM_KEY_MSG, 1, 0);
  frames(2);
  EXPECT_EQ(0, login->exit_box()) << "the SDK supports \"exit\": it runs its own flow";
  EXPECT_NE(std::string::npos, err.text().find("exit ()V"));
}

}  // namespace
