#pragma once
// The calendar fields of a local moment as a plain record, and its
// conversions from a time_t, from now and from and to the date and time text
// "%04d-%02d-%02d %02d:%02d:%02d".
#include <cstddef>
#include <ctime>

struct datetime {
  int year = 0;  // four digits
  int month = 0;  // 1-12
  int day = 0;    // 1-31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int reserved = 0;  // always 0
};

// The local fields of t, or of now: 0, or 1 for a null out or a failed
// conversion (out unchanged).
int get_struct_datetime(time_t t, datetime* out);
int get_current_datetime_struct(datetime* out);
// The fields at their fixed places of a date and time text of at least 19
// characters (the separators are not checked). The text is only read. 0, or 1
// (out unchanged) for a null argument or a shorter text.
int get_struct_datetime_from_string(const char* text, datetime* out);
// The date and time text of the fields, cut to the buffer's size (see
// time_helpers.h): the length written, 0 for a null argument.
int get_string_from_struct_datetime(const datetime* in, char* out, std::size_t size);
