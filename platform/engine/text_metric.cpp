/*
 * Computes text layout by arithmetic on UTF-16 units. break_lines cuts the text into ranges using
 * the advance of each unit, and measure_text converts UTF-8, asks for lines without a width limit
 * and combines the widest line with the line count.
 */
#include "platform/engine/text_metric.h"

#include <cstring>

#include "engine_ext/utf16.h"

namespace engine {

float glyph_advance(unsigned short unit, float fontSize) { return unit < 0x80 ? fontSize / 2 : fontSize; }

std::vector<TextLine> break_lines(const unsigned short* text, std::size_t n, float fontSize, float width,
                                  bool breakWithoutSpaces) {
  constexpr std::size_t kNone = std::size_t(-1);
  std::vector<TextLine> lines;
  std::size_t begin = 0;
  for (;;) {
    // While next stays kNone this is the last line. A closing "\n" sets next to n, so one more,
    // empty line follows.
    std::size_t i = begin, end = n, next = kNone, blank = kNone;
    float used = 0;
    for (;; ++i) {
      if (i == n) break;
      if (text[i] == '\n') {
        end = i;
        next = i + 1;
        break;
      }
      const float w = glyph_advance(text[i], fontSize);
      // The test i > begin lets the first unit of a line through at any width, so each pass moves
      // forward.
      if (width > 0 && i > begin && used + w > width) {
        // The blank that overflows can itself be the break: at size 10 and width 15, "abc de"
        // gives "abc" and goes on at "d".
        if (text[i] == ' ') blank = i;
        if (blank != kNone) {
          end = blank;
          next = blank + 1;
          break;
        }
        if (breakWithoutSpaces) {
          end = next = i;
          break;
        }
      }
      if (text[i] == ' ') blank = i;
      used += w;
    }
    TextLine line{begin, end, 0};
    // Summed again because used may include units after the chosen blank.
    for (std::size_t k = begin; k < end; ++k) line.width += glyph_advance(text[k], fontSize);
    lines.push_back(line);
    if (next == kNone) break;
    begin = next;
  }
  return lines;
}

Size measure_text(const char* utf8, const char*, float fontSize) {
  if (!utf8 || !*utf8) return Size();
  // UTF-16 never needs more units than UTF-8 needs bytes; the extra one is for the terminator.
  const std::size_t capacity = std::strlen(utf8) + 1;
  std::vector<unsigned short> units(capacity);
  cc_utf8_to_utf16(utf8, units.data(), capacity);
  const std::size_t n = cc_utf16_length(units.data());
  const std::vector<TextLine> lines = break_lines(units.data(), n, fontSize, 0, false);
  float widest = 0;
  for (const TextLine& line : lines) widest = line.width > widest ? line.width : widest;
  return Size(widest, fontSize * float(lines.size()));
}

}  // namespace engine
