/*
 * Converts between moments, local calendar fields and fixed-layout texts. Whatever needs the
 * present moment reads the installed clock or, without one, the system's, then usually breaks the
 * seconds down through local_fields and prints them with bounded_format. The parsing direction
 * cuts fields at fixed positions and lets mktime build the moment. The clock pointer is the one
 * piece of shared state; everything else works on the caller's buffers and locals.
 */
#include "message_queue/time_helpers.h"

#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "message_queue/bounded_text.h"
#include "message_queue/datetime.h"

namespace {

// Atomic because one thread may install a clock while others are reading the time.
std::atomic<time_source_fn> g_time_source{nullptr};

bool local_fields(time_t t, struct tm* out) { return localtime_r(&t, out) != nullptr; }

// atoi of text[begin, end): the field ends at its place, not at the next separator.
int field(const char* text, int begin, int end) {
  // Eight zeroed bytes leave atoi its terminator only while a field has at most 7 characters; the
  // callers here pass 2 or 4.
  char digits[8] = {};
  std::memcpy(digits, text + begin, size_t(end - begin));
  return std::atoi(digits);
}

}  // namespace

void set_time_source(time_source_fn source) { g_time_source.store(source); }

timeval get_current_timeval() {
  // The pointer is loaded once into a local, so a reset to null between the test and the call
  // cannot lead to a call through null.
  if (time_source_fn source = g_time_source.load()) return source();
  timeval now{};
  gettimeofday(&now, nullptr);
  return now;
}

time_t get_current_seconds() {
  if (time_source_fn source = g_time_source.load(std::memory_order_relaxed)) return source().tv_sec;
  return ::time(nullptr);
}

int format_datetime_ex(const timeval& when, char* out, std::size_t size) {
  struct tm tm {};
  // A failed conversion still leaves a valid empty text in out, while get_current_time_string and
  // get_string_date_from_time_t return 0 without touching it.
  if (!local_fields(when.tv_sec, &tm)) return bounded_format(out, size, "%s", "");
  return bounded_format(out, size, "%04d%02d%02d %02d:%02d:%02d.%06ld", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                        tm.tm_hour, tm.tm_min, tm.tm_sec, long(when.tv_usec));
}

int get_current_datetime_string_ex(char* out, std::size_t size) {
  return format_datetime_ex(get_current_timeval(), out, size);
}

int get_string_datetime(time_t t, char* out, std::size_t size) {
  datetime fields;
  if (get_struct_datetime(t, &fields) != 0) return 0;
  return get_string_from_struct_datetime(&fields, out, size);
}

int get_current_datetime_string(char* out, std::size_t size) {
  return get_string_datetime(get_current_timeval().tv_sec, out, size);
}

int get_current_time_string(char* out, std::size_t size) {
  struct tm tm {};
  if (!local_fields(get_current_timeval().tv_sec, &tm)) return 0;
  return bounded_format(out, size, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
}

int get_string_date_from_time_t(time_t t, char* out, std::size_t size) {
  struct tm tm {};
  if (!local_fields(t, &tm)) return 0;
  return bounded_format(out, size, "%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

int get_string_now_date(char* out, std::size_t size) {
  return get_string_date_from_time_t(get_current_timeval().tv_sec, out, size);
}

int get_current_date_string(char* out, std::size_t size) { return get_string_now_date(out, size); }

int get_current_hour_string(char* out, std::size_t size) {
  struct tm tm {};
  if (!out || size == 0 || !local_fields(get_current_timeval().tv_sec, &tm)) return 1;
  bounded_format(out, size, "%04d-%02d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour);
  return 0;
}

int get_struct_tm_from_datetime_string(struct tm* out, const char* text) {
  // The last field ends at index 19, so 19 characters keep every read below inside the text.
  // strnlen stops after 31 bytes even when no NUL comes.
  if (!out || !text || strnlen(text, 31) < 19) return 1;
  std::memset(out, 0, sizeof(*out));
  // struct tm counts years from 1900 and months from 0: "2024-03-05 06:07:08" gives tm_year 124,
  // tm_mon 2 and tm_mday 5.
  out->tm_year = field(text, 0, 4) - 1900;
  out->tm_mon = field(text, 5, 7) - 1;
  out->tm_mday = field(text, 8, 10);
  out->tm_hour = field(text, 11, 13);
  out->tm_min = field(text, 14, 16);
  out->tm_sec = field(text, 17, 19);
  out->tm_isdst = 0;
  return 0;
}

int get_time_t_from_datetime_string(int* out, const char* text) {
  struct tm tm {};
  if (!out || get_struct_tm_from_datetime_string(&tm, text) != 0) return 1;
  time_t t = mktime(&tm);
  // mktime reports failure as -1, so the real moment one second before the epoch is refused as
  // well. The range test has to come before the narrowing to int.
  if (t == time_t(-1) || t < INT_MIN || t > INT_MAX) return 1;
  *out = int(t);
  return 0;
}

time_t get_next_day() {
  time_t now = get_current_timeval().tv_sec;
  struct tm tm {};
  if (!local_fields(now, &tm)) return 0;
  // At 15:30:10 this takes 55810 seconds off now and adds 86400, a result 30590 seconds ahead; at
  // exactly 00:00:00 it is a full 86400 ahead, not now itself.
  return now - (tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec) + 86400;
}

time_t get_next_hour() {
  time_t now = get_current_timeval().tv_sec;
  struct tm tm {};
  if (!local_fields(now, &tm)) return 0;
  // At 15:30:10 this takes off 1810 seconds and lands 1790 ahead; on the exact hour the result is
  // 3600 ahead.
  return now - (tm.tm_min * 60 + tm.tm_sec) + 3600;
}

int get_hour() {
  struct tm tm {};
  return local_fields(get_current_timeval().tv_sec, &tm) ? tm.tm_hour : -1;
}

// 3725 seconds give "62:05" in the short form, where minutes run past 59, and "01:02:05" in the
// long one.
int format_second(int seconds, char* out, std::size_t size, int short_form) {
  if (short_form) {
    bounded_format(out, size, "%02d:%02d", seconds / 60, seconds % 60);
  } else {
    bounded_format(out, size, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
  }
  return 0;
}

namespace {

// Seconds and microseconds as one count, back into a timeval whose
// microseconds lie in 0..999999 (floor division, also for negative totals).
timeval normalised(long long seconds, long long microseconds) {
  // Division in C++ truncates toward zero, so -1 microsecond first gives carry 0 and rest -1; the
  // correction below turns that into carry -1 and rest 999999.
  long long carry = microseconds / 1000000;
  long long rest = microseconds % 1000000;
  if (rest < 0) {
    rest += 1000000;
    --carry;
  }
  timeval out{};
  out.tv_sec = time_t(seconds + carry);
  out.tv_usec = suseconds_t(rest);
  return out;
}

}  // namespace

void plus_timevalue(timeval& a, const timeval& b) {
  a = normalised((long long)a.tv_sec + b.tv_sec, (long long)a.tv_usec + b.tv_usec);
}

void minus_timevalue(timeval& a, const timeval& b) {
  // {5, 200000} minus {3, 700000} reaches normalised as 2 and -500000 and comes back as {1,
  // 500000}.
  a = normalised((long long)a.tv_sec - b.tv_sec, (long long)a.tv_usec - b.tv_usec);
}
