/*
 * Formats into a 1024-byte stack buffer, cutting longer text to 1023 bytes, then logs it at debug
 * priority.
 */
#include "platform/engine/engine_log.h"

#include <cstdarg>
#include <cstdio>

#include "platform/android/system_log.h"

namespace engine {

void log(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  // The finished text goes through "%s" so that a percent sign in it is not formatted a second
  // time.
  system_log(LOG_PRIO_DEBUG, "engine", "%s", text);
}

}  // namespace engine
