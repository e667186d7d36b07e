/*
 * Exercises the application object's inner message queue and the registration of its thread.
 * Messages are posted as fixed-size records, and pump_message takes one record per call, passes it
 * to dispatch_inner_message and returns 0 once the queue is empty. The windows addressed are
 * recording nodes, so the log shows what arrived and in what order.
 */
#include "engine_ext/application_ext.h"

#include <gtest/gtest.h>

#include <vector>

#include "message_queue/thread_table.h"
#include "tests/engine_ext/window_fixture.h"

using namespace window_test;

namespace {

class App : public ApplicationExt {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
  // Keeps a copy before handing the message on, which lets a test tell a dropped record from a
  // dispatched one.
  int dispatch_inner_message(__INNER_MSG* msg) override {
    dispatched.push_back(*msg);
    return ApplicationExt::dispatch_inner_message(msg);
  }
  std::vector<__INNER_MSG> dispatched;
};

class ApplicationExtTest : public WindowTest {};

TEST_F(ApplicationExtTest, TheRenderingThreadIsRegisteredWhileTheObjectLives) {
  EXPECT_EQ(nullptr, ApplicationExt::shared());
  {
    // The inner scope ends the object's life, so the lookups after it see the state its destructor
    // leaves.
    App app;
    EXPECT_EQ(&app, ApplicationExt::shared());
    EXPECT_EQ(app.processor(), get_thread());
    EXPECT_EQ(-1, app.processor()->GetID());
  }
  EXPECT_EQ(nullptr, ApplicationExt::shared());
  EXPECT_EQ(nullptr, get_thread());
}

// Message i carries 1000 + i, -i and 2 * i, so the last one, i = 43, must arrive as 1043, -43 and
// 86. A full queue answers 2 and keeps what it already holds.
TEST_F(ApplicationExtTest, TheInnerQueueHoldsFortyFourMessagesAndThePumpCopiesThemInOrder) {
  App app;
  std::vector<Received> log;
  auto* w = new RecordingNode(&log);
  for (int i = 0; i < 44; ++i) {
    __INNER_MSG msg{w->GetHandle(), 1000u + unsigned(i), -i, i * 2};
    ASSERT_EQ(0, app.PostInnerQueueMessage(&msg)) << i;
  }
  __INNER_MSG extra{w->GetHandle(), 5000, 0, 0};
  EXPECT_EQ(2, app.PostInnerQueueMessage(&extra)) << "the 45th finds the queue full";
  int pumped = 0;
  while (app.pump_message()) ++pumped;
  EXPECT_EQ(44, pumped);
  ASSERT_EQ(44u, log.size());
  EXPECT_EQ(1000u, log.front().message);
  EXPECT_EQ(1043u, log.back().message);
  EXPECT_EQ(-43, log.back().wparam);
  EXPECT_EQ(86, log.back().lparam);
  EXPECT_EQ(0, app.PostInnerQueueMessage(&extra)) << "room again";
  w->release();
}

TEST_F(ApplicationExtTest, ARecordOfAnotherSizeIsDroppedWithoutDispatch) {
  App app;
  const char odd[12] = {1, 2, 3};
  // Posted through the processor directly, because PostInnerQueueMessage takes whole messages. The
  // pump still returns 1, as the record was consumed, and the queue is empty afterwards.
  ASSERT_EQ(0, app.processor()->PostMessageN(CMessageQueue::INNER, odd, sizeof odd));
  EXPECT_EQ(1, app.pump_message());
  EXPECT_TRUE(app.dispatched.empty());
  EXPECT_EQ(0, app.pump_message());
}

}  // namespace
