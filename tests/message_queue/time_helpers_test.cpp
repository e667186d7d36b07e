#include "message_queue/time_helpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "tests/message_queue/time_zone_fixture.h"

namespace {

using testing_support::kMarch1st2015At8;

class TimeHelpers : public testing_support::PinnedTimeZone {};

std::string countdown(int seconds, int short_form) {
  char out[16];
  format_second(seconds, out, short_form);
  return out;
}

std::string datetime_of(time_t t) {
  char out[20] = "untouched";
  int n = get_string_datetime(t, out);
  return std::to_string(n) + " " + out;
}

// The result code and the parsed value, or "unchanged" when out kept its mark.
std::string parsed(const char* text) {
  int out = -12345;
  int rc = get_time_t_from_datetime_string(&out, text);
  return std::to_string(rc) + " " + (out == -12345 ? std::string("unchanged") : std::to_string(out));
}

TEST_F(TimeHelpers, Table) {
  struct Case {
    const char* what;
    std::function<std::string()> run;
    std::string expected;
  };
  const Case cases[] = {
      {"countdown long form", [] { return countdown(3725, 0); }, "01:02:05"},
      {"countdown short form counts whole minutes", [] { return countdown(3725, 1); }, "62:05"},
      {"countdown of zero", [] { return countdown(0, 0); }, "00:00:00"},
      {"countdown past 99 hours widens", [] { return countdown(360000, 0); }, "100:00:00"},
      {"date and time text is local", [] { return datetime_of(kMarch1st2015At8); }, "19 2015-03-01 08:00:00"},
      {"date and time text of the epoch", [] { return datetime_of(0); }, "19 1970-01-01 08:00:00"},
      {"parse the local moment", [] { return parsed("2015-03-01 08:00:00"); }, "0 1425168000"},
      {"separators are not checked", [] { return parsed("2015/03/01T08.00.00"); }, "0 1425168000"},
      {"text after the 19th character is ignored", [] { return parsed("2015-03-01 08:00:00 +0800"); },
       "0 1425168000"},
      {"an 18-character text is refused", [] { return parsed("2015-03-01 08:00:0"); }, "1 unchanged"},
      {"a null text is refused", [] { return parsed(nullptr); }, "1 unchanged"},
      {"the last second an int holds", [] { return parsed("2038-01-19 11:14:07"); }, "0 2147483647"},
      {"a moment an int cannot hold is refused", [] { return parsed("2038-01-19 11:14:08"); }, "1 unchanged"},
      {"next midnight from one second before it",
       [] {
         stand_clock_at(kMarch1st2015At8 + 16 * 3600 - 1);  // 23:59:59
         return std::to_string(get_next_day() - get_current_timeval().tv_sec);
       },
       "1"},
      {"next midnight from midnight is a whole day on",
       [] {
         stand_clock_at(kMarch1st2015At8 + 16 * 3600);  // 00:00:00 on 2 March
         return std::to_string(get_next_day() - get_current_timeval().tv_sec);
       },
       "86400"},
      {"date and time with microseconds",
       [] {
         stand_clock_at(kMarch1st2015At8 + 3661, 42);
         char out[25];
         int n = get_current_datetime_string_ex(out);
         return std::to_string(n) + " " + out;
       },
       "24 20150301 09:01:01.000042"},
      {"time of day",
       [] {
         stand_clock_at(kMarch1st2015At8 + 3661);
         char out[9];
         int n = get_current_time_string(out);
         return std::to_string(n) + " " + out;
       },
       "8 09:01:01"},
      {"null outputs give 0",
       [] { return std::to_string(get_string_datetime(0, nullptr) + get_current_time_string(nullptr)); }, "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.run(), c.expected) << c.what;
}

TEST_F(TimeHelpers, ParsingFillsTheCalendarFields) {
  struct tm tm;
  std::memset(&tm, 0x5A, sizeof(tm));
  ASSERT_EQ(get_struct_tm_from_datetime_string(&tm, "2015-03-01 08:09:10"), 0);
  EXPECT_EQ(tm.tm_year, 115);
  EXPECT_EQ(tm.tm_mon, 2);
  EXPECT_EQ(tm.tm_mday, 1);
  EXPECT_EQ(tm.tm_hour, 8);
  EXPECT_EQ(tm.tm_min, 9);
  EXPECT_EQ(tm.tm_sec, 10);
  EXPECT_EQ(tm.tm_isdst, 0);
  EXPECT_EQ(tm.tm_wday, 0);  // zeroed first, not left as it was
}

}  // namespace
