/*
 * Turns the microsecond counter that tests move into a timeval wall clock.
 */
#include "tests/engine_ext/window_fixture.h"

namespace window_test {

int64_t g_now_us = 0;

timeval fake_clock() {
  timeval tv;
  tv.tv_sec = time_t(g_now_us / 1000000);
  tv.tv_usec = suseconds_t(g_now_us % 1000000);
  return tv;
}

}  // namespace window_test
