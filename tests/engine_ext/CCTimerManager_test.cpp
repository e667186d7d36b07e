/*
 * Advances the clock frame by frame and checks which timers fired, in what order and with which
 * arguments. Timers are keyed by window handle and id, and the callbacks are plain functions
 * without captures, so record stores its calls in the global g_fired, which SetUp empties before
 * each test. A timer without a callback takes another path: it posts a message to the
 * application's inner queue, and the window receives it when pump_message runs.
 */
#include "engine_ext/CCTimerManager.h"

#include <string>
#include <vector>

#include "engine_ext/application_ext.h"
#include "tests/engine_ext/window_fixture.h"

using namespace window_test;

namespace {

struct Fired {
  int handle;
  long id;
  unsigned long ms;
};
std::vector<Fired> g_fired;

void record(int handle, long id, unsigned long ms, long) { g_fired.push_back({handle, id, ms}); }

class TimerTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    g_fired.clear();
  }
};

// After 50 ms nothing is due. Three frames of 250 ms then give three firings, although 800 ms hold
// eight intervals of 100.
TEST_F(TimerTest, FiresAtMostOncePerFrameWithoutCatchUp) {
  CCSetTimer(0, 1, 100, &record);
  frame_after(50);
  EXPECT_TRUE(g_fired.empty());
  for (int i = 0; i < 3; ++i) frame_after(250);
  EXPECT_EQ(3u, g_fired.size());
  // Forty minutes without frames: one firing in the first frame back, then the
  // interval counts from that frame.
  frame_after(40 * 60 * 1000);
  EXPECT_EQ(4u, g_fired.size());
  frame_after(99);
  EXPECT_EQ(4u, g_fired.size());
  frame_after(1);
  EXPECT_EQ(5u, g_fired.size());
  EXPECT_EQ(100u, g_fired.back().ms);
}

// By the second frame 160 ms have passed since the first call but 80 since the restart, so nothing
// fires until 20 more complete the 100.
TEST_F(TimerTest, SettingARunningTimerRestartsItAndReplacesItsCallback) {
  CCSetTimer(0, 1, 100, &record);
  frame_after(80);
  CCSetTimer(0, 1, 100, &record);  // restarts at this frame's clock
  frame_after(80);
  EXPECT_TRUE(g_fired.empty());
  frame_after(20);
  EXPECT_EQ(1u, g_fired.size());
  CCSetTimer(0, 1, 300, nullptr);  // now posts instead of calling back
  frame_after(300);
  EXPECT_EQ(1u, g_fired.size());
}

int g_self_kills = 0;
void kill_self(int handle, long id, unsigned long, long) {
  ++g_self_kills;
  CCKillTimer(handle, id);
}
// Relies on the lower id firing first, so that the next timer is removed while it is due in the
// same pass.
void kill_next(int handle, long id, unsigned long ms, long r) {
  record(handle, id, ms, r);
  CCKillTimer(handle, id + 1);
}

// Over two frames kill_self runs once, (4, 1) fires twice and (4, 2) not at all. The kills happen
// while the manager is going through its timers, so that walk must survive the removal of the
// current entry and of the one after it.
TEST_F(TimerTest, CallbacksMayKillTimersTheirOwnIncluded) {
  g_self_kills = 0;
  CCSetTimer(3, 1, 10, &kill_self);
  CCSetTimer(4, 1, 10, &kill_next);
  CCSetTimer(4, 2, 10, &record);  // killed by (4, 1) before its turn
  frame_after(10);
  frame_after(10);
  EXPECT_EQ(1, g_self_kills);
  ASSERT_EQ(2u, g_fired.size());
  EXPECT_EQ(1, g_fired[0].id);
  EXPECT_EQ(1, g_fired[1].id);
  CCKillTimer(77, 77);  // a timer that does not exist: nothing changes
  EXPECT_TRUE(CCTimerManager::shareTimerManager()->has_timer(4, 1));
}

// The timers are set out of order on purpose. Handles and ids compare as signed numbers, which
// puts handle -1 and id -7 first.
TEST_F(TimerTest, TimersOfOneFrameFireByHandleThenIdWithNegativeIds) {
  CCSetTimer(2, 5, 10, &record);
  CCSetTimer(1, 3, 10, &record);
  CCSetTimer(2, -1, 10, &record);
  CCSetTimer(-1, 9, 10, &record);
  CCSetTimer(1, -7, 10, &record);
  CCSetTimer(2, 0, 10, &record);
  frame_after(10);
  std::vector<std::pair<int, long>> order;
  for (const Fired& f : g_fired) order.emplace_back(f.handle, f.id);
  EXPECT_EQ((std::vector<std::pair<int, long>>{{-1, 9}, {1, -7}, {1, 3}, {2, -1}, {2, 0}, {2, 5}}), order);
}

TEST_F(TimerTest, CallbackSettingAHigherTimerRunsItInTheSameFrameWhenDue) {
  // The lambda has to convert to a plain function pointer and cannot capture, hence the static. It
  // is reset by hand because it would keep its value if the test ran again in the same process.
  static bool added = false;
  added = false;
  CCSetTimer(1, 1, 10, [](int, long, unsigned long, long) {
    if (!added) {
      added = true;
      CCSetTimer(1, 2, 0, &record);  // interval 0: due at once
    }
  });
  frame_after(10);
  ASSERT_EQ(1u, g_fired.size());
  EXPECT_EQ(2, g_fired[0].id);
}

// The application object's inner queue, without the pump's player document.
class PumpApp : public ApplicationExt {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

// The message carries the timer id in wparam and the interval in lparam, and the negative id must
// arrive with its sign.
TEST_F(TimerTest, TimerWithoutCallbackPostsTimerMessageForTheNextPump) {
  PumpApp app;
  std::vector<Received> log;
  auto* w = new RecordingNode(&log);
  w->SetTimer(-3, 250);
  frame_after(250);
  EXPECT_TRUE(log.empty());  // posted, not sent
  EXPECT_EQ(1, app.pump_message());
  ASSERT_EQ(1u, log.size());
  EXPECT_EQ(275u, log[0].message);
  EXPECT_EQ(-3, log[0].wparam);
  EXPECT_EQ(250, log[0].lparam);
  EXPECT_EQ(0, app.pump_message());
  // A window destroyed before the pump: its message finds nobody.
  frame_after(250);
  w->release();
  EXPECT_EQ(1, app.pump_message());
  EXPECT_EQ(1u, log.size());
}

}  // namespace
