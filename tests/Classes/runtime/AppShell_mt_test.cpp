// The shell's pump, request routing and background handling, with workers
// that keep still so that the test reads and writes their rings, and the
// road of a request to the Python game and account servers and back.
#include "Classes/runtime/AppShell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/protocol/internal_messages.h"
#include "platform/engine/notification_center.h"
#include "platform/engine/renderer_callbacks.h"
#include "tests/Classes/runtime/shell_fixture.h"
#include "tests/support/hex.h"
#include "tests/support/peer_process.h"

namespace {

using namespace shell_test;
using testing_support::from_hex;
using testing_support::to_hex;

// A body of given bytes.
struct raw_body : CMessageBody {
  explicit raw_body(std::string b) : bytes(std::move(b)) {}
  // len is the room in buf on entry and the number of bytes written on return. A body that does
  // not fit writes nothing, sets len to 0 and returns 2.
  int encode(char* buf, unsigned int& len) override {
    if (bytes.size() > len) {
      len = 0;
      return 2;
    }
    std::copy(bytes.begin(), bytes.end(), buf);
    len = unsigned(bytes.size());
    return 0;
  }
  // Reports success without reading anything, since these tests only send bodies of this type.
  int decode(const char*, unsigned int) override { return 0; }
  std::string bytes;
};

// Counts entries that match in full; each comparison adds 0 or 1.
int count(const std::vector<std::string>& journal, const std::string& entry) {
  int n = 0;
  for (const std::string& e : journal) n += e == entry;
  return n;
}

// The records of a worker's input ring, taken out.
std::vector<std::string> take_input(CThreadBase* worker) {
  // Works only while the worker keeps still, because a running worker would take records from the
  // same ring. Each record is copied into a string as it is removed, so the result does not depend
  // on the package once the next one is read.
  std::vector<std::string> out;
  tagPackage p{nullptr, 0};
  while (worker->queues().PeekMessageN(CMessageQueue::INPUT, &p, 0, CMessageQueue::kPeekRemove) == QUEUE_OK) {
    out.emplace_back(p.data, p.length);
  }
  return out;
}

class PumpTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The argument true asks for workers that keep still. Both services are then started, so each
    // test in this fixture begins with two empty rings it can fill or read itself.
    shell = new TestShell(true);
    shell->start_net_service();
    shell->start_download_service();
    ASSERT_TRUE(shell->net_service_running());
    ASSERT_TRUE(shell->download_service_running());
  }
  void from_network(int n) {
    for (int i = 0; i < n; ++i) {
      const std::string p = package(0x2002, std::string(4, char(i)));
      // Posting to the SERVER ring puts the package where the network thread would leave something
      // it had received. The body is four bytes of value i, so the order of arrival can be
      // checked.
      ASSERT_EQ(0, shell->net->queues().PostMessageN(CMessageQueue::SERVER, p.data(), unsigned(p.size())));
    }
  }
  void from_download(int n) {
    for (int i = 0; i < n; ++i) {
      const std::string p = package(MSGID_DOWNLOAD_PROGRESS, std::string(20, char(i)));
      ASSERT_EQ(0, shell->download->queues().PostMessageN(CMessageQueue::SERVER, p.data(), unsigned(p.size())));
    }
  }
  TestShell* shell = nullptr;
};

TEST_F(PumpTest, EachFrameHandlesABoundedNumberOfEachKind) {
  // How many messages are queued and how many the first and second frame must handle.
  struct Row {
    const char* kind;
    int queued, first_frame, second_frame;
  };
  // Window messages and network packages are each limited to 17 per frame, and downloads to one.
  // So 20 queued messages split into 17 and 3, and with 40 packages two frames handle 34 and leave
  // 6.
  const Row rows[] = {
      {"inner", 0, 0, 0},    {"inner", 16, 16, 0},   {"inner", 17, 17, 0},   {"inner", 20, 17, 3},
      {"receive", 16, 16, 0}, {"receive", 17, 17, 0}, {"receive", 20, 17, 3}, {"receive", 40, 17, 17},
      {"download", 1, 1, 0},  {"download", 3, 1, 1},
  };
  JournalWindow* window = new JournalWindow(&shell->journal);
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.kind) + " " + std::to_string(row.queued));
    std::string entry = row.kind;
    if (entry == "inner") {
      for (int i = 0; i < row.queued; ++i) CCPostMessage(window->GetHandle(), 1100, i, 0);
      // The empty entry tells the counter below to match by prefix, because a window's journal
      // line also holds its two parameters and differs for each message.
      entry = "";
    } else if (entry == "receive") {
      from_network(row.queued);
    } else {
      from_download(row.queued);
    }
    auto handled = [&] {
      if (!entry.empty()) return count(shell->journal, entry);
      int n = 0;
      // rfind with position 0 can only match at the start of the line, so it acts as a test for
      // the prefix.
      for (const std::string& e : shell->journal) n += e.rfind("window 1100", 0) == 0;
      return n;
    };
    shell->journal.clear();
    shell->pump_message();
    EXPECT_EQ(row.first_frame, handled());
    EXPECT_EQ(1, count(shell->journal, "update 0.033300")) << "one document update per frame";
    shell->journal.clear();
    shell->pump_message();
    EXPECT_EQ(row.second_frame, handled());
    // Pumps until a frame journals nothing but its document update, so that leftovers such as the
    // 6 packages of the 40 row do not count in the next row. The comma operators clear the journal
    // before each frame.
    while (shell->journal.clear(), shell->pump_message(), shell->journal.size() > 1) {
    }
  }
  window->release();
}

TEST_F(PumpTest, AFrameRunsInnerMessagesThenTheDocumentThenNetworkThenDownload) {
  JournalWindow* window = new JournalWindow(&shell->journal);
  // The messages are queued in the reverse of the order in which they must be handled, so the
  // journal shows the pump's own order and not that of posting. Only one of the two downloads
  // appears, as the other waits for the next frame.
  from_download(2);
  from_network(2);
  CCPostMessage(window->GetHandle(), 1200, 7, 8);
  CCPostMessage(window->GetHandle(), 1201, 0, 0);
  shell->pump_message();
  EXPECT_EQ((std::vector<std::string>{"window 1200 7 8", "window 1201 0 0", "update 0.033300", "receive", "receive",
                                      "download"}),
            shell->journal);
  ASSERT_EQ(2u, shell->received.size());
  EXPECT_EQ(package(0x2002, std::string(4, '\1')), shell->received[1]) << "the package as it was queued";
  EXPECT_EQ(package(MSGID_DOWNLOAD_PROGRESS, std::string(20, '\0')), shell->downloaded[0]);
  window->release();
}

TEST_F(PumpTest, TheDocumentTakesTheInnerMessagesItWantsAndTheRestReachTheirWindow) {
  // The document is told to claim this one message. The journal then shows it as taken, and the
  // window must not see it as well.
  shell->take_inner_message = WM_SDK_USER_RESULT;
  JournalWindow* window = new JournalWindow(&shell->journal);
  CCPostMessage(window->GetHandle(), WM_SDK_USER_RESULT, 1, 2);
  CCPostMessage(window->GetHandle(), WM_TIMER_MSG, 3, 4);
  // A message for an unknown handle leaves no journal entry and does not keep the frame from going
  // on to the document update.
  CCPostMessage(window->GetHandle() + 1, WM_TIMER_MSG, 5, 6);  // no such window
  shell->pump_message();
  EXPECT_EQ((std::vector<std::string>{"taken 1429", "window 275 3 4", "update 0.033300"}), shell->journal);
  window->release();
}

TEST_F(PumpTest, RequestsAreRoutedByChannelAsChannelIdAndBodyBigEndian) {
  raw_body body(from_hex("0102 a0b0c0d0"));
  for (int channel : {1, 2, 3}) {
    // Channels 1, 2 and 3 all end up in the network worker's ring, and the channel number at the
    // head of the record is what tells them apart. Channel 5 below goes to the download worker.
    EXPECT_EQ(0, shell->PostServerQueueMessage(0x2001, &body, channel));
  }
  EXPECT_EQ(0, shell->PostServerQueueMessage(0x1003, &body, 5));
  CNullMessageBody empty;
  // A null body gives a record of just 8 bytes, the channel and the message id.
  EXPECT_EQ(0, shell->PostServerQueueMessage(MSGID_NULL_MESSAGE, &empty, 1));
  std::vector<std::string> net_records;
  for (const std::string& r : take_input(shell->net)) net_records.push_back(to_hex(r));
  EXPECT_EQ((std::vector<std::string>{
                "00 00 00 01 00 00 20 01 01 02 a0 b0 c0 d0",
                "00 00 00 02 00 00 20 01 01 02 a0 b0 c0 d0",
                "00 00 00 03 00 00 20 01 01 02 a0 b0 c0 d0",
                "00 00 00 01 f0 f0 fe fe",
            }),
            net_records);
  std::vector<std::string> download_records;
  for (const std::string& r : take_input(shell->download)) download_records.push_back(to_hex(r));
  EXPECT_EQ((std::vector<std::string>{"00 00 00 05 00 00 10 03 01 02 a0 b0 c0 d0"}), download_records);

  // The 8 bytes of channel and id share the send buffer with the body, so the largest body is
  // kSendBufferSize - 8. One byte more returns 1.
  raw_body too_big(std::string(AppShell::kSendBufferSize - 8 + 1, 'x'));
  EXPECT_EQ(1, shell->PostServerQueueMessage(0x2001, &too_big, 1));
  raw_body fits(std::string(AppShell::kSendBufferSize - 8, 'x'));
  EXPECT_EQ(0, shell->PostServerQueueMessage(0x2001, &fits, 1));
  // One record shows that the oversized body left nothing in the ring, not even a header.
  EXPECT_EQ(1u, take_input(shell->net).size());
  EXPECT_EQ(1, shell->PostServerQueueMessage(0x2001, nullptr, 1));
}

TEST_F(ShellTest, APostWithNoNetworkThreadStartsItAndChannelFiveNeedsTheDownloadThread) {
  auto* shell = new TestShell(true);
  EXPECT_FALSE(shell->net_service_running());
  raw_body body("\x01");
  // Although the post fails with 5, it has already started the network thread, so a caller cannot
  // take a failed post as having had no effect.
  EXPECT_EQ(5, shell->PostServerQueueMessage(0x1003, &body, 5)) << "no download thread: not sent";
  EXPECT_TRUE(shell->net_service_running()) << "the post started the network thread";
  net_manager* first = shell->net;
  EXPECT_EQ(0, shell->PostServerQueueMessage(0x2001, &body, 1));
  shell->start_net_service();
  EXPECT_EQ(first, shell->net) << "started once";
  // The ring holds just the channel 1 request; the failed channel 5 post was not diverted to the
  // network worker.
  EXPECT_EQ(1u, take_input(shell->net).size());
}

TEST_F(ShellTest, ThePumpLeavesWorkersThatEndedOrNeverStartedAlone) {
  auto* shell = new TestShell(true);
  // Makes the start fail, which leaves the shell without a network thread for the first part of
  // the test.
  shell->fail_net_start = true;
  shell->start_net_service();
  EXPECT_FALSE(shell->net_service_running());
  shell->start_download_service();
  ASSERT_TRUE(shell->download_service_running());
  // The download thread reports, then ends and deletes itself.
  const std::string report = package(MSGID_DOWNLOAD_PROGRESS, std::string(20, 'r'));
  // The report is queued while the worker is still held, so it is certain to be in the ring before
  // the thread ends.
  shell->download->queues().PostMessageN(CMessageQueue::SERVER, report.data(), unsigned(report.size()));
  shell->release_quiet_workers();
  ASSERT_TRUE(frames_until(shell, [&] { return !shell->download_service_running(); }));
  // The worker has deleted itself, so the test's pointer to it must not be used again. The extra
  // frames check that the pump does not reach for it either.
  shell->download = nullptr;
  for (int i = 0; i < 3; ++i) shell->pump_message();
  EXPECT_EQ(1u, shell->downloaded.size()) << "what it reported before it ended still arrives";
  raw_body body("\x02");
  // A download thread that has ended is treated like one that was never started: the post returns
  // 5.
  EXPECT_EQ(5, shell->PostServerQueueMessage(0x1003, &body, 5));
  renderer_pause();  // no network thread to stop
  renderer_resume();
  shell->fail_net_start = false;
  // The workers were released above, so they must be held again before the new start, or the new
  // thread would not keep still.
  shell->hold_quiet_workers();
  shell->start_download_service();
  EXPECT_TRUE(shell->download_service_running()) << "a new download thread";
}

TEST_F(ShellTest, BackgroundAndForeground) {
  auto* shell = new TestShell(true);
  auto* view = new engine::GLView();
  view->setFrameSize(960, 640);
  engine::Director::instance()->setOpenGLView(view);
  engine::Director::instance()->startAnimation();
  shell->start_net_service();
  engine::AudioEngine* audio = engine::AudioEngine::instance();
  audio->playBackgroundMusic("sounds/3.mp3", true);
  // The effect's id is kept so that its paused state can be looked up after the pause and again
  // after the resume.
  const unsigned effect = audio->playEffect("sounds/4.wav", true);
  JournalWindow* window = new JournalWindow(&shell->journal);
  // The window has to be among the message windows before the pause for the background message to
  // find it.
  window->AddToMessageWnd();
  const int observer = engine::NotificationCenter::instance()->addObserver(
      engine::kNotificationEnteredBackground, [shell] { shell->journal.push_back("engine notification"); });

  renderer_pause();
  EXPECT_FALSE(engine::Director::instance()->isAnimating());
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  EXPECT_TRUE(audio->effects().at(effect).paused);
  // Windows are told first, with message 1350, and the engine's own notification follows. Both
  // have arrived by the time renderer_pause() returns, without a frame being pumped.
  EXPECT_EQ((std::vector<std::string>{"window 1350 0 1", "engine notification"}), shell->journal);
  EXPECT_TRUE(shell->net->is_stopped()) << "the network thread was told to stop";

  renderer_resume();
  EXPECT_TRUE(engine::Director::instance()->isAnimating());
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  EXPECT_FALSE(audio->effects().at(effect).paused);
  EXPECT_FALSE(shell->net->is_stopped()) << "and to resume";
  // Resuming must undo both parts of the stop: the thread runs again and sending is allowed again.
  EXPECT_TRUE(shell->net->is_sending_enabled());

  // The observer holds a pointer to the shell, so it is removed before the test ends and cannot be
  // called by a later notification.
  engine::NotificationCenter::instance()->removeObserver(observer);
  window->release();
}

TEST_F(ShellTest, PreQuitEndsTheWorkersAndTheEngineExtensions) {
  // These workers really run, unlike the still ones above, because they have to take the quit
  // message from their queues and end.
  auto* shell = new TestShell(false);
  shell->start_net_service();
  shell->start_download_service();
  ASSERT_TRUE(shell->net_service_running());
  ASSERT_TRUE(shell->download_service_running());
  JournalWindow* window = new JournalWindow(&shell->journal);
  // The handle is read beforehand so that the lookup after pre_quit() can use a number that was
  // valid. The window object itself lives on until release().
  const int handle = window->GetHandle();
  EXPECT_EQ(0, shell->pre_quit());
  EXPECT_FALSE(shell->net_service_running()) << "the network thread took the quit message";
  EXPECT_FALSE(shell->download_service_running());
  EXPECT_EQ(nullptr, CCWnd::FromHandle(handle)) << "the handle registry went with the engine extensions";
  window->release();
}

// A request posted by the shell reaches the Python game server, the answer
// comes back through the pump to the document's receive hook; the account
// server on channel 2 likewise.
TEST_F(ShellTest, ARequestReachesTheServerAndItsAnswerComesBackThroughThePump) {
  using testing_support::ScriptedServer;
  auto* shell = new TestShell(false);
  const std::string key = client_settings::instance().text("network_key");
  ASSERT_EQ(16u, key.size()) << "the shell read the sample settings";
  // The server gets the same key as the client. It is scripted to answer message 0x2001 with
  // 0x2002 and a fixed 6-byte body, which the test later looks for byte by byte.
  ScriptedServer game("game_server.py", testing_support::hex_of(key),
                      R"({"on_message": {"0x2001": [{"send": [{"id": "0x2002", "body": "00000000cafe"}]}]}})");
  ScriptedServer account("account_server.py", testing_support::hex_of(key),
                         R"({"on_message": {"0x1001": [{"send": [{"id": "0x1002", "body": "0000000000"}]}]}})");
  get_cache_rawtime();
  // Sends the server's host and port as an internal message on the channel concerned. It takes the
  // same road as an ordinary request, so it also starts the network thread if there is none.
  auto connect = [&](unsigned channel, uint16_t port) {
    CInternalSetServer set;
    set.server_kind = channel;
    std::snprintf(set.host, sizeof set.host, "127.0.0.1");
    set.port = port;
    EXPECT_EQ(0, shell->PostServerQueueMessage(MSGID_INTERNAL_SET_SERVER, &set, int(channel)));
  };
  connect(1, game.port());
  connect(2, account.port());
  // Searches all that has been received, in any order, because the two connections progress
  // independently and other packages may lie in between.
  auto has = [&](const std::string& wanted) {
    for (const std::string& p : shell->received) {
      if (p == wanted) return true;
    }
    return false;
  };
  const std::string connected1 = package(MSGID_INTERNAL_NET_STATE, from_hex("00000001 00000001 00000000"));
  const std::string connected2 = package(MSGID_INTERNAL_NET_STATE, from_hex("00000002 00000001 00000000"));
  // Both channels must report their connected state before the requests are posted. The state's
  // first word is the channel, which is how the two reports differ.
  ASSERT_TRUE(frames_until(shell, [&] { return has(connected1) && has(connected2); }));

  raw_body login(from_hex("00000005 0003 616263"));
  raw_body list("\x07");
  EXPECT_EQ(0, shell->PostServerQueueMessage(0x2001, &login, 1));
  EXPECT_EQ(0, shell->PostServerQueueMessage(0x1001, &list, 2));
  const std::string game_answer = package(0x2002, from_hex("00000000cafe"));
  const std::string account_answer = package(0x1002, from_hex("0000000000"));
  ASSERT_TRUE(frames_until(shell, [&] { return has(game_answer) && has(account_answer); }));

  const auto at_game = game.wait_for("package", 1);
  ASSERT_EQ(1u, at_game.size());
  EXPECT_EQ(0x2001, at_game[0].number("id"));
  // The server sees exactly the bytes of the body. The channel number in front of the queued
  // record only served to choose the connection.
  EXPECT_EQ("000000050003616263", at_game[0].text("body"));
  const auto at_account = account.wait_for("package", 1);
  ASSERT_EQ(1u, at_account.size());
  EXPECT_EQ(0x1001, at_account[0].number("id"));
  EXPECT_EQ("07", at_account[0].text("body"));
}

}  // namespace
