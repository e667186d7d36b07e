/*
 * Checks the time helpers against fixed expectations: countdown and date texts, parsing, the next
 * hour and midnight, and timeval arithmetic. Tables pair a case with its expected outcome, and a
 * loop at the end of each table runs the rows and names the one that fails. Where a result depends
 * on the current time, the test first stands the clock still through the fixture, which also pins
 * the zone to UTC+8. Small wrappers join a helper's return value and its output into one string,
 * so a single comparison covers both.
 */
#include "message_queue/time_helpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>
#include <string>

#include "tests/message_queue/time_zone_fixture.h"

namespace {

using testing_support::kMarch1st2015At8;

// The expected texts are local times: 1425168000 reads as 08:00:00 on 1 March 2015 only because
// the fixture pins the zone to UTC+8.
class TimeHelpers : public testing_support::PinnedTimeZone {};

std::string countdown(int seconds, int short_form) {
  // The longest countdown in the table, "100:00:00", takes 10 bytes with its terminator, so
  // nothing is cut here; cutting has its own check further down.
  char out[16];
  format_second(seconds, out, sizeof out, short_form);
  return out;
}

std::string datetime_of(time_t t) {
  // A full text is 19 characters, which fills the 20 bytes together with its terminator. The
  // starting text would show up in the result if the helper wrote nothing.
  char out[20] = "untouched";
  int n = get_string_datetime(t, out, sizeof out);
  return std::to_string(n) + " " + out;
}

// The result code and the parsed value, or "unchanged" when out kept its mark.
std::string parsed(const char* text) {
  // No row expects -12345 as a parsed value, so finding it afterwards means that the refusal left
  // the output alone.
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
  // 3725 seconds are 3600 + 2 * 60 + 5, hence 01:02:05, or 62 whole minutes and 5 seconds in the
  // short form. The epoch reads 08:00:00 because the zone is eight hours ahead, and for the same
  // reason the last second of a 32-bit int, 03:14:07 UTC, is written as 11:14:07.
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
         // Both calls read the same frozen moment, so the difference is exact and does not depend
         // on how long the test takes.
         return std::to_string(get_next_day() - get_current_timeval().tv_sec);
       },
       "1"},
      {"next midnight from midnight is a whole day on",
       [] {
         // At midnight itself the next day must be the following midnight, not the current moment,
         // which would give 0.
         stand_clock_at(kMarch1st2015At8 + 16 * 3600);  // 00:00:00 on 2 March
         return std::to_string(get_next_day() - get_current_timeval().tv_sec);
       },
       "86400"},
      {"date and time with microseconds",
       [] {
         // 3661 seconds are one hour, one minute and one second, which turns 08:00:00 into
         // 09:01:01. The 42 microseconds must be padded to six digits.
         stand_clock_at(kMarch1st2015At8 + 3661, 42);
         char out[25];
         int n = get_current_datetime_string_ex(out, sizeof out);
         return std::to_string(n) + " " + out;
       },
       "24 20150301 09:01:01.000042"},
      {"time of day",
       [] {
         stand_clock_at(kMarch1st2015At8 + 3661);
         char out[9];
         int n = get_current_time_string(out, sizeof out);
         return std::to_string(n) + " " + out;
       },
       "8 09:01:01"},
      {"null outputs give 0",
       [] { return std::to_string(get_string_datetime(0, nullptr, 20) + get_current_time_string(nullptr, 9)); },
       "0"},
  };
  // The rows run in order, and a lambda moves the clock only when it is called here. EXPECT rather
  // than ASSERT lets the later rows run after a failure.
  for (const Case& c : cases) EXPECT_EQ(c.run(), c.expected) << c.what;
}

// A text helper's result and text for a buffer of `size` bytes, written at
// 2015-03-01 09:01:01 local time: "rc text", or "rc #" when the buffer kept
// its mark. One byte past the buffer must stay untouched.
using text_helper = int (*)(char* out, std::size_t size);
std::string written_now(text_helper helper, std::size_t size) {
  std::vector<char> buffer(size + 1, '#');
  int rc = helper(buffer.data(), size);
  EXPECT_EQ('#', buffer[size]) << "written past the buffer";
  // With size 0 the first byte is already the guard byte, so the size is tested before the
  // content. A one-byte buffer that received only a terminator gives an empty text, which stays
  // distinct from "#".
  std::string text = size > 0 && buffer[0] != '#' ? std::string(buffer.data()) : "#";
  return std::to_string(rc) + " " + text;
}

TEST_F(TimeHelpers, TextsOfNowAndTheirCuts) {
  // written_now does not set the clock itself; the time its rows expect comes from here.
  stand_clock_at(kMarch1st2015At8 + 3661, 42);
  struct Case {
    const char* what;
    text_helper helper;
    std::size_t size;
    std::string expected;
  };
  // Most helpers return the number of characters written after cutting: 11 bytes hold 10
  // characters and the terminator. The date and hour helper returns a status instead, so it gives
  // 0 even when its text is cut to "2015", and 1 when it refuses.
  const Case cases[] = {
      {"date and time of now", get_current_datetime_string, 20, "19 2015-03-01 09:01:01"},
      {"date of today", get_current_date_string, 11, "10 2015-03-01"},
      {"date of now", get_string_now_date, 11, "10 2015-03-01"},
      {"date and hour gives a status", get_current_hour_string, 14, "0 2015-03-01-09"},
      {"date and time cut to the buffer", get_current_datetime_string, 11, "10 2015-03-01"},
      {"microsecond text cut to the buffer", get_current_datetime_string_ex, 9, "8 20150301"},
      {"time of day cut to the buffer", get_current_time_string, 3, "2 09"},
      {"date and hour cut to the buffer", get_current_hour_string, 5, "0 2015"},
      {"a one-byte buffer holds the empty text", get_current_date_string, 1, "0 "},
      {"a buffer of 0 bytes is not written", get_current_datetime_string, 0, "0 #"},
      {"nor is one for the date and hour, which says so", get_current_hour_string, 0, "1 #"},
  };
  for (const Case& c : cases) EXPECT_EQ(written_now(c.helper, c.size), c.expected) << c.what;
  char out[11];
  // Eight hours before 08:00 is midnight on 1 March; one second earlier falls on 28 February.
  EXPECT_EQ(10, get_string_date_from_time_t(kMarch1st2015At8 - 8 * 3600 - 1, out, sizeof out));
  EXPECT_STREQ("2015-02-28", out) << "the local date of a given moment";
  EXPECT_EQ(1, get_current_hour_string(nullptr, 14));
  char countdown_out[4] = "###";
  // The helper is told of 3 bytes although the array has 4, so "01:02:05" is cut to two characters
  // and a terminator.
  format_second(3725, countdown_out, 3, 0);
  EXPECT_STREQ("01", countdown_out) << "a countdown cut to its buffer";
}

TEST_F(TimeHelpers, NextHourAndHourOfNow) {
  struct Case {
    const char* what;
    time_t now;
    time_t next_hour_in;
    int hour;
  };
  // The result must lie after now, so a moment exactly on the hour gives 3600 and not 0. From
  // 09:30:15 there are 29 minutes and 45 seconds left to 10:00.
  const Case cases[] = {
      {"one second before midnight", kMarch1st2015At8 + 16 * 3600 - 1, 1, 23},
      {"on the hour: a whole hour on", kMarch1st2015At8 + 16 * 3600, 3600, 0},
      {"within an hour", kMarch1st2015At8 + 3600 + 30 * 60 + 15, 29 * 60 + 45, 9},
  };
  for (const Case& c : cases) {
    stand_clock_at(c.now);
    EXPECT_EQ(get_next_hour() - c.now, c.next_hour_in) << c.what;
    EXPECT_EQ(get_hour(), c.hour) << c.what;
  }
}

// Plain arithmetic on values needs neither the pinned zone nor the clock, so this test goes
// without the fixture.
TEST(TimeValues, SumsAndDifferencesCarryAtAMillionMicroseconds) {
  struct Case {
    const char* what;
    timeval a, b;
    bool plus;
    timeval expected;
  };
  // The expected microsecond part stays between 0 and 999999 even when the total is negative: 1.0
  // - 2.5 is -1.5, written as -2 seconds plus 500000 microseconds.
  const Case cases[] = {
      {"sum within a second", {5, 200000}, {1, 300000}, true, {6, 500000}},
      {"sum across a second boundary", {5, 700000}, {1, 300000}, true, {7, 0}},
      {"sum carrying more than a second", {0, 999999}, {0, 999999}, true, {1, 999998}},
      {"sum with a negative microsecond part", {5, 100000}, {0, -300000}, true, {4, 800000}},
      {"sum with negative seconds", {1, 0}, {-3, 250000}, true, {-2, 250000}},
      {"difference within a second", {5, 500000}, {1, 200000}, false, {4, 300000}},
      {"difference across a second boundary", {5, 100000}, {1, 200000}, false, {3, 900000}},
      {"difference going negative", {1, 0}, {2, 500000}, false, {-2, 500000}},
      {"difference of a negative microsecond part", {1, 900000}, {0, -200000}, false, {2, 100000}},
      {"difference of equal values", {7, 123}, {7, 123}, false, {0, 0}},
  };
  for (const Case& c : cases) {
    // The helpers change their first argument in place, so the row's value is copied first.
    timeval a = c.a;
    if (c.plus) {
      plus_timevalue(a, c.b);
    } else {
      minus_timevalue(a, c.b);
    }
    EXPECT_EQ(a.tv_sec, c.expected.tv_sec) << c.what;
    EXPECT_EQ(a.tv_usec, c.expected.tv_usec) << c.what;
  }
}

TEST_F(TimeHelpers, ParsingFillsTheCalendarFields) {
  struct tm tm;
  // Filling the struct with a nonzero pattern exposes fields that the parser leaves unset.
  std::memset(&tm, 0x5A, sizeof(tm));
  ASSERT_EQ(get_struct_tm_from_datetime_string(&tm, "2015-03-01 08:09:10"), 0);
  // struct tm counts years from 1900 and months from 0, so March 2015 is year 115, month 2.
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
