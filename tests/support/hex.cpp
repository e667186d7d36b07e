/*
 * Turns hand-written hex text into bytes and bytes back into text, one nibble at a time; digit()
 * judges the characters for the parsing direction alone.
 */
#include "tests/support/hex.h"

#include <stdexcept>

namespace testing_support {

namespace {

int digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string from_hex(const std::string& text) {
  std::string out;
  int high = -1;
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\t' || c == '|') continue;
    const int d = digit(c);
    if (d < 0) throw std::invalid_argument("not a hex digit in: " + text);
    // high is -1 while no first digit waits, so a separator may even split a pair: "0 4" gives the
    // byte 4.
    if (high < 0) {
      high = d;
    } else {
      out += static_cast<char>(high * 16 + d);
      high = -1;
    }
  }
  if (high >= 0) throw std::invalid_argument("odd number of hex digits in: " + text);
  return out;
}

std::string to_hex(const void* data, std::size_t size) {
  static const char kDigits[] = "0123456789abcdef";
  // Unsigned, so a byte such as 0xff shifts to index 15 and not to a negative one.
  const unsigned char* p = static_cast<const unsigned char*>(data);
  std::string out;
  for (std::size_t i = 0; i < size; ++i) {
    if (i) out += ' ';
    out += kDigits[p[i] >> 4];
    out += kDigits[p[i] & 15];
  }
  return out;
}

}  // namespace testing_support
