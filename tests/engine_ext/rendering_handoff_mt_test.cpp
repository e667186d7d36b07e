// The hand-off of work to the rendering thread, with real threads handing
// over: work waits until the pump drains it and then runs on the draining
// thread, in the order it came; on the rendering thread it runs at once,
// behind what waits; a full hand-off drops work; the application object's end
// drops what still waits.
#include "engine_ext/rendering_handoff.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine_ext/application_ext.h"
#include "message_queue/ring_buffer.h"
#include "tests/support/stdout_capture.h"

namespace {

class RenderingHandoffTest : public ::testing::Test {
 protected:
  void SetUp() override { handoff.set_rendering_thread(); }
  void TearDown() override { handoff.clear_rendering_thread(); }

  // Hands a piece of work over from a thread of its own; the work notes its name and thread.
  int hand_over_from_another_thread(const std::string& name) {
    int code = -1;
    std::thread([&] { code = handoff.run_on_rendering_thread(note(name)); }).join();
    return code;
  }
  std::function<void()> note(const std::string& name) {
    return [this, name] {
      journal.push_back(name);
      ran_on.push_back(std::this_thread::get_id());
    };
  }

  rendering_handoff& handoff = rendering_handoff::instance();
  std::vector<std::string> journal;  // written by the rendering thread only
  std::vector<std::thread::id> ran_on;
};

TEST_F(RenderingHandoffTest, WorkFromAnotherThreadWaitsForTheDrainAndRunsThereInOrder) {
  EXPECT_TRUE(handoff.on_rendering_thread());
  EXPECT_EQ(QUEUE_OK, hand_over_from_another_thread("a"));
  EXPECT_EQ(QUEUE_OK, hand_over_from_another_thread("b"));
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(2, handoff.drain());
  EXPECT_EQ((std::vector<std::string>{"a", "b"}), journal);
  EXPECT_EQ((std::vector<std::thread::id>{std::this_thread::get_id(), std::this_thread::get_id()}), ran_on);
  EXPECT_EQ(0, handoff.drain());
}

TEST_F(RenderingHandoffTest, OnTheRenderingThreadWorkRunsAtOnceBehindWhatWaits) {
  hand_over_from_another_thread("earlier");
  EXPECT_EQ(QUEUE_OK, handoff.run_on_rendering_thread(note("now")));
  EXPECT_EQ((std::vector<std::string>{"earlier", "now"}), journal);
}

TEST_F(RenderingHandoffTest, WorkHandedOverDuringADrainWaitsForTheNextOne) {
  hand_over_from_another_thread("first");
  handoff.run_on_rendering_thread([] {});  // drains "first"
  std::thread([this] {
    handoff.run_on_rendering_thread([this] {
      journal.push_back("outer");
      std::thread([this] { handoff.run_on_rendering_thread(note("inner")); }).join();
    });
  }).join();
  EXPECT_EQ(1, handoff.drain());
  EXPECT_EQ((std::vector<std::string>{"first", "outer"}), journal);
  EXPECT_EQ(1, handoff.drain());
  EXPECT_EQ("inner", journal.back());
}

TEST_F(RenderingHandoffTest, AFullHandoffDropsWorkUntilTheDrain) {
  std::thread([this] {
    for (std::size_t i = 0; i < rendering_handoff::kCapacity; ++i) {
      ASSERT_EQ(QUEUE_OK, handoff.run_on_rendering_thread(note(std::to_string(i))));
    }
    EXPECT_EQ(QUEUE_FULL, handoff.run_on_rendering_thread(note("dropped")));
  }).join();
  EXPECT_EQ(int(rendering_handoff::kCapacity), handoff.drain());
  EXPECT_EQ(std::to_string(rendering_handoff::kCapacity - 1), journal.back());
  EXPECT_EQ(QUEUE_OK, hand_over_from_another_thread("room again"));
  EXPECT_EQ(1, handoff.drain());
}

TEST_F(RenderingHandoffTest, ThreadsHandingOverAtOnceLoseNothingAndKeepTheirOwnOrder) {
  constexpr int kThreads = 4;
  constexpr int kEach = 200;
  testing_support::StderrCapture quiet;  // the drops of a full hand-off are logged
  std::vector<std::thread> threads;
  std::vector<std::vector<int>> seen(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach;) {
        if (handoff.run_on_rendering_thread([&seen, t, i] { seen[t].push_back(i); }) == QUEUE_OK) {
          ++i;
        } else {
          std::this_thread::yield();  // full: the drain below makes room
        }
      }
    });
  }
  int ran = 0;
  while (ran < kThreads * kEach) ran += handoff.drain();
  for (auto& th : threads) th.join();
  EXPECT_EQ(0, handoff.drain());
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(std::size_t(kEach), seen[t].size()) << t;
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(i, seen[t][i]) << t;
  }
}

TEST_F(RenderingHandoffTest, BeforeTheApplicationExistsEveryThreadHandsOver) {
  handoff.clear_rendering_thread();
  EXPECT_FALSE(handoff.on_rendering_thread());
  handoff.run_on_rendering_thread(note("early"));
  EXPECT_TRUE(journal.empty());
  struct App : ApplicationExt {
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
  };
  {
    App app;  // its thread becomes the rendering thread; what waits stays for the first frame
    EXPECT_TRUE(handoff.on_rendering_thread());
    EXPECT_EQ(1, handoff.drain());
    EXPECT_EQ((std::vector<std::string>{"early"}), journal);
    hand_over_from_another_thread("never run");
  }
  EXPECT_FALSE(handoff.on_rendering_thread());
  handoff.set_rendering_thread();
  EXPECT_EQ(0, handoff.drain()) << "the application's end dropped what waited";
}

}  // namespace
