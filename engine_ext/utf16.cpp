/*
 * Decodes UTF-8 into 16-bit units in a buffer the caller owns, and measures such texts. The lead
 * byte fixes how many bytes a sequence takes, and decoding stops at the NUL or when only the
 * terminator's place is left.
 */
#include "engine_ext/utf16.h"

namespace {

// The length of the sequence that the lead byte announces; 0 for a byte that
// cannot lead one.
int sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xC0) return 0;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF8) return 4;
  if (lead < 0xFC) return 5;
  if (lead < 0xFE) return 6;
  return 0;
}

constexpr unsigned short kBad = 0xFFFF;

}  // namespace

unsigned short* cc_utf8_to_utf16(const char* text, unsigned short* buffer, std::size_t capacity) {
  if (capacity == 0) return buffer;
  std::size_t out = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(text ? text : "");
  while (*p && out + 1 < capacity) {
    const int n = sequence_length(*p);
    if (n == 0) {
      buffer[out++] = kBad;
      ++p;
      continue;
    }
    // For longer sequences the mask keeps the lead's payload bits. With n of 3 it is 0x0F, so 0xE2
    // 0x82 0xAC starts as 2, becomes 0x82 and ends as 0x20AC.
    unsigned long code = n == 1 ? *p : (*p & (0x7Fu >> n));
    bool good = true;
    int i = 1;
    for (; i < n; ++i) {
      if (p[i] == 0) break;  // cut short: the text ends here
      if ((p[i] & 0xC0) != 0x80) good = false;
      code = (code << 6) | (p[i] & 0x3Fu);
    }
    if (i < n) {
      buffer[out++] = kBad;
      p += i;
      break;
    }
    buffer[out++] = good ? static_cast<unsigned short>(code & 0xFFFF) : kBad;
    p += n;
  }
  buffer[out] = 0;
  return buffer;
}

std::size_t cc_utf16_length(const unsigned short* text) {
  std::size_t n = 0;
  if (text) {
    while (text[n]) ++n;
  }
  return n;
}
