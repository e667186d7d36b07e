// Per-frame costs of the window layer: a broadcast to 1,000 windows and a timer
// update over 1,000 timers.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine_ext/CCTimerManager.h"
#include "engine_ext/window_functions.h"

namespace {

class CountingWnd : public CCWnd {
 public:
  long OnWndMsg(unsigned, long wparam, long) override {
    // The broadcast below passes 1 as wparam, so hits counts the messages this window received.
    hits += wparam;
    return 1;
  }
  long hits = 0;
};

void BM_BroadcastTo1000Windows(benchmark::State& state) {
  std::vector<CountingWnd*> windows;
  for (int i = 0; i < 1000; ++i) {
    windows.push_back(new CountingWnd());
    windows.back()->AddToMessageWnd();
  }
  for (auto _ : state) CCNotifyAllMessageWnd(1284, 1, 0);
  benchmark::DoNotOptimize(windows[999]->hits);
  for (CountingWnd* w : windows) w->release();
}
BENCHMARK(BM_BroadcastTo1000Windows);

// Global, so the simulated time carries on from one run of the benchmark to the next and never
// steps back.
timeval g_now{1700000000, 0};
timeval bench_clock() { return g_now; }
long g_fired = 0;
void on_timer(int, long, unsigned long, long) { ++g_fired; }

void BM_TimerUpdateWith1000Timers(benchmark::State& state) {
  // Set before any timer is added: the manager reads its clock on construction, and new timers are
  // stamped with that cached time.
  CCTimerManager::set_clock_source(&bench_clock);
  for (int i = 0; i < 1000; ++i) CCSetTimer(i + 1, i % 7, 30, &on_timer);
  for (auto _ : state) {
    g_now.tv_usec += 33333;  // one frame: every timer is due
    // Keeps tv_usec below one second: from 0, the 31st frame reaches 1033323, which becomes 33323
    // and one more second.
    if (g_now.tv_usec >= 1000000) {
      g_now.tv_usec -= 1000000;
      ++g_now.tv_sec;
    }
    CCTimerManagerUpdate();
  }
  benchmark::DoNotOptimize(g_fired);
  // The same handle and id pairs as in the loop that set them.
  for (int i = 0; i < 1000; ++i) CCKillTimer(i + 1, i % 7);
  CCTimerManager::set_clock_source(nullptr);
}
BENCHMARK(BM_TimerUpdateWith1000Timers);

}  // namespace
