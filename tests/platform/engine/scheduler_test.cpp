/*
 * Drives a scheduler by hand with fixed time steps and checks which callbacks ran, in what order
 * and how often. Per-frame updates reach an object's update method, which logs an id; named
 * callbacks are lambdas that bump local counters. Targets and counters sit on each test's stack,
 * so they must stay alive until its last update call.
 */
#include "platform/engine/scheduler.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/object.h"

namespace {

struct Target : engine::Object {
  std::vector<int>* order;
  int id;
  Target(std::vector<int>* o, int i) : order(o), id(i) {}
  void update(float) override { order->push_back(id); }
};

TEST(SchedulerTest, UpdatesRunByPriorityThenArrival) {
  engine::Scheduler s;
  std::vector<int> order;
  Target a(&order, 1), b(&order, 2), c(&order, 3);
  s.scheduleUpdate(&a, 0, false);
  s.scheduleUpdate(&b, -5, false);
  s.scheduleUpdate(&c, 0, false);
  // Taking over the new priority would put a in front of b and give 1, 2, 3 instead of 2, 1, 3.
  s.scheduleUpdate(&a, -10, false);  // already scheduled: keeps its entry
  s.update(0.1f);
  EXPECT_EQ((std::vector<int>{2, 1, 3}), order);
}

TEST(SchedulerTest, IntervalRepeatAndDelay) {
  engine::Scheduler s;
  engine::Object owner;
  int every = 0, once = 0, thrice = 0;
  // The numbers after the callback are interval, repeat count and delay. Ten steps of 0.25 s make
  // 2.5 s, so an interval of 0.5 s fires five times; both values are exact in binary, so no
  // rounding shifts a run. A repeat count of 2 means three runs, the first one plus two more.
  s.schedule(&owner, "every", [&](float) { ++every; }, 0.5f, engine::Scheduler::kRepeatForever, 0, false);
  s.schedule(&owner, "once", [&](float) { ++once; }, 0, 0, 1.0f, false);
  s.schedule(&owner, "thrice", [&](float) { ++thrice; }, 0, 2, 0, false);
  for (int i = 0; i < 10; ++i) s.update(0.25f);  // 2.5 s
  EXPECT_EQ(5, every);
  EXPECT_EQ(1, once);
  EXPECT_EQ(3, thrice);
  EXPECT_FALSE(s.isScheduled(&owner, "once"));
  EXPECT_TRUE(s.isScheduled(&owner, "every"));
}

TEST(SchedulerTest, CallbacksMayRemoveAndAddEntries) {
  engine::Scheduler s;
  engine::Object a, b;
  int a_runs = 0, b_runs = 0, late_runs = 0;
  s.schedule(&a, "a", [&](float) {
    ++a_runs;
    // a was scheduled first and so runs first; b's entry is gone before its turn in the same frame
    // comes, which keeps b_runs at 0.
    s.unscheduleAllForTarget(&b);
    s.unschedule(&a, "a");
    s.schedule(&a, "late", [&](float) { ++late_runs; }, 0, engine::Scheduler::kRepeatForever, 0, false);
  }, 0, engine::Scheduler::kRepeatForever, 0, false);
  s.schedule(&b, "b", [&](float) { ++b_runs; }, 0, engine::Scheduler::kRepeatForever, 0, false);
  s.update(0.1f);
  EXPECT_EQ(1, a_runs);
  EXPECT_EQ(0, b_runs);
  EXPECT_EQ(0, late_runs);  // added during the frame: starts next frame
  s.update(0.1f);
  EXPECT_EQ(1, a_runs);
  EXPECT_EQ(1, late_runs);
  // "a" and "b" were both removed in the first frame, which leaves "late".
  EXPECT_EQ(1u, s.entryCount());
}

TEST(SchedulerTest, PausedTargetsSkipFrames) {
  engine::Scheduler s;
  std::vector<int> order;
  Target t(&order, 7);
  // The last argument starts the entry paused, so the first frame logs nothing until resumeTarget.
  s.scheduleUpdate(&t, 0, true);
  s.update(0.1f);
  EXPECT_TRUE(order.empty());
  s.resumeTarget(&t);
  s.update(0.1f);
  s.pauseTarget(&t);
  s.update(0.1f);
  EXPECT_EQ((std::vector<int>{7}), order);
}

}  // namespace
