#pragma once
// A test that plays the rendering thread for a real network thread: it owns
// the two rings installed crosswise as the shell installs them, posts records
// into one (signalling the thread's wake event, as the shell does) and takes
// packages out of the other, and drives both clocks the
// thread reads: the frame clock (through the timer manager) and the monotonic
// clock of the background stop.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Classes/protocol/internal_messages.h"
#include "Classes/runtime/net_manager.h"
#include "message_queue/processor.h"
#include "message_queue/wake_event.h"

namespace net_test {

using namespace std::chrono_literals;

// The 16-character network key of these tests, and the servers' form of it.
extern const std::string kKey;
extern const std::string kKeyHex;
// The frame clock's start: whole seconds, so that a step of one second is one
// second of frame clock.
constexpr int64_t kFrameStart = 1700000000;

// A package the network thread queued for the rendering thread.
struct Package {
  unsigned id = 0;
  unsigned word0 = 0;  // PHDR word 0: the package length in the thread's own reports
  std::string body;
};

// The network thread of the tests: ends its loop without deleting itself, so
// that the test can join it and then free the rings.
class joinable_net_manager : public net_manager {
 public:
  using net_manager::net_manager;
  int ExitInstance() override { return CThreadBase::ExitInstance(); }
};

class NetThreadTest : public ::testing::Test {
 protected:
  static constexpr unsigned kNetInSize = 65536;
  static constexpr unsigned kNetOutSize = 262144;

  void SetUp() override;
  // Quits and joins the thread, then frees the rings and the clocks.
  void TearDown() override;

  // Creates the thread object with the test key (or, from_settings, with the
  // key of the client settings), installs the rings and starts it.
  void start(uint32_t options = 0, bool from_settings = false);

  // Rendering thread side of the net-in ring: a record {channel, id, body}.
  void post(unsigned channel, unsigned id, CMessageBody& body);
  void post_bytes(unsigned channel, unsigned id, const std::string& body);
  void set_server(unsigned slot, uint16_t port, const char* host = "127.0.0.1");
  void close_server(unsigned kind, unsigned channel);
  void set_user(unsigned slot, uint32_t uid, uint32_t login1, uint32_t login2, uint32_t value = 0);

  // Moves what the net-out ring holds into received().
  void drain();
  // The first received package of the id (removed from received()), waiting
  // up to `limit` for it; false when none came.
  bool take(unsigned id, Package* out, std::chrono::milliseconds limit = 5s);
  // The connection-state reports received so far (removed), as {slot, event}.
  std::vector<CInternalNetState> states();
  // The next connection-state report, waiting up to `limit`.
  bool next_state(CInternalNetState* out, std::chrono::milliseconds limit = 5s);
  std::deque<Package>& received() { return received_; }

  // Moves the frame clock and runs a timer update (as a frame does), then
  // waits until the thread has run its timers with the new time.
  void advance(int seconds);
  // Waits until the thread completed `passes` more idle passes.
  void wait_passes(unsigned passes = 2);
  // The monotonic clock of the background stop, in milliseconds.
  static void advance_monotonic(int64_t ms);

  CProcessorBase render_{-1};
  net_manager* net_ = nullptr;

 private:
  std::unique_ptr<char[]> net_in_;
  std::unique_ptr<char[]> net_out_;
  wake_event wake_;
  std::deque<Package> received_;
};

// The cipher length of a package of n plain bytes: the head byte, the pad to
// a whole block, the 7-byte trailer.
unsigned cipher_length(unsigned n);
// Eight hexadecimal digits of a word, big-endian as on the wire.
std::string hex_u32(uint32_t value);

}  // namespace net_test
