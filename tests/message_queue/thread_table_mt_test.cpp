/*
 * Checks that a thread finds exactly the object it registered, and that slots are limited and
 * reused. Registration and lookup act for the calling thread, so each Registrant sends them
 * through its own long-lived runner, while the test thread removes entries by thread id or by
 * object. The last test drops the runners and lets plain threads use the table at once.
 */
#include "message_queue/thread_table.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "message_queue/thread_base.h"
#include "tests/message_queue/thread_runner.h"

namespace {

using testing_support::ThreadRunner;

// A thread with an object of its own.
struct Registrant {
  ThreadRunner runner;
  CThreadBase object;
  // Must run on the runner: called directly, it would register the test's own thread.
  int add() {
    return runner.call([this] { return add_thread(&object); });
  }
  CThreadBase* lookup() {
    return runner.call([] { return get_thread(); });
  }
  pthread_t id() {
    return runner.call([] { return pthread_self(); });
  }
};

TEST(ThreadTable, AFreedSlotIsTakenByTheNextRegistration) {
  Registrant a, b, c, d;
  EXPECT_EQ(a.add(), 0);
  EXPECT_EQ(b.add(), 1);
  EXPECT_EQ(c.add(), 2);
  EXPECT_EQ(b.lookup(), &b.object);
  // Removal works from another thread because the id names the entry.
  remove_thread(b.id());
  EXPECT_EQ(b.lookup(), nullptr);
  EXPECT_EQ(a.lookup(), &a.object);
  EXPECT_EQ(c.lookup(), &c.object);
  // The lowest free slot is taken: with 0 and 2 in use, d gets 1 rather than 3.
  EXPECT_EQ(d.add(), 1);
  EXPECT_EQ(d.lookup(), &d.object);
  for (Registrant* r : {&a, &c, &d}) remove_thread(&r->object);
  EXPECT_EQ(a.lookup(), nullptr);
}

TEST(ThreadTable, The33rdThreadGetsNoSlot) {
  // All the runners stay alive together, so no thread id is reused while the table fills.
  std::vector<std::unique_ptr<Registrant>> threads;
  std::vector<bool> taken(kThreadTableSize, false);
  for (int i = 0; i < kThreadTableSize; ++i) {
    threads.push_back(std::make_unique<Registrant>());
    int slot = threads.back()->add();
    // Comes before the index below, since -1 would reach outside taken.
    ASSERT_GE(slot, 0);
    ASSERT_FALSE(taken[size_t(slot)]);
    taken[size_t(slot)] = true;
  }
  Registrant last;
  EXPECT_EQ(last.add(), -1);
  EXPECT_EQ(last.lookup(), nullptr);
  for (auto& r : threads) EXPECT_EQ(r->lookup(), &r->object);
  for (auto& r : threads) remove_thread(&r->object);
  EXPECT_EQ(last.add(), 0) << "all slots free again";
  remove_thread(&last.object);
}

TEST(ThreadTable, AnUnregisteredThreadFindsNothing) {
  Registrant a, stranger;
  a.add();
  EXPECT_EQ(stranger.lookup(), nullptr);
  remove_thread(stranger.id());  // not in the table: nothing changes
  // The cast selects the overload that takes an object rather than a thread id.
  remove_thread(static_cast<CThreadBase*>(nullptr));
  EXPECT_EQ(a.lookup(), &a.object);
  EXPECT_EQ(add_thread(nullptr), -1);
  remove_thread(&a.object);
}

// Threads register, look themselves up without the lock and leave, all at
// once; under ThreadSanitizer this shows the unlocked reads are sound.
TEST(ThreadTable, ConcurrentRegistrationAndLookup) {
  // Each thread holds at most one slot at a time, so 12 threads cannot fill the table and a
  // refused registration counts as an error.
  constexpr int kThreads = 12;
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&wrong] {
      CThreadBase mine;
      for (int round = 0; round < 2000; ++round) {
        if (add_thread(&mine) < 0) {
          ++wrong;
          continue;
        }
        if (get_thread() != &mine) ++wrong;
        remove_thread(pthread_self());
        // After its own removal a thread must find nothing, even if another thread has already
        // taken the slot.
        if (get_thread() != nullptr) ++wrong;
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
