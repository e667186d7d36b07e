/*
 * Runs windows through broadcasts, direct sends, default handling and the search for a parent
 * frame, and checks the cached clock. The windows are recording nodes that log into a list local
 * to the test and can run an action on a message, which is how a test changes the registry in the
 * middle of a broadcast. The fixture resets registry, timers and clock around a test, so handles
 * and times are predictable.
 */
#include "engine_ext/window_functions.h"

#include <map>
#include <vector>

#include "platform/engine/layer.h"
#include "tests/engine_ext/window_fixture.h"

using namespace window_test;

namespace {

class WindowFunctionsTest : public WindowTest {};

// A broadcast goes on correctly when handlers destroy windows or add new ones.
TEST_F(WindowFunctionsTest, BroadcastSurvivesHandlersThatChangeTheRegistry) {
  std::vector<Received> log;
  std::map<int, RecordingNode*> live;
  // The registry is fresh, so the windows get handles 1 to 8 in creation order.
  for (int i = 0; i < 8; ++i) {
    auto* w = new RecordingNode(&log);
    w->AddToMessageWnd();
    live[w->GetHandle()] = w;
  }
  RecordingNode* added = nullptr;
  // Handle 2 destroys itself, handle 5 destroys 5 and 6, handle 7 adds a window.
  live[2]->on_message = [&](unsigned) {
    // This destroys the window whose handler is running. The erase after it still works because
    // the node runs a copy of the action, which keeps the captured reference to `live`.
    live[2]->release();
    live.erase(2);
  };
  live[5]->on_message = [&](unsigned) {
    live[6]->release();
    live.erase(6);
    live[5]->release();
    live.erase(5);
  };
  live[7]->on_message = [&](unsigned) {
    added = new RecordingNode(&log);
    added->AddToMessageWnd();
  };
  CCNotifyAllMessageWnd(1284, 11, 22);
  std::vector<int> order;
  for (const Received& r : log) order.push_back(r.handle);
  // 5 is logged before its handler runs, 6 is gone before its turn, and the window added by 7 gets
  // handle 9 and is still reached.
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 7, 8, 9}), order);
  ASSERT_NE(nullptr, added);
  EXPECT_EQ(9, added->GetHandle());
  EXPECT_EQ(1284u, log.back().message);
  EXPECT_EQ(11, log.back().wparam);
  EXPECT_EQ(22, log.back().lparam);
  for (auto& kv : live) kv.second->release();
  added->release();
}

TEST_F(WindowFunctionsTest, BroadcastSkipsAWindowRemovedBeforeItsTurnAndUnregisteredOnes) {
  std::vector<Received> log;
  auto* a = new RecordingNode(&log);
  auto* b = new RecordingNode(&log);
  auto* c = new RecordingNode(&log);  // never registered
  a->AddToMessageWnd();
  b->AddToMessageWnd();
  // Handle 1 comes first and unregisters b before its turn. b stays alive as an object, so it is
  // still released below.
  a->on_message = [&](unsigned) { CCRemoveMessageWnd(b->GetHandle()); };
  CCNotifyAllMessageWnd(1350, 0, 1);
  ASSERT_EQ(1u, log.size());
  EXPECT_EQ(a->GetHandle(), log[0].handle);
  a->release();
  b->release();
  c->release();
}

TEST_F(WindowFunctionsTest, DefaultHandlingOfShowAndHide) {
  struct Case {
    unsigned message;
    long wparam;
    bool visible_after;
  } cases[] = {{24, 0, false}, {24, 1, true}, {24, 5, true}, {25, 0, true}};
  for (const Case& c : cases) {
    auto* node = new RecordingNode(nullptr);
    // A new node is visible, so only message 24 with wparam 0 changes anything here.
    CCDefault(node->GetHandle(), c.message, c.wparam, 0);
    EXPECT_EQ(c.visible_after, node->isVisible()) << "message " << c.message << " wparam " << c.wparam;
    node->release();
  }
}

TEST_F(WindowFunctionsTest, WndProcFallsBackToDefaultOnlyWhenUnhandled) {
  auto* node = new RecordingNode(nullptr);
  node->handled = 1;
  // A nonzero result from the node stops the default handling, so the hide message has no effect
  // until `handled` is 0.
  CCWndProc(node->GetHandle(), 24, 0, 0);
  EXPECT_TRUE(node->isVisible());
  node->handled = 0;
  CCWndProc(node->GetHandle(), 24, 0, 0);
  EXPECT_FALSE(node->isVisible());
  CCWndProc(12345, 24, 0, 0);  // unknown handle: nothing
  node->release();
}

TEST_F(WindowFunctionsTest, SendingReachesOnlyLiveWindows) {
  std::vector<Received> log;
  auto* node = new RecordingNode(&log);
  node->handled = 42;
  // The node's own result comes back to the sender; a handle without a window gives 0 and logs
  // nothing.
  EXPECT_EQ(42, CCSendMessage(node->GetHandle(), 1030, 3, 4));
  EXPECT_EQ(0, CCSendMessage(999, 1030, 3, 4));
  ASSERT_EQ(1u, log.size());
  EXPECT_EQ(3, log[0].wparam);
  node->release();
}

TEST_F(WindowFunctionsTest, SendToParentFrameSkipsTheSenderAndNonFrames) {
  std::vector<Received> log;
  auto* frame = new RecordingNode(&log);
  frame->SetStyle(WS_FRAME);
  auto* plain = new RecordingNode(&log);
  auto* leaf = new RecordingNode(&log);
  leaf->SetStyle(WS_FRAME);  // the sender's own frame bit does not count
  frame->addChild(plain);
  plain->addChild(leaf);
  plain->release();  // the parents hold them now
  leaf->release();
  // The search climbs from the sender's parent: `plain` lacks WS_FRAME and is passed over, `frame`
  // receives the message and its result 1 is returned. Without a parent the result is 0.
  EXPECT_EQ(1, leaf->SendParentFrameMessage(1030, 100000, 0));
  ASSERT_EQ(1u, log.size());
  EXPECT_EQ(frame->GetHandle(), log[0].handle);
  auto* orphan = new RecordingNode(&log);
  EXPECT_EQ(0, orphan->SendParentFrameMessage(1030, 1, 0));
  orphan->release();
  frame->release();
}

TEST_F(WindowFunctionsTest, ClockAdjustmentGivesServerTime) {
  // An update without moving the clock, so that the cached time takes the fixture's start value.
  frame_after(0);
  const timeval raw = get_cache_rawtime();
  // The argument is the server's time in seconds; the result is its lead over the raw clock, which
  // get_cache_time then adds while the raw time stays as it was.
  EXPECT_EQ(3600, adjust_time(int(raw.tv_sec) + 3600));
  EXPECT_EQ(raw.tv_sec + 3600, get_cache_time().tv_sec);
  EXPECT_EQ(raw.tv_usec, get_cache_time().tv_usec);
  EXPECT_EQ(raw.tv_sec, get_cache_rawtime().tv_sec);
  // The clock changes only in the timer update.
  g_now_us += 5000000;
  EXPECT_EQ(raw.tv_sec, get_cache_rawtime().tv_sec);
  CCTimerManagerUpdate();
  EXPECT_EQ(raw.tv_sec + 5, get_cache_rawtime().tv_sec);
}

}  // namespace
