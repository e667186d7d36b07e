#pragma once
// The engine's fixed text metric. No font file is read, so every layout is
// reproducible: a UTF-16 unit below U+0080 is half the font size wide, every
// other unit the full font size; a line is the font size tall; lines end at
// "\n". Bitmap fonts are measured as a font of kBitmapFontSize points, whatever
// the font file named. The font name changes nothing.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/geometry.h"

namespace engine {

inline constexpr float kBitmapFontSize = 32;

// The width of one UTF-16 unit.
float glyph_advance(unsigned short unit, float fontSize);

// The size of the text as one image (the text-to-image facility): the widest
// line by the number of lines. An empty text has no size.
Size measure_text(const char* utf8, const char* fontName, float fontSize);

}  // namespace engine

namespace engine {

// One laid-out line: the units [begin, end) of the text and their width.
struct TextLine {
  std::size_t begin;
  std::size_t end;
  float width;
};

// The text's lines: each "\n" ends one; with a width above 0 a line also ends
// before the word that would pass the width (the blank at the break belongs to
// no line). A word wider than the whole width stays whole unless
// breakWithoutSpaces, which breaks any line before the unit that passes the width.
std::vector<TextLine> break_lines(const unsigned short* text, std::size_t n, float fontSize, float width,
                                  bool breakWithoutSpaces);

}  // namespace engine
