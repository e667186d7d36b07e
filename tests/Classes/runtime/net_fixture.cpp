/*
 * Runs a real network thread while the test's own thread takes the rendering side. Posting writes
 * a record into one ring and signals the wake event; drain() empties the other ring into
 * received_, where take() and the state readers search by package id. Both clocks the thread
 * measures with stand still until a test moves them, while waiting limits use real time. start()
 * installs the rings, so it has to come before any post, and TearDown() joins the thread before
 * the rings are freed.
 */
#include "tests/Classes/runtime/net_fixture.h"

#include <sys/time.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "Classes/protocol/queue_record.h"
#include "engine_ext/CCTimerManager.h"
#include "engine_ext/window_functions.h"
#include "message_queue/package_header.h"
#include "tests/support/peer_process.h"

namespace net_test {

const std::string kKey = "net-thread-key16";
const std::string kKeyHex = testing_support::hex_of(kKey);

namespace {

// Read by the timer manager on the rendering thread only.
int64_t g_frame_us = 0;
// Splits the microsecond count into the two timeval parts: 1700000001500000 becomes 1700000001
// seconds and 500000 microseconds.
timeval frame_clock() {
  timeval tv;
  tv.tv_sec = static_cast<time_t>(g_frame_us / 1000000);
  tv.tv_usec = static_cast<suseconds_t>(g_frame_us % 1000000);
  return tv;
}

// Read by both threads: stop() notes it, the network thread measures with it.
std::atomic<int64_t> g_monotonic_ms{0};
int64_t monotonic_clock() { return g_monotonic_ms.load(); }

}  // namespace

void NetThreadTest::advance_monotonic(int64_t ms) { g_monotonic_ms += ms; }

void NetThreadTest::SetUp() {
  g_frame_us = kFrameStart * 1000000;
  g_monotonic_ms = 5000000;
  // The source is set before the manager is made anew, so the new one reads the test's time from
  // the start.
  CCTimerManager::set_clock_source(&frame_clock);
  // The frame clock exists before the network thread starts.
  CCTimerManager::destroy();
  CCTimerManager::shareTimerManager();
}

void NetThreadTest::TearDown() {
  if (net_) {
    // A null message on the game channel ends the thread's loop. Only after the join may the
    // object be deleted, and the timer manager, whose clock the thread reads, goes after that.
    CNullMessageBody quit;
    post(CHANNEL_GAME, MSGID_NULL_MESSAGE, quit);
    net_->join();
    delete net_;
    net_ = nullptr;
  }
  CCTimerManager::destroy();
  CCTimerManager::set_clock_source(nullptr);
}

void NetThreadTest::start(uint32_t options, bool from_settings) {
  net_ = from_settings ? new joinable_net_manager() : new joinable_net_manager(kKey);
  net_->set_options(options);
  net_->set_monotonic_clock(&monotonic_clock);
  net_->set_wake_event(&wake_);
  net_in_.reset(new char[kNetInSize]);
  net_out_.reset(new char[kNetOutSize]);
  // Each buffer is installed twice: what render_ sends to as SERVER is net_'s INPUT, and the
  // reverse. Both ends must name the same size. The thread starts last, when options, clock, wake
  // event and rings are all in place.
  ASSERT_EQ(render_.InstallMessageQueue(CMessageQueue::SERVER, kNetInSize, net_in_.get()), 0);
  ASSERT_EQ(render_.InstallMessageQueue(CMessageQueue::INPUT, kNetOutSize, net_out_.get()), 0);
  ASSERT_EQ(net_->InstallMessageQueue(CMessageQueue::INPUT, kNetInSize, net_in_.get()), 0);
  ASSERT_EQ(net_->InstallMessageQueue(CMessageQueue::SERVER, kNetOutSize, net_out_.get()), 0);
  ASSERT_EQ(AfxBeginThread(net_), 0);
}

void NetThreadTest::post(unsigned channel, unsigned id, CMessageBody& body) {
  // The length goes in as the room in the buffer and comes back as the size of the record, which
  // is what gets posted.
  char record[8192];
  unsigned length = sizeof record;
  ASSERT_EQ(protocol::encode_queue_record(record, length, channel, id, body), 0);
  ASSERT_EQ(render_.PostMessageN(CMessageQueue::SERVER, record, length), 0);
  // The signal follows the post, so a thread that wakes up finds the record already in the ring.
  wake_.signal();
}

void NetThreadTest::post_bytes(unsigned channel, unsigned id, const std::string& body) {
  // The head is written by hand, channel at byte 0 and id at byte 4, so a test can send body bytes
  // that no message class would encode.
  std::string record(protocol::kQueueRecordHeadSize, '\0');
  wire::put32(&record[0], channel);
  wire::put32(&record[4], id);
  record += body;
  ASSERT_EQ(render_.PostMessageN(CMessageQueue::SERVER, record.data(), static_cast<unsigned>(record.size())), 0);
  wake_.signal();
}

void NetThreadTest::set_server(unsigned slot, uint16_t port, const char* host) {
  CInternalSetServer message;
  message.server_kind = slot;
  // A host name too long for the field is cut and still ends with a zero.
  std::snprintf(message.host, sizeof message.host, "%s", host);
  message.port = port;
  post(slot, MSGID_INTERNAL_SET_SERVER, message);
}

void NetThreadTest::close_server(unsigned kind, unsigned channel) {
  CInternalSetServer message;
  message.server_kind = kind;
  message.close_flag = 1;
  post(channel, MSGID_INTERNAL_SET_SERVER, message);
}

void NetThreadTest::set_user(unsigned slot, uint32_t uid, uint32_t login1, uint32_t login2, uint32_t value) {
  CInternalSetUser message;
  message.uid = uid;
  message.login_word1 = login1;
  message.login_word2 = login2;
  message.login_value = value;
  post(slot, MSGID_INTERNAL_SET_USER, message);
}

void NetThreadTest::drain() {
  for (;;) {
    tagPackage package{nullptr, 0};
    // The first peek leaves the package in the ring. It is copied before the second peek removes
    // it and gives its space back to the network thread.
    if (render_.PeekMessageN(CMessageQueue::INPUT, &package, 0, 0) != QUEUE_OK) return;
    PHDR header;
    unsigned length = package.length;
    EXPECT_EQ(header.decode(package.data, length), 0) << "a package shorter than its header reached the ring";
    Package copy;
    copy.id = header.id;
    copy.word0 = header.length;
    if (package.length >= PHDR::kSize) copy.body.assign(package.data + PHDR::kSize, package.length - PHDR::kSize);
    received_.push_back(copy);
    render_.PeekMessageN(CMessageQueue::INPUT, &package, 0, CMessageQueue::kPeekRemove);
  }
}

bool NetThreadTest::take(unsigned id, Package* out, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    // Packages with other ids stay in received_ in order of arrival for later calls. The deadline
    // is tested after the search, so a limit of zero still looks once, which states() relies on.
    drain();
    for (auto it = received_.begin(); it != received_.end(); ++it) {
      if (it->id != id) continue;
      if (out) *out = *it;
      received_.erase(it);
      return true;
    }
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(2ms);
  }
}

std::vector<CInternalNetState> NetThreadTest::states() {
  std::vector<CInternalNetState> found;
  Package package;
  while (take(MSGID_INTERNAL_NET_STATE, &package, 0ms)) {
    CInternalNetState state;
    EXPECT_EQ(state.decode(package.body.data(), static_cast<unsigned>(package.body.size())), 0);
    EXPECT_EQ(package.word0, 32u) << "PHDR word 0 is the report's length";
    found.push_back(state);
  }
  return found;
}

bool NetThreadTest::next_state(CInternalNetState* out, std::chrono::milliseconds limit) {
  Package package;
  if (!take(MSGID_INTERNAL_NET_STATE, &package, limit)) return false;
  // False can mean that no report came in time or that its body could not be decoded.
  return out->decode(package.body.data(), static_cast<unsigned>(package.body.size())) == 0;
}

void NetThreadTest::wait_passes(unsigned passes) {
  // A pass already under way may have read the old time, so one more completed pass proves little.
  // With the default of two, the second began after this call.
  const unsigned long target = net_->idle_passes() + passes;
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (net_->idle_passes() < target) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the network thread made no idle pass";
    std::this_thread::sleep_for(1ms);
  }
}

void NetThreadTest::advance(int seconds) {
  g_frame_us += int64_t(seconds) * 1000000;
  // The timer update passes the new time on; changing the counter alone would not reach the
  // network thread.
  CCTimerManagerUpdate();
  wait_passes();
}

// The result is n + 8 rounded up to a multiple of 8: 5 gives 5 + 3 + 8 = 16, 8 gives 16 with no
// pad, and 9 gives 24. The outer remainder turns a pad of 8 into 0.
unsigned cipher_length(unsigned n) { return n + (8 - n % 8) % 8 + 8; }

std::string hex_u32(uint32_t value) {
  // Eight digits and the closing zero; 255 gives 000000ff.
  char text[9];
  std::snprintf(text, sizeof text, "%08x", value);
  return text;
}

}  // namespace net_test
