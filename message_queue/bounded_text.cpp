/*
 * Formats with vsnprintf and turns the full length it reports into the length stored: 12
 * characters into 8 bytes give 7.
 */
#include "message_queue/bounded_text.h"

#include <cstdarg>
#include <cstdio>

int bounded_format(char* out, std::size_t size, const char* format, ...) {
  if (!out || size == 0) return 0;
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(out, size, format, args);
  va_end(args);
  if (n < 0) {
    out[0] = '\0';
    return 0;
  }
  return std::size_t(n) < size ? n : int(size - 1);
}
