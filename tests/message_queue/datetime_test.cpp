/*
 * Checks the conversions between a moment in seconds, a record of date fields and a 19-character
 * text. The fixture pins the time zone, which makes local times predictable: moment 0 reads
 * 1970-01-01 08:00:00. Fixed examples come first, then round trips through the forms, and last the
 * writer's behaviour in a buffer that is too short.
 */
#include "message_queue/datetime.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tests/message_queue/time_zone_fixture.h"

namespace {

using testing_support::kMarch1st2015At8;

class DateTimeRecord : public testing_support::PinnedTimeZone {};

// The reserved field is printed too, so a conversion that forgets to set it to 0 fails the
// comparison.
std::string fields(const datetime& d) {
  char out[64];
  std::snprintf(out, sizeof out, "%d %d %d %d %d %d %d", d.year, d.month, d.day, d.hour, d.minute, d.second,
                d.reserved);
  return out;
}

TEST_F(DateTimeRecord, FromMomentsAndTexts) {
  struct Case {
    const char* what;
    int (*convert)(datetime*);
    std::string expected;  // the fields, or "1 unchanged"
  };
  // The first moment adds 3661 s, which is 1 h 1 min 1 s, to 08:00:00. The second goes back 59
  // days to January 1st, 8 hours to midnight and one second more into 2014. Texts are read by
  // position: other separators and a tail are accepted, but fewer than 19 characters are refused.
  const Case cases[] = {
      {"a fixed moment in local time",
       [](datetime* d) { return get_struct_datetime(kMarch1st2015At8 + 3661, d); }, "2015 3 1 9 1 1 0"},
      {"the last second of a year",
       [](datetime* d) { return get_struct_datetime(kMarch1st2015At8 - 59 * 86400 - 8 * 3600 - 1, d); },
       "2014 12 31 23 59 59 0"},
      {"now",
       [](datetime* d) {
         // Sets the clock that the conversion reads; 16 hours less a second after 08:00 is the
         // last second of the day.
         stand_clock_at(kMarch1st2015At8 + 16 * 3600 - 1);
         return get_current_datetime_struct(d);
       },
       "2015 3 1 23 59 59 0"},
      {"a text", [](datetime* d) { return get_struct_datetime_from_string("2015-03-01 08:09:10", d); },
       "2015 3 1 8 9 10 0"},
      {"a text with other separators and a tail",
       [](datetime* d) { return get_struct_datetime_from_string("1999/12/31T23.59.58 UTC", d); },
       "1999 12 31 23 59 58 0"},
      {"an 18-character text", [](datetime* d) { return get_struct_datetime_from_string("2015-03-01 08:09:1", d); },
       "1 unchanged"},
      {"a null text", [](datetime* d) { return get_struct_datetime_from_string(nullptr, d); }, "1 unchanged"},
  };
  for (const Case& c : cases) {
    datetime d;
    // No case yields the year -1, so finding it afterwards shows that a refused conversion left
    // the record alone.
    d.year = -1;
    const int rc = c.convert(&d);
    EXPECT_EQ(rc == 0 ? fields(d) : std::to_string(rc) + (d.year == -1 ? " unchanged" : " changed"), c.expected)
        << c.what;
  }
  EXPECT_EQ(1, get_struct_datetime(0, nullptr));
  EXPECT_EQ(1, get_current_datetime_struct(nullptr));
  EXPECT_EQ(1, get_struct_datetime_from_string("2015-03-01 08:09:10", nullptr));
}

TEST_F(DateTimeRecord, TextRoundTrips) {
  const char* texts[] = {"2015-03-01 08:09:10", "1970-01-01 08:00:00", "2038-01-19 11:14:07", "2000-02-29 00:00:00"};
  for (const char* text : texts) {
    const std::string kept = text;
    datetime d;
    ASSERT_EQ(0, get_struct_datetime_from_string(text, &d)) << text;
    EXPECT_EQ(kept, text) << "the text is only read";
    // 19 characters and the NUL; the returned length leaves out the NUL.
    char out[20];
    EXPECT_EQ(19, get_string_from_struct_datetime(&d, out, sizeof out));
    EXPECT_EQ(kept, out);
  }
  // From a moment to the record, its text and back to the same moment.
  for (time_t t : {time_t(0), kMarch1st2015At8, kMarch1st2015At8 + 86399, time_t(2147483647)}) {
    datetime d;
    ASSERT_EQ(0, get_struct_datetime(t, &d));
    char out[20];
    get_string_from_struct_datetime(&d, out, sizeof out);
    // The seconds come back in an int, so 2147483647 is the last moment this way back can carry.
    int back = 0;
    ASSERT_EQ(0, get_time_t_from_datetime_string(&back, out)) << out;
    EXPECT_EQ(t, back) << out;
  }
}

TEST_F(DateTimeRecord, TextIsCutToTheBuffer) {
  datetime d;
  ASSERT_EQ(0, get_struct_datetime(kMarch1st2015At8, &d));
  char out[12];
  std::memset(out, '#', sizeof out);
  // The size counts the NUL, so 11 bytes keep 10 characters. The result is the length kept, not
  // the length the whole text would have had.
  EXPECT_EQ(10, get_string_from_struct_datetime(&d, out, 11));
  EXPECT_STREQ("2015-03-01", out);
  // The twelfth byte lies outside the size passed in and must keep its fill.
  EXPECT_EQ('#', out[11]);
  d.year = 123456;  // five digits and more widen the text, not the write
  EXPECT_EQ(10, get_string_from_struct_datetime(&d, out, 11));
  EXPECT_STREQ("123456-03-", out);
  EXPECT_EQ(0, get_string_from_struct_datetime(nullptr, out, sizeof out));
  EXPECT_EQ(0, get_string_from_struct_datetime(&d, nullptr, 20));
}

}  // namespace
