/*
 * Converts by repeated multiplication and division by 36, so "1Z" reads as 1 * 36 + 35 = 71 and 71
 * writes back as "1Z".
 */
#include "message_queue/base36.h"

#include <cstdint>

namespace {

// The digit's value, -1 for a character that is no digit.
int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return -1;
}

}  // namespace

int charactertoint(const char* text, unsigned* out) {
  if (!text || !out) return 1;
  uint64_t value = 0;
  for (const char* p = text; *p; ++p) {
    const int d = digit_value(*p);
    if (d < 0) continue;
    value = value * 36 + unsigned(d);
    // Tested after each digit, so the 64-bit value stays far from wrapping however long the text
    // is.
    if (value > UINT32_MAX) return 1;
  }
  *out = unsigned(value);
  return 0;
}

int inttocharacter(unsigned value, char* out, std::size_t size) {
  static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  if (!out || size == 0) return 1;
  char reversed[8];  // 36^7 > 2^32
  std::size_t n = 0;
  // Division yields the lowest digit first, Z then 1 for 71, hence the reversed copy below.
  for (; value; value /= 36) reversed[n++] = digits[value % 36];
  if (n + 1 > size) {
    out[0] = '\0';
    return 1;
  }
  for (std::size_t i = 0; i < n; ++i) out[i] = reversed[n - 1 - i];
  out[n] = '\0';
  return 0;
}
