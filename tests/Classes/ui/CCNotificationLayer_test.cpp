// The overlay's wait for an answer: the spinner after its delay, the time-out
// broadcast 1349 with the awaited id, the cancel rules, and the input limit
// that a wait sets and lifts.
#include "Classes/ui/CCNotificationLayer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine_ext/window_functions.h"
#include "platform/engine/node.h"

namespace {

// Tests the overlay's wait for an answer by calling its update() directly with steps of 0.25 s,
// without the director. A Recorder joins the message window and keeps what is broadcast, and
// timeouts() picks the time-out messages out of that. The overlay is a single shared instance, so
// SetUp ends any wait and input limit left by an earlier test. A wait sets the limit itself, and
// its end, by cancel or time-out, lifts it.
struct Seen {
  unsigned message;
  long wparam, lparam;
};

class Recorder : public engine::Node {
 public:
  // Stores the message before answering, so that the tests can look at order, count and parameters
  // afterwards.
  long OnWndMsg(unsigned message, long wparam, long lparam) override {
    seen.push_back({message, wparam, lparam});
    return 1;
  }
  std::vector<Seen> seen;
};

// A frame step that adds up exactly in binary.
constexpr float kStep = 0.25f;

class WaitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    overlay = CCNotificationLayer::instance();
    overlay->cancel_wait_response(0);
    overlay->cancel_wait_input(-1);
    recorder = new Recorder();
    recorder->AddToMessageWnd();
  }
  void TearDown() override {
    overlay->cancel_wait_response(0);
    recorder->release();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) overlay->update(kStep);
  }
  // Builds a fresh copy on each call, so a result kept by a test does not grow with later
  // broadcasts.
  std::vector<Seen> timeouts() const {
    std::vector<Seen> out;
    for (const Seen& s : recorder->seen) {
      if (s.message == WM_WAIT_RESPONSE_TIMEOUT) out.push_back(s);
    }
    return out;
  }
  CCNotificationLayer* overlay = nullptr;
  Recorder* recorder = nullptr;
};

TEST_F(WaitTest, SpinnerAfterTheDelayThenTheTimeOutBroadcastsTheAwaitedId) {
  overlay->wait_response(0x2007, 0.6f, 15);
  EXPECT_EQ(0x2007, overlay->awaited_message());
  EXPECT_TRUE(overlay->is_input_limited());
  EXPECT_FALSE(overlay->lets_touch_through(engine::Point(480, 320))) << "every on-screen touch is swallowed";
  // The delay of 0.6 s falls between two steps: 0.5 s is too early and 0.75 s is past it.
  frames(2);  // 0.5 s
  EXPECT_FALSE(overlay->is_spinner_shown());
  frames(1);  // 0.75 s
  EXPECT_TRUE(overlay->is_spinner_shown());
  // 2 + 1 + 56 frames make 59, or 14.75 s; the sixtieth reaches 15 s exactly.
  frames(56);  // 14.75 s
  EXPECT_TRUE(timeouts().empty());
  frames(1);  // 15 s
  const std::vector<Seen> ended = timeouts();
  ASSERT_EQ(1u, ended.size());
  EXPECT_EQ(0x2007, ended[0].wparam);
  EXPECT_EQ(0, ended[0].lparam);
  EXPECT_EQ(0, overlay->awaited_message());
  EXPECT_FALSE(overlay->is_spinner_shown());
  EXPECT_FALSE(overlay->is_input_limited()) << "the player can touch again";
  frames(100);
  EXPECT_EQ(1u, timeouts().size()) << "an idle timer does nothing";
}

TEST_F(WaitTest, ZeroDelayShowsTheSpinnerAtOnce) {
  overlay->wait_response(0x20a0, 0, 3);
  EXPECT_TRUE(overlay->is_spinner_shown());
  // The time-out of 3 s is 12 steps, so 11 of them, 2.75 s, must stay silent.
  frames(11);
  EXPECT_TRUE(timeouts().empty());
  frames(1);
  ASSERT_EQ(1u, timeouts().size());
  EXPECT_EQ(0x20a0, timeouts()[0].wparam);
}

TEST_F(WaitTest, CancelEndsTheWaitOnlyForItsIdOrZero) {
  struct Row {
    const char* name;
    int cancel_id;
    bool ends;
  };
  const Row rows[] = {
      {"the awaited id", 0x2007, true},
      {"zero ends any wait", 0, true},
      {"another id", 0x2009, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    overlay->wait_response(0x2007, 0.6f, 15);
    // 0.75 s brings the spinner up first, so that its disappearance after the cancel means
    // something.
    frames(3);
    overlay->cancel_wait_response(row.cancel_id);
    EXPECT_EQ(row.ends ? 0 : 0x2007, overlay->awaited_message());
    EXPECT_EQ(!row.ends, overlay->is_spinner_shown());
    EXPECT_EQ(!row.ends, overlay->is_input_limited());
    // Together with the 3 frames before, this is 15.75 s, past the time-out. The wait that was not
    // cancelled must therefore report once and the others not at all.
    frames(60);
    EXPECT_EQ(row.ends ? 0u : 1u, timeouts().size()) << "a cancelled wait never times out";
    // The recorder is shared by the rows, so an old time-out would be counted again in the next
    // one.
    recorder->seen.clear();
  }
}

TEST_F(WaitTest, ASecondWaitReplacesTheFirst) {
  overlay->wait_response(0x2009, 0.6f, 15);
  // 2.5 s in, the first wait already shows its spinner, which the second call has to take away.
  frames(10);
  overlay->wait_response(0x200f, 0.6f, 15);
  EXPECT_FALSE(overlay->is_spinner_shown()) << "the new wait starts its delay again";
  // 2.5 s + 14.75 s is 17.25 s after the first call, so a first wait still alive would have timed
  // out by now.
  frames(59);
  EXPECT_TRUE(timeouts().empty()) << "its time-out counts from the second call";
  frames(1);
  ASSERT_EQ(1u, timeouts().size());
  EXPECT_EQ(0x200f, timeouts()[0].wparam);
}

TEST_F(WaitTest, InputLimitKeepsItsOwnerAndAWaitLiftsIt) {
  overlay->wait_input(engine::Point(100, 100), engine::Size(50, 40), 7, true);
  EXPECT_TRUE(overlay->lets_touch_through(engine::Point(100, 100))) << "edges included";
  // The far corner, 100 + 50 and 100 + 40, still belongs to the area; x 151 is one point outside.
  EXPECT_TRUE(overlay->lets_touch_through(engine::Point(150, 140)));
  EXPECT_FALSE(overlay->lets_touch_through(engine::Point(151, 120)));
  overlay->cancel_wait_input(8);
  EXPECT_TRUE(overlay->is_input_limited()) << "a foreign owner lifts nothing";
  // Owner 0 does not replace owner 7, which is why cancelling with 7 still works below.
  overlay->wait_input(engine::Point(10, 10), engine::Size(5, 5), 0, false);
  overlay->cancel_wait_input(7);
  EXPECT_FALSE(overlay->is_input_limited()) << "owner 0 kept the previous owner";

  overlay->wait_input(engine::Point(100, 100), engine::Size(50, 40), 7, true);
  // The limit of owner 7 is in force when the wait begins, and no cancel_wait_input() follows:
  // ending the wait is enough.
  overlay->wait_response(0x2051, 0.6f, 15);
  overlay->cancel_wait_response(0x2051);
  EXPECT_FALSE(overlay->is_input_limited()) << "the end of a wait lifts a guide's limit too";
}

}  // namespace
