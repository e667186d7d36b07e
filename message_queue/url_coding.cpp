/*
 * Translates between raw bytes and their form-encoded text in one pass, writing straight into the
 * caller's buffer. Both directions stop early when the buffer is full and keep its last byte for
 * the NUL.
 */
#include "message_queue/url_coding.h"

#include <cstring>

namespace {

bool kept_as_is(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_';
}

// The value of a hexadecimal digit, -1 for any other byte.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// With length 0 the text has to end with a NUL, since strlen then finds its end.
std::size_t length_of(const char* text, std::size_t length) { return length ? length : std::strlen(text); }

}  // namespace

char* urlencode(const char* text, std::size_t length, char* out, std::size_t out_size) {
  static const char digits[] = "0123456789ABCDEF";
  if (!out || out_size == 0) return out;
  std::size_t used = 0;
  const std::size_t n = text ? length_of(text, length) : 0;
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The output size of this byte is settled before anything is written, so a three-character
    // code is never split at the cut.
    const std::size_t code = c == ' ' || kept_as_is(c) ? 1 : 3;
    if (used + code > out_size - 1) break;
    if (c == ' ') {
      out[used] = '+';
    } else if (code == 1) {
      out[used] = char(c);
    } else {
      out[used] = '%';
      // The high half comes first: "/" is 0x2F and becomes "%2F".
      out[used + 1] = digits[c >> 4];
      out[used + 2] = digits[c & 15];
    }
    used += code;
  }
  out[used] = '\0';
  return out;
}

std::size_t urldecode(const char* text, std::size_t length, char* out, std::size_t out_size) {
  if (!text || !out || out_size == 0) return 0;
  const std::size_t n = length_of(text, length);
  std::size_t used = 0;
  for (std::size_t i = 0; i < n && used < out_size - 1; ++i) {
    const char c = text[i];
    // Both digits must lie inside the n bytes; a text ending in "%4" keeps those two characters as
    // they are.
    const bool escape = c == '%' && i + 2 < n;
    const int high = escape ? hex_value(text[i + 1]) : -1;
    const int low = escape ? hex_value(text[i + 2]) : -1;
    if (c == '+') {
      out[used++] = ' ';
    } else if (high >= 0 && low >= 0) {
      out[used++] = char(high * 16 + low);
      // Skips the two digits; the loop's own step passes the "%".
      i += 2;
    } else {
      out[used++] = c;
    }
  }
  out[used] = '\0';
  return used;
}
