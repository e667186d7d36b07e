// The SDK's results from threads other than the rendering thread, as the Java
// side may deliver them: nothing of the bridge or the document runs on those
// threads; the next frame's pump hands the results to the rendering thread,
// which numbers and posts them, and that same frame dispatches them.
#include "Classes/runtime/PluginChannel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/Classes/runtime/channel_fixture.h"
#include "tests/support/stdout_capture.h"

namespace {

using channel_test::ChannelTest;
using Messages = std::vector<std::string>;

TEST_F(ChannelTest, ResultsFromAnotherThreadReachTheNextFrameInTheirOrder) {
  channel->enable_post_app(true);
  std::thread([] {
    PluginChannel* c = PluginChannel::getInstance();
    c->onActionResult(nullptr, 0, "ready");
    c->onPayResult(1, "pay failed", {});
    c->onActionResult(nullptr, 2, nullptr);
  }).join();
  EXPECT_FALSE(channel->is_ready()) << "nothing is handled off the rendering thread";
  EXPECT_EQ("", channel->getErrorMsg());
  EXPECT_EQ((Messages{"1429 0 1000", "1430 1 1001", "1429 2 1002"}), pump());
  EXPECT_TRUE(channel->is_ready());
  EXPECT_EQ("pay failed", channel->getErrorMsg());
}

TEST_F(ChannelTest, ResultsFromThreadsAtOnceAreEachNumberedOnce) {
  channel->enable_post_app(true);
  constexpr int kThreads = 4;
  constexpr int kEach = 10;  // 40 fit the inner queue's 44
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kEach; ++i) PluginChannel::getInstance()->onPayResult(t * 100 + i, "text", {});
    });
  }
  std::vector<__INNER_MSG> seen;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (seen.size() < std::size_t(kThreads * kEach) && std::chrono::steady_clock::now() < deadline) {
    shell->inner.clear();
    shell->pump_message();
    seen.insert(seen.end(), shell->inner.begin(), shell->inner.end());
    std::this_thread::yield();
  }
  for (auto& th : threads) th.join();
  std::set<int> numbers;
  std::vector<int> last(kThreads, -1);
  for (const __INNER_MSG& m : seen) {
    numbers.insert(m.lparam);
    const int t = m.wparam / 100, i = m.wparam % 100;
    EXPECT_EQ(last[t] + 1, i) << "each thread's results keep their order";
    last[t] = i;
  }
  EXPECT_EQ(std::size_t(kThreads * kEach), numbers.size());
  EXPECT_EQ(1000, *numbers.begin());
  EXPECT_EQ(1000 + kThreads * kEach - 1, *numbers.rbegin());
}

TEST_F(ChannelTest, AnInnerPaymentFromAnotherThreadReachesTheDocumentOnTheRenderingThread) {
  shell->init_log("log/channel", 0, 1, "DEBUG");  // the rendering thread's log, to the screen
  testing_support::StdoutCapture out;
  std::thread([] { PluginChannel::getInstance()->onPayInner(3, 42); }).join();
  shell->pump_message();
  const std::string lines = out.text();
  EXPECT_NE(std::string::npos, lines.find("pay_inner 3 42")) << lines;
}

}  // namespace
