#pragma once
// Local date and time texts, day boundaries and countdown texts. Everything is
// local time through the C library's reentrant calls. "Now" comes from one
// replaceable clock, so that a test can stand the clock still.
#include <sys/time.h>

#include <cstddef>
#include <ctime>

// A clock that returns the current wall time as seconds and microseconds.
using time_source_fn = timeval (*)();
// Installs the clock every helper and every logger reads; null restores the
// system clock (gettimeofday).
void set_time_source(time_source_fn source);
timeval get_current_timeval();
// Whole seconds of the same clock; cheap enough for every ring record.
time_t get_current_seconds();

// Every helper that writes a text takes the size of the caller's buffer: the
// text is cut to size - 1 bytes and ended with a NUL, and the result is the
// length written; a null out or a size of 0 writes nothing and gives 0.

// "%04d%02d%02d %02d:%02d:%02d.%06ld" of the local time now (24 characters).
// The length, 0 when the local time cannot be computed (out is then the empty
// text).
int get_current_datetime_string_ex(char* out, std::size_t size);
// The same text for a given moment (the log line head uses it).
int format_datetime_ex(const timeval& when, char* out, std::size_t size);

// "%04d-%02d-%02d %02d:%02d:%02d" of t (19 characters). The length, 0 when t
// cannot be converted.
int get_string_datetime(time_t t, char* out, std::size_t size);
// The same text of now.
int get_current_datetime_string(char* out, std::size_t size);
// "%02d:%02d:%02d" of the local time now. The length, 0 when the conversion fails.
int get_current_time_string(char* out, std::size_t size);
// "%04d-%02d-%02d" of t, or of today. The length, 0 when the conversion fails.
int get_string_date_from_time_t(time_t t, char* out, std::size_t size);
int get_string_now_date(char* out, std::size_t size);
int get_current_date_string(char* out, std::size_t size);
// "%04d-%02d-%02d-%02d" (the date and the hour) of now: 0, or 1 for a null or
// empty out or a failed conversion.
int get_current_hour_string(char* out, std::size_t size);

// Reads the year, month, day, hour, minute and second at their fixed places in
// a date and time text of at least 19 characters (the separators are not
// checked) into out, zeroed first, with daylight saving 0. 0, or 1 for a null
// argument or a text shorter than 19 characters.
int get_struct_tm_from_datetime_string(struct tm* out, const char* text);
// The local time_t of a date and time text. 0, or 1 (out unchanged) for a null
// argument, a short text, or a time that mktime rejects or that an int cannot
// hold.
int get_time_t_from_datetime_string(int* out, const char* text);

// The time_t of the next local midnight; 0 when the local time fails.
time_t get_next_day();
// The time_t of the start of the next local hour; 0 when the local time fails.
time_t get_next_hour();
// The local hour now (0-23); -1 when the local time fails.
int get_hour();

// A countdown text: short form "%02d:%02d" (total minutes, seconds), else
// "%02d:%02d:%02d" (hours, minutes, seconds). Returns 0.
int format_second(int seconds, char* out, std::size_t size, int short_form);

// a := a + b and a := a - b on {seconds, microseconds}: the microseconds carry
// into (or borrow from) the seconds, so that a ends with microseconds in
// 0..999999 whatever the signs and sizes of the parts.
void plus_timevalue(timeval& a, const timeval& b);
void minus_timevalue(timeval& a, const timeval& b);
