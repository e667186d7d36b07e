/*
 * Formats a printf-style message into a fixed buffer and writes it to standard error as one line,
 * such as "W/net: lost" for a warning tagged net.
 */
#include "platform/android/system_log.h"

#include <cstdarg>
#include <cstdio>

namespace {
char priority_letter(int priority) {
  switch (priority) {
    case LOG_PRIO_VERBOSE: return 'V';
    case LOG_PRIO_DEBUG: return 'D';
    case LOG_PRIO_INFO: return 'I';
    case LOG_PRIO_WARN: return 'W';
    case LOG_PRIO_ERROR: return 'E';
    case LOG_PRIO_FATAL: return 'F';
    default: return '?';
  }
}
}  // namespace

void system_log(int priority, const char* tag, const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  // vsnprintf ends the text with a null in any case, so a message over 1023 bytes is cut.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::fprintf(stderr, "%c/%s: %s\n", priority_letter(priority), tag ? tag : "", text);
}
