#pragma once
// Window timers and the frame clock. The clock is the wall-clock time read once
// per frame (at the start of every timer update), so all code of one frame sees
// one "now"; the adjustment turns it into server time. Only the rendering thread
// writes the clock; worker threads read it without a lock.
#include <sys/time.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <utility>

#include "engine_ext/CCWnd.h"

class CCTimerManager {
 public:
  // The source of the wall clock; tests set their own.
  typedef timeval (*clock_source)();
  static void set_clock_source(clock_source source);  // null: the system clock

  static CCTimerManager* shareTimerManager();
  static void destroy();

  // Sets or restarts the timer (handle, id). Returns 0.
  int add_timer(int handle, long id, unsigned milliseconds, TIMER_CALLBACK callback);
  int remove_timer(int handle);
  int remove_timer(int handle, long id);
  bool has_timer(int handle, long id) const;

  // The per-frame update: reads the clock, then fires each due timer at most once.
  void update();
  // adjustment = server seconds - cached clock seconds; returns the adjustment.
  int adjust(int server_seconds);

  timeval cached_time() const;    // with the adjustment
  timeval cached_rawtime() const; // without it

 private:
  CCTimerManager();

  struct Timer {
    int handle;
    long id;
    uint64_t interval_us;
    TIMER_CALLBACK callback;
    int64_t last_us;
  };
  typedef std::pair<int32_t, int32_t> Key;  // (handle, id): ordered by handle, then id

  void read_clock();

  std::atomic<int64_t> clock_us_{0};
  std::atomic<int> adjustment_{0};
  std::map<Key, Timer> timers_;
};
