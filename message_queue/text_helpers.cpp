/*
 * Edits NUL-terminated texts for callers: placeholder replacement, number reading, trimming,
 * search keys and splitting. Apart from replace_string, which builds its result in a scratch area,
 * the editing functions work in place and never lengthen the text. Character tests cover fixed
 * ASCII sets, independent of the locale.
 */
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
  // The search resumes behind each hit in the source text, so a replacement that contains find is
  // not replaced again. For "a%c%c" with "%c" to "10", used grows 1 + 2 = 3, then 5, giving
  // "a1010"; an out_size of 4 keeps "a10".
  while (const char* hit = std::strstr(rest, find)) {
    size_t before = size_t(hit - rest);
    // used never exceeds kScratchSize, so this subtraction cannot wrap.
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
  // Base 0 picks the base from the prefix: "010" gives 8, "0x10" gives 16. Reading stops at the
  // first unfit character, so "12ab" gives 12.
  long value = std::strtol(text, nullptr, 0);
  *out = int(uint32_t(value));
  return 0;
}

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}  // namespace

void TrimString(char* s) {
  if (!s) return;
  size_t begin = 0;
  while (is_blank(s[begin])) ++begin;
  // For "  ab ", begin is 2 and end drops from 5 to 4, so two bytes move. In an all-blank text
  // begin reaches the NUL, end equals it, and the result is empty.
  size_t end = begin + std::strlen(s + begin);
  while (end > begin && is_blank(s[end - 1])) --end;
  std::memmove(s, s + begin, end - begin);
  s[end - begin] = '\0';
}

int StringToLowerCase(char* s) {
  if (!s) return 0;
  size_t n = 0;
  for (; s[n]; ++n) s[n] = lower(s[n]);
  return int(n);
}

int StringTrimAndToLowerCase(char* s) {
  if (!s) return 0;
  // Read as unsigned, since bytes such as 0xE3 would be negative in a signed char and match no
  // test. Each step writes at most one byte and consumes at least one, so write cannot overtake
  // read.
  const auto* in = reinterpret_cast<const unsigned char*>(s);
  size_t read = 0, write = 0;
  // A byte after the end is never read: each test stops at the first byte
  // that differs, and the NUL differs from every byte looked for.
  while (in[read]) {
    const unsigned char b0 = in[read];
    if (is_blank(char(b0))) {
      ++read;
    } else if (b0 == 0xE3 && in[read + 1] == 0x80 && in[read + 2] == 0x80) {
      read += 3;
    } else if (b0 == 0xEF && in[read + 1] == 0xBC && in[read + 2] >= 0x81 && in[read + 2] <= 0xBF) {
      // Full-width A is EF BC A1: 0xA1 - 0x81 + 0x21 = 0x41, 'A', then lower-cased to 'a'.
      s[write++] = lower(char(in[read + 2] - 0x81 + 0x21));  // U+FF01..U+FF3F
      read += 3;
    } else if (b0 == 0xEF && in[read + 1] == 0xBD && in[read + 2] >= 0x80 && in[read + 2] <= 0x9E) {
      s[write++] = char(in[read + 2] - 0x80 + 0x60);  // U+FF40..U+FF5E
      read += 3;
    } else {
      s[write++] = lower(char(b0));
      ++read;
    }
  }
  s[write] = '\0';
  return int(read);
}

// Neighbouring delimiters give empty tokens: "a,,b" splits into "a", "" and "b". Null delimiters
// make the whole rest one token.
char* strseparate(char** s, const char* delimiters) {
  if (!s || !*s) return nullptr;
  char* token = *s;
  char* end = delimiters ? std::strpbrk(token, delimiters) : nullptr;
  if (end) {
    *end = '\0';
    *s = end + 1;
  } else {
    *s = nullptr;
  }
  return token;
}
