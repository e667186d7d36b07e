// The network thread against the scripted Python servers on loopback, with
// the test playing the rendering thread and driving the frame clock.
#include "Classes/runtime/net_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "engine_ext/client_settings.h"
#include "message_queue/thread_table.h"
#include "engine_ext/window_functions.h"
#include "tests/Classes/runtime/net_fixture.h"
#include "tests/support/peer_process.h"

namespace net_test {
namespace {

using testing_support::hex_of;
using testing_support::PeerRecord;
using testing_support::ScriptedServer;

ScriptedServer game_server(const std::string& script, const std::vector<std::string>& extra = {}) {
  return ScriptedServer("game_server.py", kKeyHex, script, extra);
}

// A server package item of the scripts: PHDR word 0 is its length, the body
// `size` bytes of `fill`.
std::string item(unsigned id, unsigned size, char fill = 'x') {
  return R"({"id": )" + std::to_string(id) + R"(, "body": ")" + hex_of(std::string(1, fill)) + R"(", "repeat": )" +
         std::to_string(size) + "}";
}

class NetManagerTest : public NetThreadTest {
 protected:
  // Connects a slot and expects the connected report.
  void connect(unsigned slot, uint16_t port) {
    set_server(slot, port);
    CInternalNetState state;
    ASSERT_TRUE(next_state(&state, 10s));
    ASSERT_EQ(state.server_kind, slot);
    ASSERT_EQ(state.event, unsigned(CInternalNetState::CONNECTED));
  }
  // After two more idle passes, no connection-state report has come.
  void expect_no_state(const char* when) {
    wait_passes();
    EXPECT_TRUE(states().empty()) << when;
  }
};

TEST_F(NetManagerTest, TwoAndAHalfFramesInOneWrite) {
  const unsigned third = 3000;
  ASSERT_GT(4 + cipher_length(20 + third), 1500u) << "the cut falls inside the third frame";
  ScriptedServer server = game_server(R"({"on_message": {"0x2001": [{"send": [)" + item(0x2100, 10, 'a') + ", " +
                                      item(0x2101, 20, 'b') + ", " + item(0x2102, third, 'c') +
                                      R"(], "pauses": [{"frame": 2, "byte": 1500, "delay": 4}]}]}})");
  start();
  connect(1, server.port());
  post_bytes(1, 0x2001, "");
  const auto sent = std::chrono::steady_clock::now();
  Package first, second, last;
  ASSERT_TRUE(take(0x2100, &first));
  ASSERT_TRUE(take(0x2101, &second));
  // Well before the 4 s pause ends, even on a loaded machine.
  const bool before_the_rest = std::chrono::steady_clock::now() - sent < 3000ms;
  drain();
  EXPECT_TRUE(received().empty()) << "the torn third frame is not queued";
  ASSERT_TRUE(take(0x2102, &last));
  EXPECT_TRUE(before_the_rest) << "the first two came with the first write";
  EXPECT_EQ(first.body, std::string(10, 'a'));
  EXPECT_EQ(first.word0, 30u);
  EXPECT_EQ(second.body, std::string(20, 'b'));
  EXPECT_EQ(last.body, std::string(third, 'c'));
  EXPECT_EQ(server.records("sent").size(), 3u);
  EXPECT_TRUE(states().empty());
}

// A frame that keeps arriving over several seconds of frame clock is reported
// with its declared length and the bytes so far, until it is complete.
TEST_F(NetManagerTest, SlowFrameReportsItsProgress) {
  const unsigned size = 2000;
  const unsigned frame = 4 + cipher_length(20 + size);
  ScriptedServer server = game_server(R"({"on_message": {"0x2001": [{"send": [)" + item(0x2100, size) +
                                      R"(], "pauses": [{"frame": 0, "byte": 500, "delay": 1},
                                                       {"frame": 0, "byte": 1000, "delay": 1},
                                                       {"frame": 0, "byte": 1500, "delay": 1}]}]}})");
  start();
  connect(1, server.port());
  post_bytes(1, 0x2001, "");
  Package package;
  // One second of frame clock every 250 ms: each piece arrives in a second of its own.
  while (!take(0x2100, &package, 0ms)) {
    ASSERT_LT(server.records("sent").size() + received().size(), 100u);
    std::this_thread::sleep_for(250ms);
    advance(1);
  }
  EXPECT_EQ(package.body, std::string(size, 'x'));
  std::vector<CInternalReportStep> steps;
  for (Package report; take(MSGID_INTERNAL_REPORT_STEP, &report, 0ms);) {
    CInternalReportStep step;
    ASSERT_EQ(step.decode(report.body.data(), static_cast<unsigned>(report.body.size())), 0);
    steps.push_back(step);
  }
  ASSERT_FALSE(steps.empty()) << "the third piece came in the third second of the frame";
  for (const CInternalReportStep& step : steps) {
    EXPECT_EQ(step.declared_length, frame);
    EXPECT_GE(step.received, 1000u);
    EXPECT_LT(step.received, frame);
  }
  advance(1);
  drain();
  for (const Package& p : received()) EXPECT_NE(p.id, unsigned(MSGID_INTERNAL_REPORT_STEP)) << "reports end";
}

TEST_F(NetManagerTest, RequestHeaderWordsAndFrameLength) {
  ScriptedServer server = game_server("{}");
  start();
  connect(1, server.port());
  const unsigned sizes[] = {0, 1, 3, 4, 12, 100};
  for (unsigned n : sizes) post_bytes(1, 0x2001, std::string(n, 'q'));
  set_user(1, 4242, 11, 22, 33);
  post_bytes(1, 0x2003, "after");
  post_bytes(2, 0x2005, "no connection on slot 2");
  post_bytes(7, 0x2005, "no slot 7");
  std::vector<PeerRecord> packages = server.wait_for("package", 7);
  ASSERT_EQ(packages.size(), 7u);
  const long long first = packages[0].number("seq");
  EXPECT_GE(first, 1);
  EXPECT_LE(first, 1000);
  for (size_t i = 0; i < 6; ++i) {
    const PeerRecord& p = packages[i];
    EXPECT_EQ(p.number("seq"), first + static_cast<long long>(i));
    EXPECT_EQ(p.number("uid"), 0);
    EXPECT_EQ(p.number("login1"), 0);
    EXPECT_EQ(p.number("login2"), 0);
    EXPECT_EQ(p.number("id"), 0x2001);
    EXPECT_EQ(p.text("body"), hex_of(std::string(sizes[i], 'q')));
    EXPECT_EQ(p.number("length"), 4 + cipher_length(sizes[i] + 20)) << "body of " << sizes[i];
  }
  const PeerRecord& after = packages[6];
  EXPECT_EQ(after.number("seq"), first + 6) << "set-user keeps the sequence counting";
  EXPECT_EQ(after.number("uid"), 4242);
  EXPECT_EQ(after.number("login1"), 11);
  EXPECT_EQ(after.number("login2"), 22);

  // A new set-server starts a new sequence and clears the uid; the login
  // words stay. Reset-sequence draws a new start too.
  connect(1, server.port());
  post_bytes(1, 0x2007, "");
  CNullMessageBody no_body;
  post(1, MSGID_INTERNAL_RESET_SEQUENCE, no_body);
  post_bytes(1, 0x2009, "");
  packages = server.wait_for("package", 9);
  ASSERT_EQ(packages.size(), 9u);
  for (const PeerRecord* p : {&packages[7], &packages[8]}) {
    EXPECT_EQ(p->number("conn"), 1);
    EXPECT_GE(p->number("seq"), 1);
    EXPECT_LE(p->number("seq"), 1000);
    EXPECT_EQ(p->number("uid"), 0);
    EXPECT_EQ(p->number("login1"), 11);
  }
  wait_passes();
  EXPECT_EQ(server.records("package").size(), 9u) << "nothing from slots without a connection";
}

// The thread waits on its sockets and on the rendering thread's posts, so a
// round trip takes the servers' time, not an idle pass on each way; without
// traffic the passes still come about every 20 ms and run the timers.
TEST_F(NetManagerTest, ARoundTripTakesFarLessThanAnIdlePassAndIdleTimersStillRun) {
  ScriptedServer server = game_server(R"({"on_message": {"0x2001": [{"send": [{"id": "0x2002", "body": "01"}]}]},
                                          "heartbeat": {"answer": true, "time": 1}})");
  start();
  connect(1, server.port());
  std::vector<std::chrono::microseconds> trips;
  for (int i = 0; i < 21; ++i) {
    const auto sent = std::chrono::steady_clock::now();
    post_bytes(1, 0x2001, "r");
    ASSERT_TRUE(take(0x2002, nullptr)) << i;
    trips.push_back(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - sent));
  }
  std::sort(trips.begin(), trips.end());
  EXPECT_LT(trips[trips.size() / 2], std::chrono::milliseconds(net_manager::kIdlePassMs / 2))
      << "median round trip; the slowest took " << trips.back().count() << " us";

  const unsigned long passes = net_->idle_passes();
  std::this_thread::sleep_for(300ms);
  const unsigned long idle = net_->idle_passes() - passes;
  EXPECT_GE(idle, 5u) << "idle passes go on";
  EXPECT_LE(idle, 20u) << "an idle pass waits its 20 ms";
  set_user(1, 9, 0, 0);
  advance(7);
  EXPECT_EQ(server.records("package").size(), 21u);
  advance(1);
  EXPECT_EQ(server.wait_for("package", 22).size(), 22u) << "a heartbeat 8 s after the connect";
  EXPECT_TRUE(states().empty());
}

// Packages with the ids of the client's own reports and commands come only
// from its own threads; the heartbeat answer is the one id of that range a
// server sends.
TEST_F(NetManagerTest, InnerIdsFromAServerAreDropped) {
  ScriptedServer server = game_server(R"({"on_message": {"0x2001": [{"send": [
      {"id": "0xF0F0FE14", "body": "000000010000000100000000"}, {"id": "0xF0F0FE00", "body": "00"},
      {"id": "0xF0F0FE13", "body": "00"}, {"id": "0xF0F0FEFE"}, {"id": "0x2002", "body": "02"}]}]}})");
  start();
  connect(1, server.port());
  post_bytes(1, 0x2001, "");
  Package answer;
  ASSERT_TRUE(take(0x2002, &answer));
  EXPECT_EQ(answer.body, "\x02");
  wait_passes();
  drain();
  EXPECT_TRUE(received().empty()) << "nothing of the inner range reached the rendering thread";
  EXPECT_EQ(server.records("sent").size(), 5u);
}

TEST_F(NetManagerTest, HeartbeatEveryEightSecondsOnceAUserIsSet) {
  ScriptedServer server = game_server(R"({"heartbeat": {"answer": true, "time": 1234567890}})");
  start();
  connect(1, server.port());
  auto beats = [&] { return server.records("package").size(); };
  for (int second = 1; second <= 10; ++second) advance(1);
  EXPECT_EQ(beats(), 0u) << "no heartbeat before a user is set";

  // The heartbeat clock runs from set-server: more than 7 s have passed, so
  // the first one leaves at once, then one every 8 s.
  auto answered = [&](const char* when) {
    Package answer;
    ASSERT_TRUE(take(MSGID_HEART_BEAT, &answer)) << when << ": the answer reaches the rendering thread";
    CResponseHeartBeat response;
    ASSERT_EQ(response.decode(answer.body.data(), static_cast<unsigned>(answer.body.size())), 0);
    EXPECT_EQ(response.server_time, 1234567890u);
    // The player document adjusts the clock with it; the thread's timers run
    // on the raw frame clock and do not jump.
    adjust_time(static_cast<int>(response.server_time));
  };
  set_user(1, 77, 1, 2);
  ASSERT_EQ(server.wait_for("package", 1).size(), 1u);
  answered("at set-user");
  for (int second = 1; second <= 24; ++second) {
    advance(1);
    const size_t expected = 1 + second / 8;
    if (second % 8 == 0) {
      ASSERT_EQ(server.wait_for("package", expected).size(), expected) << "at " << second << " s";
      answered("every 8 s");
    } else {
      EXPECT_EQ(beats(), expected) << "at " << second << " s";
    }
  }
  wait_passes();
  std::vector<PeerRecord> packages = server.wait_for("package", 5, 300ms);
  ASSERT_EQ(packages.size(), 4u);
  for (const PeerRecord& p : packages) {
    EXPECT_EQ(p.number("id"), 0xF0F0FE10);
    EXPECT_EQ(p.text("body"), "0000");
    EXPECT_EQ(p.number("uid"), 77);
  }
  EXPECT_TRUE(states().empty()) << "the answers keep the slot from going silent";
}

TEST_F(NetManagerTest, SilenceIsReportedAt26And31Seconds) {
  ScriptedServer server = game_server("{}");
  start();
  connect(2, server.port());
  std::vector<int> reported;
  for (int second = 1; second <= 62; ++second) {
    advance(1);
    for (const CInternalNetState& state : states()) {
      EXPECT_EQ(state.server_kind, 2u);
      EXPECT_EQ(state.event, unsigned(CInternalNetState::CLOSED));
      reported.push_back(second);
    }
  }
  // Warned after 25 s, lost after 30 s; the silence then counts afresh.
  EXPECT_EQ(reported, (std::vector<int>{26, 31, 57, 62}));
  EXPECT_TRUE(server.records("closed").empty()) << "the connection itself is kept";
}

TEST_F(NetManagerTest, FailedConnectIsReportedOnceAsSuch) {
  const uint16_t nobody = testing_support::unused_loopback_port();
  struct Case {
    const char* name;
    const char* host;
    uint16_t port;
  };
  const Case cases[] = {
      {"refused", "127.0.0.1", nobody},
      {"host name", "localhost", nobody},
      {"not an address", "999.1.1.1", nobody},
  };
  start();
  for (const Case& c : cases) {
    set_server(1, c.port, c.host);
    CInternalNetState state;
    ASSERT_TRUE(next_state(&state)) << c.name;
    EXPECT_EQ(state.server_kind, 1u) << c.name;
    EXPECT_EQ(state.event, unsigned(CInternalNetState::CONNECT_FAILED)) << c.name;
    expect_no_state(c.name);
  }
  // The slot keeps its server: silence reports follow as for any silent slot.
  for (int second = 1; second <= 25; ++second) advance(1);
  EXPECT_TRUE(states().empty());
  advance(1);
  std::vector<CInternalNetState> later = states();
  ASSERT_EQ(later.size(), 1u);
  EXPECT_EQ(later[0].event, unsigned(CInternalNetState::CLOSED));
}

TEST_F(NetManagerTest, ServerCloseReportsTheLossForItsSlot) {
  ScriptedServer closing = game_server(R"({"on_message": {"0x1001": [{"close": true}]}})");
  start();
  connect(2, closing.port());
  post_bytes(2, 0x1001, "");
  CInternalNetState state;
  ASSERT_TRUE(next_state(&state));
  EXPECT_EQ(state.server_kind, 2u);
  EXPECT_EQ(state.event, unsigned(CInternalNetState::CLOSED));
  post_bytes(2, 0x1001, "dropped: the slot has no connection now");
  expect_no_state("one loss report");
  EXPECT_EQ(closing.records("package").size(), 1u);
  EXPECT_EQ(closing.records("connect").size(), 1u) << "the thread does not reconnect by itself";
}

TEST_F(NetManagerTest, CloseFlagDropsTheSlotAndReportsTheRecordsChannel) {
  ScriptedServer server = game_server("{}");
  start();
  connect(2, server.port());
  close_server(2, 2);
  CInternalNetState state;
  ASSERT_TRUE(next_state(&state));
  EXPECT_EQ(state.server_kind, 2u);
  EXPECT_EQ(state.event, unsigned(CInternalNetState::CLOSED));
  EXPECT_EQ(server.wait_for("closed", 1).at(0).text("by"), "peer");
  // The slot is inactive: no silence reports however long it stays quiet.
  for (int second = 1; second <= 35; ++second) advance(1);
  EXPECT_TRUE(states().empty());
  close_server(9, 2);  // no such slot: nothing to report
  expect_no_state("no slot 9");
}

TEST_F(NetManagerTest, BadFramesAreDroppedAndTheConnectionKept) {
  ScriptedServer server = game_server(R"({"on_message": {"0x2001": [{"send": [
      {"id": "0x2100", "body": "01", "bad_trailer": true},
      {"id": "0x2101", "body": "02"},
      {"plain": "0102030405"},
      {"raw": "0000000c 0000000000000000"},
      {"id": "0x2102", "body": "03"}]}]}})");
  start();
  connect(1, server.port());
  for (int round = 0; round < 2; ++round) {
    post_bytes(1, 0x2001, "");
    Package a, b;
    ASSERT_TRUE(take(0x2101, &a)) << round;
    ASSERT_TRUE(take(0x2102, &b)) << round;
    EXPECT_EQ(a.body, "\x02") << round;
    EXPECT_EQ(b.body, "\x03") << round;
    drain();
    EXPECT_TRUE(received().empty()) << "the bad trailer, the short package and the 8 bytes are dropped";
  }
  EXPECT_TRUE(states().empty()) << "the connection is kept";
}

// A length word that cannot start a frame, or a frame larger than the receive
// buffer could ever hold, ends the connection at once with a loss report.
TEST_F(NetManagerTest, ImpossibleLengthWordsDropTheConnection) {
  const uint32_t lengths[] = {0, 3, 65538, 0xFFFFFFFF};
  std::string scripts;
  for (uint32_t length : lengths) {
    if (!scripts.empty()) scripts += ", ";
    scripts += R"({"on_connect": [{"send": [{"id": "0x2100", "body": "aa"}, {"raw": ")" + hex_u32(length) +
               R"(0000000000000000"}]}]})";
  }
  ScriptedServer server = game_server(R"({"per_connection": [)" + scripts + "]}");
  start();
  for (uint32_t length : lengths) {
    connect(1, server.port());
    Package before;
    EXPECT_TRUE(take(0x2100, &before)) << length << ": the frame before still counts";
    CInternalNetState state;
    ASSERT_TRUE(next_state(&state)) << length;
    EXPECT_EQ(state.server_kind, 1u) << length;
    EXPECT_EQ(state.event, unsigned(CInternalNetState::CLOSED)) << length;
  }
  EXPECT_EQ(server.wait_for("closed", 4).size(), 4u);
}

TEST_F(NetManagerTest, LargestFrameFitsTheReceiveBuffer) {
  // 20 + 65500 plain bytes encipher to 65528: a frame of 65532, the largest
  // whole number of blocks the 65537-byte buffer can take.
  ScriptedServer server = game_server(R"({"on_message": {"0x2001": [{"send": [)" + item(0x2100, 65500, 'L') +
                                      ", " + item(0x2101, 1) + "]}]}}");
  start();
  connect(1, server.port());
  post_bytes(1, 0x2001, "");
  Package big;
  ASSERT_TRUE(take(0x2100, &big, 20s));
  EXPECT_EQ(big.body, std::string(65500, 'L'));
  EXPECT_TRUE(take(0x2101, nullptr));
  EXPECT_TRUE(states().empty());
}

// The background stop is measured on a clock that runs while no frames do;
// the frame clock's jump on return is not silence.
TEST_F(NetManagerTest, BackgroundStopsSendingAfter200sAndReturnsWithoutALoss) {
  ScriptedServer server = game_server(R"({"on_message": {"*": []}})");
  start();
  connect(1, server.port());
  advance(5);
  net_->stop();
  EXPECT_TRUE(net_->is_stopped());
  advance_monotonic(200000);
  wait_passes();
  EXPECT_TRUE(net_->is_sending_enabled()) << "200 s are not more than 200 s";
  post_bytes(1, 0x2001, "still sent");
  ASSERT_EQ(server.wait_for("package", 1).size(), 1u);
  advance_monotonic(1000);
  wait_passes();
  EXPECT_FALSE(net_->is_sending_enabled());
  post_bytes(1, 0x2001, "dropped");
  wait_passes();
  EXPECT_TRUE(states().empty()) << "no reports while stopped";

  net_->resume();
  EXPECT_TRUE(net_->is_sending_enabled());
  EXPECT_FALSE(net_->is_stopped());
  advance(600);  // the first frame after ten minutes away
  expect_no_state("on return");
  post_bytes(1, 0x2001, "sent again");
  std::vector<PeerRecord> packages = server.wait_for("package", 2);
  ASSERT_EQ(packages.size(), 2u);
  EXPECT_EQ(packages[1].number("seq"), packages[0].number("seq") + 2) << "the dropped request spent its number";
  EXPECT_EQ(packages[1].text("body"), hex_of("sent again"));

  // 5 s of silence before the background, 20 more after it: not yet.
  for (int second = 1; second <= 20; ++second) advance(1);
  EXPECT_TRUE(states().empty());
  advance(1);
  EXPECT_EQ(states().size(), 1u) << "silence counts on from the return";
}

// While the rendering thread does not read, a full ring is retried: nothing
// is lost when it reads again within the retries.
TEST_F(NetManagerTest, FullOutgoingRingIsRetriedUntilTheRenderingThreadReads) {
  const int count = 40;  // of 8000 bytes: more than the 256 KiB ring holds at once
  std::string items;
  for (int i = 0; i < count; ++i) items += (i ? ", " : "") + item(0x2100 + i, 8000, static_cast<char>('A' + i % 26));
  ScriptedServer server = game_server(R"({"on_message": {"0x2001": [{"send": [)" + items + "]}]}}");
  start();
  connect(1, server.port());
  post_bytes(1, 0x2001, "");
  ASSERT_EQ(server.wait_for("sent", count, 20s).size(), size_t(count));
  std::this_thread::sleep_for(1s);
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (received().size() < size_t(count) && std::chrono::steady_clock::now() < deadline) drain();
  ASSERT_EQ(received().size(), size_t(count));
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(received()[i].id, unsigned(0x2100 + i));
    EXPECT_EQ(received()[i].body, std::string(8000, static_cast<char>('A' + i % 26))) << i;
  }
}

TEST_F(NetManagerTest, NetworkKeyComesFromTheSettings) {
  client_settings& settings = client_settings::instance();
  ASSERT_TRUE(settings.load(testing_support::source_dir() + "/data/sample/settings.ini"));
  ScriptedServer server("game_server.py", hex_of(settings.text("network_key")),
                        R"({"on_message": {"0x2001": [{"send": [{"id": "0x2002", "body": "0c"}]}]}})");
  start(0, true);
  settings.clear();
  connect(1, server.port());
  post_bytes(1, 0x2001, "k");
  Package answer;
  ASSERT_TRUE(take(0x2002, &answer));
  EXPECT_EQ(answer.body, "\x0c");
  EXPECT_EQ(server.wait_for("package", 1).at(0).text("body"), hex_of("k"));
  EXPECT_TRUE(server.records("error").empty());
}

TEST_F(NetManagerTest, Lzma86OptionPacksBothWaysAndBoundsTheUnpackedSize) {
  // A hand-made packed package whose header claims 1 TiB: refused before anything is allocated.
  const std::string claim = "00" "5d00000100" "0000000000010000" "00";
  ScriptedServer server = game_server(R"({"on_message": {"0x2001": [{"send": [
      {"plain": ")" + claim + R"("}, {"id": "0x2002", "body": "0d0e", "repeat": 300}]}]}})",
                                      {"--lzma86"});
  start(net_manager::OPTION_LZMA86);
  connect(1, server.port());
  post_bytes(1, 0x2001, std::string(500, 'z'));
  Package answer;
  ASSERT_TRUE(take(0x2002, &answer));
  std::string expected;
  for (int i = 0; i < 300; ++i) expected += "\x0d\x0e";
  EXPECT_EQ(answer.body, expected);
  drain();
  EXPECT_TRUE(received().empty());
  std::vector<PeerRecord> packages = server.wait_for("package", 1);
  ASSERT_EQ(packages.size(), 1u);
  EXPECT_EQ(packages[0].text("body"), hex_of(std::string(500, 'z')));
  EXPECT_LT(packages[0].number("length"), 200) << "the frame carries the packed package";
  EXPECT_TRUE(server.records("error").empty());
  EXPECT_TRUE(states().empty());
}

// The shell's own object ends its life on the quit record: its connections
// close (the server sees it go) and nobody joins or deletes it.
TEST_F(NetManagerTest, QuitEndsTheLoopAndTheObjectDeletesItself) {
  ScriptedServer server = game_server("{}");
  // The rings outlive the thread, which is never joined.
  alignas(8) static char net_in[kNetInSize];
  alignas(8) static char net_out[kNetOutSize];
  auto* net = new net_manager(kKey);
  ASSERT_EQ(render_.InstallMessageQueue(CMessageQueue::SERVER, kNetInSize, net_in), 0);
  ASSERT_EQ(render_.InstallMessageQueue(CMessageQueue::INPUT, kNetOutSize, net_out), 0);
  ASSERT_EQ(net->InstallMessageQueue(CMessageQueue::INPUT, kNetInSize, net_in), 0);
  ASSERT_EQ(net->InstallMessageQueue(CMessageQueue::SERVER, kNetOutSize, net_out), 0);
  ASSERT_EQ(AfxBeginThread(net), 0);
  connect(1, server.port());
  CNullMessageBody quit;
  post(CHANNEL_GAME, MSGID_NULL_MESSAGE, quit);
  std::vector<PeerRecord> closed = server.wait_for("closed", 1);
  ASSERT_EQ(closed.size(), 1u);
  EXPECT_EQ(closed[0].text("by"), "peer");
  // The thread left the thread table before it closed its connections:
  // taking the table's lock orders this thread after its last steps, before
  // the frame clock goes.
  remove_thread(static_cast<CThreadBase*>(&render_));
}

}  // namespace
}  // namespace net_test
