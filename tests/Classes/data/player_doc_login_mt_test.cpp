// The login and connection machine, fed with hand-written packages: the
// connection reports, the server list and its pick, the login and
// registration answers, the own player data. What the document sends is read
// from the ring of a network thread that keeps still, as the records
// {u32 channel, u32 id, body} the real thread would take.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/runtime/PluginChannel.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "tests/Classes/data/doc_fixture.h"
#include "tests/Classes/runtime/shell_fixture.h"
#include "tests/support/hex.h"

namespace {

using doc_test::h16;
using doc_test::h32;
using doc_test::hstr;
using testing_support::from_hex;
using testing_support::to_hex;

// The first two are ids the document queues for the network thread, expected in sent(); kNetState
// is the id of the connection reports, which run the other way and are fed in by report().
constexpr unsigned kSetServer = 0xF0F0FE00, kSetUser = 0xF0F0FE01, kNetState = 0xF0F0FE14;
constexpr unsigned kUid = 10442;

// One record as the test writes it: "channel id: body hex".
std::string record(unsigned channel, unsigned id, const std::string& body_hex) {
  // Both halves go through bytes and back, so the text has the form to_hex gives in sent(),
  // however the hex was spaced when written by hand. Compare records only through this helper.
  return to_hex(from_hex(h32(channel) + h32(id))) + ": " + to_hex(from_hex(body_hex));
}

// The close word tells two uses of the record apart: with 0 the slot is to be connected to the
// address, with 1 the list test expects it as the drop of the account server.
std::string set_server_body(unsigned slot, unsigned close, const std::string& host, unsigned port) {
  return h32(slot) + h32(close) + hstr(host) + h16(port);
}

// The three data requests of a fresh login, in order.
std::vector<std::string> data_requests(unsigned uid) {
  // The order matters, since the tests compare whole vectors with sent(): a request moved or added
  // in the document fails the login and the registration test alike.
  return {record(1, 0x209a, h32(uid) + h32(0xFFFF)), record(1, 0x2006, h32(uid) + h32(0x80FFFFFF)),
          record(1, 0x211a, h32(0))};
}

// 0x2002: result; str[128] account; str[36]; u32; uid; login number; role
// creation time; u32; pay server; pay flag.
std::string login_answer(unsigned result, unsigned uid, unsigned pay_flag = 0) {
  // Besides the result, uid and pay flag the answer is fixed: login number 77, creation time
  // 1700000000 and pay server 3. The successful-login test checks these numbers, so change them in
  // both places.
  return h32(result) + hstr("u1_tarvo") + hstr("") + h32(0) + h32(uid) + h32(77) + h32(1700000000) + h32(0) +
         h32(3) + h32(pay_flag);
}

// 0x2007 with the head part: result; uid; flags 1; player_kernel_info;
// player_calc; system_info.
std::string player_info(unsigned uid, const std::string& name, unsigned level, unsigned flags = 1) {
  // Bit 1 of flags decides whether the head part follows. With flags 0 the body is only the
  // result, the uid, the flags and the two closing words, so name and level are then ignored.
  std::string hex = h32(0) + h32(uid) + h32(flags);
  if (flags & 1) {
    hex += h32(uid) + hstr(name) + h32(0) + h32(0);       // uid, name, u64
    for (int i = 0; i < 9; ++i) hex += h32(0);             // five words, four counters
    hex += h32(0) + h32(0) + h16(2) + "00 00" + h32(0) + h32(0);  // recharge, VIP 2, two bytes, two words
    hex += h32(14000) + h16(level) + h32(900) + h32(800) + h16(0) + h16(0) + h16(0);
  }
  return hex + h32(0) + h32(0);
}

// Drives a player_doc on the test's own thread: receive() hands it a package as if the pump had,
// sent() drains what it queued in answer, and the journal holds what it broadcast. Tests put
// login.net_state straight into the state they need instead of walking there.
class MachineTest : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell = new shell_test::TestShell(true);
    shell->start_net_service();
    ASSERT_TRUE(shell->net_service_running());
    // The configuration is a singleton destroyed again in TearDown, so servers that one test adds
    // don't reach the next. The version table supplies the numbers expected in the 0x1003 request,
    // the string table the floating texts.
    config = singleton_t<global_config_t>::instance();
    ASSERT_TRUE(config->load_version_table("version_table.xml"));
    ASSERT_TRUE(config->load_string_table("string_table.xml", false));
    // The layer is shared between tests too; a wait left over from an earlier one would show up in
    // awaited_message(). TearDown clears it again for the next test.
    CCNotificationLayer::instance()->cancel_wait_response(0);
    // Constructing the document also reads the account file, which the registration test uses to
    // see what was written.
    doc = std::make_unique<player_doc>();
    journal = new doc_test::Journal();
  }
  void TearDown() override {
    // Undone in reverse order of SetUp: the journal goes first, then the document, then the
    // configuration it was built on, and the shell last.
    journal->release();
    doc.reset();
    singleton_t<global_config_t>::destroy();
    CCNotificationLayer::instance()->cancel_wait_response(0);
    ShellTest::TearDown();
  }

  // The records the document queued for the network thread since the last call.
  std::vector<std::string> sent() {
    // Reading removes the records, so each call returns only what was queued since the one before.
    // A test that skips a call finds the older records at the front of its next comparison.
    std::vector<std::string> out;
    tagPackage p{nullptr, 0};
    while (shell->net->queues().PeekMessageN(CMessageQueue::INPUT, &p, 0, CMessageQueue::kPeekRemove) == QUEUE_OK) {
      // Copied out before the next peek refills p. The first 8 bytes are the channel and the id,
      // the rest is the body; a record shorter than 8 bytes would make substr throw.
      const std::string bytes(p.data, p.length);
      out.push_back(to_hex(bytes.substr(0, 8)) + ": " + to_hex(bytes.substr(8)));
    }
    return out;
  }
  void receive(unsigned id, const std::string& body_hex) {
    // The package only borrows this string, which lives until on_receive returns; all effects
    // checked afterwards have therefore happened within the call.
    std::string bytes = doc_test::server_package(id, from_hex(body_hex));
    tagPackage p{bytes.data(), unsigned(bytes.size())};
    doc->on_receive(p);
  }
  // Slot 1 is the game server and slot 2 the account server; event 1 means connected, 2 that the
  // connect failed and 3 that an existing connection was lost. The last word is always 0 here.
  void report(unsigned slot, unsigned event) { receive(kNetState, h32(slot) + h32(event) + h32(0)); }
  // Type 1 is a game server and type 2 an account server. The name is made from the id, so server
  // 4 is called "server 4", which the connect test expects back in game_server_name.
  void add_server(unsigned id, short type, const char* ip, unsigned short port, int sort = 0, unsigned flag = 0) {
    server_item& s = config->add_server_item(id);
    s.id = id;
    s.type = type;
    s.sort = sort;
    s.flag = flag;
    s.port = port;
    copy_field(s.ip, ip);
    copy_field(s.name, ("server " + std::to_string(id)).c_str());
  }
  // A logged-in document: uid kUid, state 6, the records of the login taken.
  void log_in() {
    // The answer is given in NET_GAME_CONNECTED, the state in which a login is answered.
    // Afterwards both the queue and the journal are emptied, so a test counts only what follows
    // its login.
    copy_field(doc->login.user_id, "u1");
    copy_field(doc->login.channel_id, "tarvo");
    doc->login.make_account_name();
    doc->login.net_state = NET_GAME_CONNECTED;
    receive(0x2002, login_answer(0, kUid));
    ASSERT_EQ(NET_LOGGED_IN, doc->net_state());
    sent();
    journal->seen.clear();
  }

  shell_test::TestShell* shell = nullptr;
  global_config_t* config = nullptr;
  std::unique_ptr<player_doc> doc;
  doc_test::Journal* journal = nullptr;
};

// Each row puts the document into a state, reports one event on one slot and checks the new state,
// the queued records and the broadcasts together. Losing the account server matters only before
// its list has come: from NET_SERVER_CHOSEN on the state stays, because the document itself drops
// that connection after the list.
TEST_F(MachineTest, ConnectionReportsMoveTheStateAndSendWhatItsStepSends) {
  struct Row {
    const char* name;
    int state;
    unsigned slot, event;
    int auto_login;
    int state_after;
    std::vector<std::string> sent;
    std::vector<unsigned> broadcasts;  // besides the 1284 of the report itself
  };
  const std::vector<std::string> account_requests = {
      record(2, 0x1003, h16(4) + h32(1) + h32(3) + h32(1) + h32(1)),  // the versions of table ids 0-3
      record(2, 0x20d6, h32(5)),                                      // the pending server id
      record(2, 0x1001, hstr("")),
  };
  // Account name and channel follow from the "u1" and "tarvo" that the loop stores, and 5 is its
  // server id. The row with auto_login 0 reaches the same state and broadcast but must not queue
  // this record.
  const std::string login = record(
      1, 0x2001, hstr("u1_tarvo") + hstr("tarvo") + h32(5) + hstr("") + h16(0) + h32(0x7FFFFFFF));
  const Row rows[] = {
      {"account server connected", NET_IDLE, 2, 1, 1, NET_ACCOUNT_CONNECTED, account_requests, {}},
      {"account server again in state 3", NET_SERVER_CHOSEN, 2, 1, 1, NET_ACCOUNT_CONNECTED, account_requests, {}},
      {"game server connected", NET_GAME_CONNECTING, 1, 1, 1, NET_GAME_CONNECTED, {login}, {WM_GAME_CONNECTED}},
      {"game server connected, no auto-login", NET_GAME_CONNECTING, 1, 1, 0, NET_GAME_CONNECTED, {}, {WM_GAME_CONNECTED}},
      {"third slot connected: the step only", NET_READY, 3, 1, 1, NET_READY, {}, {}},
      {"account connect failed", NET_IDLE, 2, 2, 1, NET_IDLE, {}, {}},
      {"game connect failed", NET_GAME_CONNECTING, 1, 2, 1, NET_GAME_CONNECTING, {}, {WM_GAME_CONNECTION_LOST}},
      {"account lost before its answers", NET_ACCOUNT_CONNECTED, 2, 3, 1, NET_IDLE, {}, {}},
      {"account lost in the unused state 1", 1, 2, 3, 1, NET_IDLE, {}, {}},
      {"account lost after the list", NET_SERVER_CHOSEN, 2, 3, 1, NET_SERVER_CHOSEN, {}, {}},
      {"game server lost", NET_READY, 1, 3, 1, NET_GAME_LOST, {}, {WM_GAME_CONNECTION_LOST}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // One document serves all rows, so the pending record is filled again after the reset and the
    // journal emptied. The queue needs no clearing, as sent() drains it in each round.
    doc->reset();
    copy_field(doc->login.user_id, "u1");
    copy_field(doc->login.channel_id, "tarvo");
    doc->login.make_account_name();
    doc->login.server_id = 5;
    doc->login.net_state = row.state;
    doc->login.auto_login = row.auto_login;
    journal->seen.clear();
    report(row.slot, row.event);
    EXPECT_EQ(row.state_after, doc->net_state());
    EXPECT_EQ(row.sent, sent());
    std::vector<unsigned> broadcasts;
    for (const doc_test::Broadcast& b : journal->seen) {
      // The report's own 1284 is left out here and checked separately below, so the rows list only
      // the messages that the state change adds.
      if (b.message != WM_SERVER_MESSAGE) broadcasts.push_back(b.message);
    }
    EXPECT_EQ(row.broadcasts, broadcasts);
    ASSERT_EQ(1u, journal->of(WM_SERVER_MESSAGE).size()) << "the report is broadcast like a server message";
    EXPECT_EQ("CInternalNetState", journal->of(WM_SERVER_MESSAGE)[0].body_class);
  }
}

// A failed connect (event 2) and a lost connection (event 3) share one counter, so the three
// reports carry 1, 2 and 3. The first two fall within the 30 s deadline and show no text; the
// third comes after it has been moved one second into the past.
TEST_F(MachineTest, GameServerFailuresCountUpAndLateOnesSaySo) {
  doc_test::ThreadLog log;
  doc->reconnect_prompt = 1;
  doc->login.reconnect_deadline = int(get_cache_time().tv_sec) + 30;
  report(1, 2);
  report(1, 3);
  doc->login.reconnect_deadline = int(get_cache_time().tv_sec) - 1;
  report(1, 2);
  const std::vector<doc_test::Broadcast> lost = journal->of(WM_GAME_CONNECTION_LOST);
  ASSERT_EQ(3u, lost.size());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(1, lost[i].wparam);
    EXPECT_EQ(i + 1, lost[i].lparam) << "the count after the increment";
  }
  EXPECT_EQ(0, doc->reconnect_prompt);
  // A failure on the account slot has its own text and isn't among the three broadcasts counted
  // above.
  report(2, 2);
  EXPECT_EQ((std::vector<std::string>{"The game server cannot be reached.", "account connect fail!"}),
            doc_test::float_texts(log.text()))
      << "text 21792 only once the deadline has passed";
}

TEST_F(MachineTest, TheServerListFillsTheTableAndPicksAServer) {
  struct Server {
    unsigned id;
    unsigned flags;
    unsigned weight;
  };
  struct Pair {
    unsigned weight, server_id;
  };
  struct Row {
    const char* name;
    int pending;
    std::vector<Pair> recent;
    std::vector<Server> servers;
    int picked;
  };
  // In the first row the pairs {9, 5} and {9, 1} tie at weight 9 and 5 is taken, though the list
  // holds only servers 1 and 2: a recent pair isn't checked against it. Flags 0x1000 and 0x1001
  // both exclude a server, so the bit is tested and not the whole word; server 7 wins with weight
  // 1. In "none qualifies" the pair has weight 0 and the one server is flagged, so the pick stays
  // 0.
  const Row rows[] = {
      {"the recent pair of the greatest weight", 0, {{3, 2}, {9, 5}, {9, 1}}, {{1, 0, 0}, {2, 0, 0}}, 5},
      {"weight 0 is never taken", 0, {{0, 4}}, {{1, 0, 3}, {2, 0, 7}, {4, 0, 7}}, 4},
      {"the greatest sort word, then the greatest id", 0, {}, {{6, 0, 2}, {3, 0, 8}, {2, 0, 8}}, 3},
      {"flag 0x1000 is never picked", 0, {}, {{1, 0x1000, 9}, {2, 0x1001, 9}, {7, 1, 1}}, 7},
      {"none qualifies", 0, {{0, 3}}, {{1, 0x1000, 9}}, 0},
      {"no servers at all", 0, {}, {}, 0},
      {"the account file's server stays", 6, {{9, 2}}, {{2, 0, 5}}, 6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    doc->reset();
    // The table starts with just the account server at port 7109. The same address goes into the
    // pending record, since the drop expected after the list names it.
    config->clear_server_item();
    add_server(9, 2, "127.0.0.1", 7109);
    copy_field(doc->login.account_server_ip, "127.0.0.1");
    doc->login.account_server_port = 7109;
    doc->login.server_id = row.pending;
    doc->login.net_state = NET_ACCOUNT_CONNECTED;
    // Body of 0x1002: result, a string, a u16 count of recent pairs (weight, then server id), a
    // u16 count of servers, and for each its id, name, address, port, flags and sort word.
    std::string body = h32(0) + hstr("") + h16(unsigned(row.recent.size()));
    for (const Pair& p : row.recent) body += h32(p.weight) + h32(p.server_id);
    body += h16(unsigned(row.servers.size()));
    for (const Server& s : row.servers) {
      body += h32(s.id) + hstr("S" + std::to_string(s.id)) + hstr("10.0.0." + std::to_string(s.id)) +
              h16(7000 + s.id) + h32(s.flags) + h32(s.weight);
    }
    receive(0x1002, body);
    EXPECT_EQ(row.picked, doc->login.server_id);
    EXPECT_EQ(NET_SERVER_CHOSEN, doc->net_state());
    EXPECT_EQ(std::vector<std::string>{record(2, kSetServer, set_server_body(2, 1, "127.0.0.1", 7109))}, sent())
        << "the account server is dropped";
    EXPECT_EQ(unsigned(row.recent.size()), doc->recent_server_count);
    // Servers that may not be picked are entered in the table as well, with their flags and sort
    // word unchanged.
    for (const Server& s : row.servers) {
      const server_item* item = config->get_server_item(int(s.id));
      ASSERT_NE(nullptr, item);
      EXPECT_EQ(1, item->type) << "a game server";
      EXPECT_EQ(("S" + std::to_string(s.id)), item->name);
      EXPECT_EQ(("10.0.0." + std::to_string(s.id)), item->ip);
      EXPECT_EQ(7000 + s.id, item->port);
      EXPECT_EQ(s.flags, item->flag);
      EXPECT_EQ(int(s.weight), item->sort);
    }
  }

  // The body is complete and would add server 8, so it is the result 21 alone that keeps the
  // table, the state and the account connection as they were.
  doc->reset();
  doc->login.net_state = NET_ACCOUNT_CONNECTED;
  receive(0x1002, h32(21) + hstr("") + h16(0) + h16(1) + h32(8) + hstr("S8") + hstr("10.0.0.8") + h16(1) +
                      h32(0) + h32(1));
  EXPECT_EQ(NET_ACCOUNT_CONNECTED, doc->net_state()) << "a refused list changes nothing";
  EXPECT_EQ(nullptr, config->get_server_item(8));
  EXPECT_TRUE(sent().empty());
}

// The servers are added out of id order, and server 3 has the lowest id but type 1, so it is
// passed over. Calls one and two go to 11 and 12; the third and fourth queue nothing and leave the
// count at 2.
TEST_F(MachineTest, AccountServersAreTriedInIdOrderOnce) {
  add_server(12, 2, "10.1.0.12", 7012);
  add_server(3, 1, "10.1.0.3", 7003);
  add_server(11, 2, "10.1.0.11", 7011);
  const std::vector<std::string> expected[] = {
      {record(2, kSetServer, set_server_body(2, 0, "10.1.0.11", 7011))},
      {record(2, kSetServer, set_server_body(2, 0, "10.1.0.12", 7012))},
      {},
      {},
  };
  for (const auto& e : expected) {
    doc->connect_account_server();
    EXPECT_EQ(e, sent());
  }
  EXPECT_EQ(2, doc->login.account_server_tries) << "the count does not wrap";
}

TEST_F(MachineTest, ConnectingAGameServerTakesItsAddressAndWaitsForThePlayerData) {
  add_server(4, 1, "10.2.0.4", 7204);
  EXPECT_EQ(1, doc->connect_master_server(8, 0, true));
  EXPECT_EQ(8, doc->login.server_id);
  EXPECT_EQ(8, doc->login.pay_server);
  EXPECT_TRUE(sent().empty()) << "an unknown server changes only the stored id";
  EXPECT_EQ(0, CCNotificationLayer::instance()->awaited_message());

  EXPECT_EQ(0, doc->connect_master_server(4, 0, true));
  EXPECT_STREQ("server 4", doc->login.game_server_name);
  EXPECT_EQ(std::vector<std::string>{record(1, kSetServer, set_server_body(1, 0, "10.2.0.4", 7204))}, sent());
  EXPECT_EQ(0x2007, CCNotificationLayer::instance()->awaited_message());
  // Ended by hand, so that the zero checked after the next call shows that a connect with wait
  // false starts none of its own.
  CCNotificationLayer::instance()->cancel_wait_response(0);

  // The second argument arrives as the close word of the record: 1 here, 0 in the calls before.
  EXPECT_EQ(0, doc->connect_master_server(0, 1, false)) << "0 takes the pending server";
  EXPECT_EQ(std::vector<std::string>{record(1, kSetServer, set_server_body(1, 1, "10.2.0.4", 7204))}, sent());
  EXPECT_EQ(0, CCNotificationLayer::instance()->awaited_message());

  // After a lost game connection the next step reconnects by itself, to pending server 4 and with
  // a close word of 0.
  doc->login.net_state = NET_GAME_LOST;
  doc->do_net_next();
  EXPECT_EQ(NET_GAME_CONNECTING, doc->net_state());
  EXPECT_EQ(std::vector<std::string>{record(1, kSetServer, set_server_body(1, 0, "10.2.0.4", 7204))}, sent());
}

TEST_F(MachineTest, ASuccessfulLoginCopiesTheRecordTellsTheNetworkAndAsksForTheData) {
  copy_field(doc->login.user_id, "u1");
  copy_field(doc->login.channel_id, "tarvo");
  doc->login.make_account_name();
  doc->login.server_id = 3;
  copy_field(doc->login.game_server_name, "Luoyang");
  doc->login.net_state = NET_GAME_CONNECTED;
  const int before = int(get_cache_time().tv_sec);
  receive(0x2002, login_answer(0, kUid, 1));
  EXPECT_EQ(NET_LOGGED_IN, doc->net_state());
  const login_info& active = doc->data.login;
  EXPECT_EQ(kUid, active.uid);
  EXPECT_EQ(77, active.login_value);
  EXPECT_EQ(3, active.pay_server);
  EXPECT_EQ(1, active.pay_flag);
  EXPECT_EQ(1700000000, active.role_create_time);
  EXPECT_STREQ("u1_tarvo", active.account_name) << "copied from the pending record";
  EXPECT_STREQ("Luoyang", active.game_server_name);
  EXPECT_GE(active.login_time, before);
  EXPECT_EQ(active.login_time + 30, doc->login.reconnect_deadline);
  EXPECT_EQ(1, doc->login_count);
  EXPECT_EQ(1, doc->channel_report_count);
  EXPECT_TRUE(doc->pending_payment == &PluginChannel::pay_product_sp) << "the pay flag selects the special call";
  // The network thread gets uid and login number 77 ahead of the data requests; the comparison
  // fixes that order.
  std::vector<std::string> expected = {record(1, kSetUser, h32(0) + h32(kUid) + h32(0) + h32(0) + h32(77))};
  for (const std::string& r : data_requests(kUid)) expected.push_back(r);
  EXPECT_EQ(expected, sent());
}

// Result 0x800A makes the document send the login again at once, up to kLoginAgainLimit times;
// other refusals, such as 0x8007 here, send nothing. The state stays NET_GAME_CONNECTED
// throughout.
TEST_F(MachineTest, RefusedLoginsEndTheWaitAndLoginAgainStopsAtItsBound) {
  doc_test::ThreadLog log;
  copy_field(doc->login.user_id, "u1");
  copy_field(doc->login.channel_id, "tarvo");
  doc->login.make_account_name();
  doc->login.server_id = 3;
  doc->login.net_state = NET_GAME_CONNECTED;
  const std::string again =
      record(1, 0x2001, hstr("u1_tarvo") + hstr("tarvo") + h32(3) + hstr("") + h16(0) + h32(0x7FFFFFFF));
  for (int i = 0; i < player_doc::kLoginAgainLimit; ++i) {
    CCNotificationLayer::instance()->wait_response(0x2007, 0.6f, 15);
    receive(0x2002, login_answer(0x800A, 0));
    EXPECT_EQ(std::vector<std::string>{again}, sent()) << "logged in again at once, answer " << i + 1;
    EXPECT_EQ(0, CCNotificationLayer::instance()->awaited_message());
  }
  receive(0x2002, login_answer(0x800A, 0));
  EXPECT_TRUE(sent().empty()) << "the bound is reached: reported like any refused login";
  EXPECT_EQ(NET_GAME_CONNECTED, doc->net_state());

  // The login seen here comes from the connection itself; the one after the next 0x800A proves
  // that the count was set back.
  report(1, 1);  // a new connection starts a new count
  EXPECT_EQ(std::vector<std::string>{again}, sent());
  receive(0x2002, login_answer(0x800A, 0));
  EXPECT_EQ(std::vector<std::string>{again}, sent());

  receive(0x2002, login_answer(0x8007, 0));
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(0, doc->login_count);
  // This is the only text in the whole log, so the 0x800A answers show none, not even the one at
  // the bound.
  EXPECT_EQ(std::vector<std::string>{"This account is logged in elsewhere."}, doc_test::float_texts(log.text()));
  // Three answers in the loop, one at the bound, the connection report and two later answers make
  // 7. The number therefore rests on kLoginAgainLimit being 3 and changes with it.
  EXPECT_EQ(7u, journal->of(WM_SERVER_MESSAGE).size()) << "every answer and report is broadcast";
}

TEST_F(MachineTest, ARegistrationSendsTheDataRequestsOnce) {
  copy_field(doc->login.user_id, "u9");
  copy_field(doc->login.channel_id, "tarvo");
  doc->login.make_account_name();
  doc->login.server_id = doc->login.pay_server = 2;
  doc->login.role_kind = 3;
  doc->login.net_state = NET_GAME_CONNECTED;
  CCNotificationLayer::instance()->wait_response(0x2005, 0.6f, 15);
  const int before = int(get_cache_time().tv_sec);
  // 0x2005: result; str[128]; u32; uid; login number; u32.
  receive(0x2005, h32(0) + hstr("") + h32(0) + h32(kUid) + h32(78) + h32(0));
  EXPECT_EQ(0, CCNotificationLayer::instance()->awaited_message());
  EXPECT_EQ(NET_LOGGED_IN, doc->net_state());
  EXPECT_EQ(kUid, doc->data.login.uid);
  EXPECT_EQ(78, doc->data.login.login_value);
  EXPECT_GE(doc->data.login.role_create_time, before) << "registered now";
  EXPECT_EQ(2, doc->data.login.pay_server) << "no pay server in the answer: the pending copy of the server id stays";
  EXPECT_TRUE(doc->pending_payment == nullptr);
  std::vector<std::string> expected = {record(1, kSetUser, h32(0) + h32(kUid) + h32(0) + h32(0) + h32(78))};
  for (const std::string& r : data_requests(kUid)) expected.push_back(r);
  EXPECT_EQ(expected, sent());
  // A second document reads the file in its constructor, so these two values can only have come
  // through what the first one saved.
  player_doc reread;
  EXPECT_EQ(2, reread.login.server_id) << "the account file was written";
  EXPECT_STREQ("u9_tarvo", reread.login.account_name);

  // The success above moved the state on to NET_LOGGED_IN, so it is set back before the refusal is
  // fed in.
  doc->login.net_state = NET_GAME_CONNECTED;
  receive(0x2005, h32(0x8010) + hstr("") + h32(0) + h32(0) + h32(0) + h32(0));
  EXPECT_EQ(0, doc->login.role_kind) << "a refused registration clears the role kind";
  EXPECT_EQ(NET_GAME_CONNECTED, doc->net_state());
  EXPECT_TRUE(sent().empty());
}

TEST_F(MachineTest, TheOwnPlayerDataCompletesTheLoginWithinItsDeadline) {
  doc_test::ThreadLog log;
  // The login sets the deadline to 30 s ahead, so the first data package counts as in time, and
  // leaves channel_report_count at 1. The failure count is raised by hand to show that the own
  // data clears it.
  log_in();
  CCNotificationLayer::instance()->wait_response(0x2007, 0.6f, 15);
  doc->net_fail_count = 2;
  receive(0x2007, player_info(kUid + 1, "Someone else", 40));
  EXPECT_EQ(NET_LOGGED_IN, doc->net_state()) << "another player's data is not the own";
  receive(0x2007, player_info(kUid, "Zhao Yun", 12));
  EXPECT_EQ(NET_READY, doc->net_state()) << "7, then its step to 8";
  EXPECT_EQ(0, CCNotificationLayer::instance()->awaited_message());
  EXPECT_EQ(0, doc->net_fail_count);
  EXPECT_STREQ("Zhao Yun", doc->data.own.kernel.name);
  EXPECT_EQ(12, doc->quick.m_level);
  EXPECT_EQ(kUid, doc->quick.m_uid);
  EXPECT_EQ(2, doc->quick.m_vip_level);
  EXPECT_EQ(doc->data.login.login_time, doc->data.login.data_time);
  const std::vector<doc_test::Broadcast> done = journal->of(WM_LOGIN_COMPLETED);
  ASSERT_EQ(1u, done.size());
  EXPECT_EQ(1, done[0].wparam);
  EXPECT_EQ(0, done[0].lparam);
  EXPECT_EQ(2, doc->channel_report_count) << "reported once more";
  EXPECT_EQ(std::vector<std::string>{record(1, 0x2048, h16(0))}, sent())
      << "the players in view are asked for when their refresh time has passed";

  // Put back to the state before the data, now with the deadline one second past: the data is
  // still taken and the state still reaches NET_READY, but nothing is announced. The report
  // counter goes from 2 to 3, which stops it.
  doc->login.net_state = NET_LOGGED_IN;
  doc->login.reconnect_deadline = int(get_cache_time().tv_sec) - 1;
  receive(0x2007, player_info(kUid, "Zhao Yun", 13));
  EXPECT_EQ(NET_READY, doc->net_state());
  EXPECT_EQ(1u, journal->of(WM_LOGIN_COMPLETED).size()) << "past the deadline: no completion";
  EXPECT_EQ(3, doc->channel_report_count);
  receive(0x2007, player_info(kUid, "Zhao Yun", 13));
  EXPECT_EQ(3, doc->channel_report_count) << "only while the counter is at most 2";

  // With the deadline ahead again, a completion is announced although the state is already
  // NET_READY; what decides is the time and the head part.
  doc->login.reconnect_deadline = int(get_cache_time().tv_sec) + 30;
  doc->login_quiet = true;
  receive(0x2007, player_info(kUid, "Zhao Yun", 13, 0x0));
  EXPECT_EQ(1u, journal->of(WM_LOGIN_COMPLETED).size()) << "without the head part: no completion";
  receive(0x2007, player_info(kUid, "Zhao Yun", 13));
  EXPECT_EQ(2u, journal->of(WM_LOGIN_COMPLETED).size()) << "quiet: the broadcast still goes";
  // Two completions were broadcast but only one text was shown, as login_quiet was set before the
  // second.
  EXPECT_EQ(std::vector<std::string>{"Connected to the game server again."}, doc_test::float_texts(log.text()));
  EXPECT_TRUE(sent().empty()) << "within 5 s the players in view are not asked again";
}

}  // namespace
