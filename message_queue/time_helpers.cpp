#include "message_queue/time_helpers.h"

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<time_source_fn> g_time_source{nullptr};

bool local_fields(time_t t, struct tm* out) { return localtime_r(&t, out) != nullptr; }

// atoi of text[begin, end): the field ends at its place, not at the next separator.
int field(const char* text, int begin, int end) {
  char digits[8] = {};
  std::memcpy(digits, text + begin, size_t(end - begin));
  return std::atoi(digits);
}

}  // namespace

void set_time_source(time_source_fn source) { g_time_source.store(source); }

timeval get_current_timeval() {
  if (time_source_fn source = g_time_source.load()) return source();
  timeval now{};
  gettimeofday(&now, nullptr);
  return now;
}

time_t get_current_seconds() {
  if (time_source_fn source = g_time_source.load(std::memory_order_relaxed)) return source().tv_sec;
  return ::time(nullptr);
}

int format_datetime_ex(const timeval& when, char* out) {
  struct tm tm {};
  if (!local_fields(when.tv_sec, &tm)) {
    out[0] = '\0';
    return 0;
  }
  int n = std::snprintf(out, 25, "%04d%02d%02d %02d:%02d:%02d.%06ld", tm.tm_year + 1900, tm.tm_mon + 1,
                        tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, long(when.tv_usec));
  return n < 25 ? n : 24;
}

int get_current_datetime_string_ex(char* out) { return format_datetime_ex(get_current_timeval(), out); }

int get_string_datetime(time_t t, char* out) {
  struct tm tm {};
  if (!out || !local_fields(t, &tm)) return 0;
  int n = std::snprintf(out, 20, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                        tm.tm_hour, tm.tm_min, tm.tm_sec);
  return n < 20 ? n : 19;
}

int get_current_time_string(char* out) {
  struct tm tm {};
  if (!out || !local_fields(get_current_timeval().tv_sec, &tm)) return 0;
  return std::snprintf(out, 9, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
}

int get_struct_tm_from_datetime_string(struct tm* out, const char* text) {
  if (!out || !text || strnlen(text, 31) < 19) return 1;
  std::memset(out, 0, sizeof(*out));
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
  if (t == time_t(-1) || t < INT_MIN || t > INT_MAX) return 1;
  *out = int(t);
  return 0;
}

time_t get_next_day() {
  time_t now = get_current_timeval().tv_sec;
  struct tm tm {};
  if (!local_fields(now, &tm)) return 0;
  return now - (tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec) + 86400;
}

int format_second(int seconds, char* out, int short_form) {
  if (short_form) {
    std::snprintf(out, 16, "%02d:%02d", seconds / 60, seconds % 60);
  } else {
    std::snprintf(out, 16, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
  }
  return 0;
}
