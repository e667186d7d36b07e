#include "message_queue/text_helpers.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
constexpr size_t kScratchSize = 65280;
}

int replace_string(char* out, int out_size, const char* text, const char* find, const char* replacement) {
  if (!out || out_size < 1 || !text || !find || !replacement || find[0] == '\0') return 1;
  // One scratch area per thread: no allocation, and out may alias text.
  thread_local char scratch[kScratchSize];
  const size_t find_len = std::strlen(find);
  const size_t repl_len = std::strlen(replacement);
  size_t used = 0;
  const char* rest = text;
  while (const char* hit = std::strstr(rest, find)) {
    size_t before = size_t(hit - rest);
    if (before + repl_len > kScratchSize - used) return 1;
    std::memcpy(scratch + used, rest, before);
    std::memcpy(scratch + used + before, replacement, repl_len);
    used += before + repl_len;
    rest = hit + find_len;
  }
  size_t tail = std::strlen(rest) + 1;
  if (tail > kScratchSize - used) return 1;
  std::memcpy(scratch + used, rest, tail);
  size_t result_len = used + tail - 1;
  size_t keep = result_len < size_t(out_size - 1) ? result_len : size_t(out_size - 1);
  std::memcpy(out, scratch, keep);
  out[keep] = '\0';
  return 0;
}

int toint(const char* text, int* out) {
  if (!text || !out) return 1;
  long value = std::strtol(text, nullptr, 0);
  *out = int(uint32_t(value));
  return 0;
}
