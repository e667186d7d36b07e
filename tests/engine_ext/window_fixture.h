#pragma once
// A fresh window registry and timer manager per test, a clock the test moves by
// hand, and a window that records what it receives.
#include <gtest/gtest.h>
#include <sys/time.h>

#include <functional>
#include <vector>

#include "engine_ext/CCTimerManager.h"
#include "engine_ext/handle_delegate.h"
#include "engine_ext/window_functions.h"
#include "platform/engine/node.h"

namespace window_test {

// The injected wall clock, in microseconds.
extern int64_t g_now_us;
timeval fake_clock();

struct Received {
  int handle;
  unsigned message;
  long wparam;
  long lparam;
};

// A node that logs every message into a shared list and can run an action on one.
class RecordingNode : public engine::Node {
 public:
  explicit RecordingNode(std::vector<Received>* log) : log_(log) {}
  long OnWndMsg(unsigned message, long wparam, long lparam) override {
    if (log_) log_->push_back({GetHandle(), message, wparam, lparam});
    const long result = handled;
    // Run a copy: the action may destroy this window, and with it on_message.
    if (on_message) {
      std::function<void(unsigned)> action = on_message;
      action(message);
    }
    return result;
  }
  std::function<void(unsigned)> on_message;
  long handled = 1;

 private:
  std::vector<Received>* log_;
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_now_us = int64_t(1700000000) * 1000000;
    CCTimerManager::set_clock_source(&fake_clock);
    ext_shutdown();  // fresh registry and timers: handles start at 1 again
  }
  void TearDown() override {
    ext_shutdown();
    CCTimerManager::set_clock_source(nullptr);
  }
  // Moves the clock and runs one timer update.
  void frame_after(int64_t ms) {
    g_now_us += ms * 1000;
    CCTimerManagerUpdate();
  }
};

}  // namespace window_test
