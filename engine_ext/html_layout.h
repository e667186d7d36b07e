#pragma once
// Rich-text runs and their layout in lines of a fixed width.
#include <string>
#include <vector>

#include "engine_ext/html_font_info.h"
#include "platform/engine/geometry.h"

// One run of text in one font, or (line_break) the end of a line. After
// layout, rect is the run's rectangle with the origin at the top left of the
// text and y growing downwards.
struct html_element {
  std::string text;
  html_font_info font;
  std::string link;
  bool line_break = false;
  engine::Rect rect;
};

// The width a run takes: its image's width plus 2 points.
engine::Size measure_html_run(const std::string& text, const html_font_info& font);

// Places the runs left to right in lines of the width; a run that does not fit
// is split at a UTF-8 character boundary, the rest starting the next line, and
// a character wider than the whole line stands alone on its line. A width of 0
// or less never wraps. Runs of a line share its bottom; a line is as tall as
// its tallest run. Returns the placed runs (line breaks are dropped) and sets
// the size used.
std::vector<html_element> layout_html(const std::vector<html_element>& runs, float width, engine::Size* used);

// The byte offsets at which the characters of the UTF-8 text start (a byte
// that starts no well-formed sequence is a character of its own).
std::vector<std::size_t> utf8_char_starts(const std::string& text);
