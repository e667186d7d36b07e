/*
 * Fills the plain calendar record from a time or a text, and formats it back to text, working in
 * local time through the C library's struct tm.
 */
#include "message_queue/datetime.h"

#include "message_queue/bounded_text.h"
#include "message_queue/time_helpers.h"

namespace {

// struct tm counts years from 1900 and months from 0: tm_year 124 and tm_mon 0 become 2024 and 1.
// The reserved field keeps its 0.
datetime from_tm(const struct tm& tm) {
  datetime d;
  d.year = tm.tm_year + 1900;
  d.month = tm.tm_mon + 1;
  d.day = tm.tm_mday;
  d.hour = tm.tm_hour;
  d.minute = tm.tm_min;
  d.second = tm.tm_sec;
  return d;
}

}  // namespace

int get_struct_datetime(time_t t, datetime* out) {
  struct tm tm {};
  if (!out || !localtime_r(&t, &tm)) return 1;
  *out = from_tm(tm);
  return 0;
}

int get_current_datetime_struct(datetime* out) { return get_struct_datetime(get_current_timeval().tv_sec, out); }

int get_struct_datetime_from_string(const char* text, datetime* out) {
  struct tm tm {};
  // Parsing goes into a local tm, so a bad text leaves the caller's record as it was.
  if (!out || get_struct_tm_from_datetime_string(&tm, text) != 0) return 1;
  *out = from_tm(tm);
  return 0;
}

int get_string_from_struct_datetime(const datetime* in, char* out, std::size_t size) {
  if (!in) return 0;
  return bounded_format(out, size, "%04d-%02d-%02d %02d:%02d:%02d", in->year, in->month, in->day, in->hour,
                        in->minute, in->second);
}
