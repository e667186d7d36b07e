/*
 * Caches the time in microseconds and runs interval timers against it. update reads the clock
 * source once and compares that value with each timer's last_us, so all timers in one pass see the
 * same time. Between updates the cached clock stands still, and add_timer and adjust work from it
 * too. The clock and the server adjustment are atomics, while the timer map is used without a
 * lock.
 */
#include "engine_ext/CCTimerManager.h"

#include "engine_ext/window_functions.h"

namespace {

CCTimerManager* g_manager = nullptr;

timeval system_clock() {
  timeval tv;
  gettimeofday(&tv, nullptr);
  return tv;
}

std::atomic<CCTimerManager::clock_source> g_source{&system_clock};

int64_t to_us(const timeval& tv) { return int64_t(tv.tv_sec) * 1000000 + tv.tv_usec; }

timeval from_us(int64_t us, int extra_seconds) {
  timeval tv;
  int64_t sec = us / 1000000;
  int64_t rem = us % 1000000;
  // Division truncates towards zero, so negative times need a borrow: -1 becomes second -1 with
  // 999999 microseconds, which keeps tv_usec in its valid range.
  if (rem < 0) {
    rem += 1000000;
    --sec;
  }
  tv.tv_sec = time_t(sec + extra_seconds);
  tv.tv_usec = suseconds_t(rem);
  return tv;
}

}  // namespace

void CCTimerManager::set_clock_source(clock_source source) {
  // Takes effect at the next clock read; the cached time is not refreshed here.
  g_source.store(source ? source : &system_clock);
}

CCTimerManager* CCTimerManager::shareTimerManager() {
  if (!g_manager) g_manager = new CCTimerManager();
  return g_manager;
}

void CCTimerManager::destroy() {
  delete g_manager;
  g_manager = nullptr;
}

CCTimerManager::CCTimerManager() { read_clock(); }

void CCTimerManager::read_clock() { clock_us_.store(to_us(g_source.load()()), std::memory_order_release); }

int CCTimerManager::add_timer(int handle, long id, unsigned milliseconds, TIMER_CALLBACK callback) {
  // Setting a timer that already exists overwrites it and starts its interval again.
  Timer& t = timers_[Key(handle, int32_t(id))];
  t.handle = handle;
  t.id = id;
  t.interval_us = uint64_t(milliseconds) * 1000;
  t.callback = callback;
  t.last_us = clock_us_.load(std::memory_order_relaxed);
  return 0;
}

int CCTimerManager::remove_timer(int handle) {
  // Keys sort by handle and then id, so this range covers every id of the one handle.
  timers_.erase(timers_.lower_bound(Key(handle, INT32_MIN)), timers_.upper_bound(Key(handle, INT32_MAX)));
  return 0;
}

int CCTimerManager::remove_timer(int handle, long id) {
  timers_.erase(Key(handle, int32_t(id)));
  return 0;
}

bool CCTimerManager::has_timer(int handle, long id) const { return timers_.count(Key(handle, int32_t(id))) != 0; }

void CCTimerManager::update() {
  read_clock();
  const int64_t now = clock_us_.load(std::memory_order_relaxed);
  // Re-find the next key after each firing: callbacks may set and kill timers.
  auto it = timers_.begin();
  while (it != timers_.end()) {
    const Key key = it->first;
    Timer& t = it->second;
    // A clock that went backwards gives a negative gap: not due.
    const int64_t gap = now - t.last_us;
    if (gap >= 0 && uint64_t(gap) >= t.interval_us) {
      // Stamped with now, so missed intervals are not made up: a 30 ms timer found after 100 ms
      // fires once.
      t.last_us = now;
      // Copied out because the callback may kill this very timer, after which t is no longer
      // valid.
      const int handle = t.handle;
      const long id = t.id;
      const unsigned long ms = (unsigned long)(t.interval_us / 1000);
      if (t.callback) {
        t.callback(handle, id, ms, 0);
      } else {
        CCPostMessage(handle, WM_TIMER_MSG, id, long(ms));
      }
    }
    // Works even when key itself has been erased.
    it = timers_.upper_bound(key);
  }
}

int CCTimerManager::adjust(int server_seconds) {
  const int64_t sec = clock_us_.load(std::memory_order_relaxed) / 1000000;
  // With server time 1700000100 and a cached second of 1700000040 the adjustment is 60. Only whole
  // seconds shift; the microseconds stay local.
  const int adjustment = int(int64_t(server_seconds) - sec);
  adjustment_.store(adjustment, std::memory_order_relaxed);
  return adjustment;
}

timeval CCTimerManager::cached_time() const {
  return from_us(clock_us_.load(std::memory_order_acquire), adjustment_.load(std::memory_order_relaxed));
}

timeval CCTimerManager::cached_rawtime() const { return from_us(clock_us_.load(std::memory_order_acquire), 0); }
