#pragma once
// Local date and time texts, day boundaries and countdown texts. Everything is
// local time through the C library's reentrant calls. "Now" comes from one
// replaceable clock, so that a test can stand the clock still.
#include <sys/time.h>

#include <ctime>

// A clock that returns the current wall time as seconds and microseconds.
using time_source_fn = timeval (*)();
// Installs the clock every helper and every logger reads; null restores the
// system clock (gettimeofday).
void set_time_source(time_source_fn source);
timeval get_current_timeval();
// Whole seconds of the same clock; cheap enough for every ring record.
time_t get_current_seconds();

// "%04d%02d%02d %02d:%02d:%02d.%06ld" of the local time now (24 characters;
// out holds at least 25 bytes). Returns the length, 0 when the local time
// cannot be computed (out is then the empty text).
int get_current_datetime_string_ex(char* out);
// The same text for a given moment (the log line head uses it).
int format_datetime_ex(const timeval& when, char* out);

// "%04d-%02d-%02d %02d:%02d:%02d" of t (19 characters; out holds at least 20
// bytes). The length, 0 when out is null or t cannot be converted.
int get_string_datetime(time_t t, char* out);
// "%02d:%02d:%02d" of the local time now (out holds at least 9 bytes). The
// length, 0 when out is null or the conversion fails.
int get_current_time_string(char* out);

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

// A countdown text: short form "%02d:%02d" (total minutes, seconds), else
// "%02d:%02d:%02d" (hours, minutes, seconds). out holds at least 16 bytes,
// which every int fits. Returns 0.
int format_second(int seconds, char* out, int short_form);
