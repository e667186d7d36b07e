#pragma once
// The rich-text markup into runs: "font" (attributes "font-family" or
// "family", "color" as "#RRGGBB", "size"), "a" (its "href" is the runs' link),
// "b", "i" and "p" (ends the line). Other tags are walked through; a newline
// in the text also ends the line.
#include <string>
#include <vector>

#include "engine_ext/html_layout.h"

inline constexpr const char* kHtmlDefaultFamily = "Arial";

// Runs in document order; the outermost font is the default family at the size.
std::vector<html_element> parse_html_markup(const std::string& markup, float default_size);
