#pragma once
// The font of one run of rich text: style bits, family, size and colour.
#include <string>

#include "platform/engine/color.h"

enum : unsigned {
  HTML_FONT_BOLD = 0x100,
  HTML_FONT_ITALIC = 0x10000,
};

struct html_font_info {
  unsigned style = 0;
  std::string family;
  float size = 0;
  engine::Color3B color;

  // Back to the label's defaults.
  void reset(const std::string& default_family, float default_size) {
    style = 0;
    family = default_family;
    size = default_size;
    color = engine::kWhite;
  }
};
