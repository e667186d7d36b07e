#pragma once
// Pins the local time zone to UTC+8 without daylight saving (a POSIX rule, so
// no zone database is needed) and stands the helpers' clock still where a
// test asks. Everything is restored afterwards.
#include <gtest/gtest.h>
#include <sys/time.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "message_queue/time_helpers.h"

namespace testing_support {

class PinnedTimeZone : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("TZ");
    had_tz_ = old != nullptr;
    if (had_tz_) old_tz_ = old;
    setenv("TZ", "CST-8", 1);
    tzset();
  }
  void TearDown() override {
    set_time_source(nullptr);
    if (had_tz_) {
      setenv("TZ", old_tz_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  // From now on every helper and logger reads this moment as "now".
  static void stand_clock_at(time_t seconds, long microseconds = 0) {
    frozen() = timeval{seconds, microseconds};
    set_time_source([] { return frozen(); });
  }
  static timeval& frozen() {
    static timeval now{};
    return now;
  }

 private:
  bool had_tz_ = false;
  std::string old_tz_;
};

// 2015-03-01 08:00:00 in UTC+8 (2015-03-01 00:00:00 UTC).
constexpr time_t kMarch1st2015At8 = 1425168000;

}  // namespace testing_support
