/*
 * Stores the text and its style, and derives the content size from them in relayout. Full
 * dimensions are taken as they are, a missing width means the text is measured, and a width alone
 * wraps the text and lets the height follow. Changing the text, font size or dimensions runs
 * relayout again; stroke and alignment are only stored, as they do not enter into the size.
 */
#include "platform/engine/label_ttf.h"

#include <cstring>
#include <vector>

#include "engine_ext/utf16.h"
#include "platform/engine/text_metric.h"

namespace engine {

LabelTTF* LabelTTF::create(const char* text, const char* fontName, float fontSize) {
  // The empty Size makes relayout measure the text instead of wrapping it.
  return create(text, fontName, fontSize, Size(), TextAlignment::kLeft, VerticalTextAlignment::kTop);
}

LabelTTF* LabelTTF::create(const char* text, const char* fontName, float fontSize, const Size& dimensions,
                           TextAlignment hAlignment, VerticalTextAlignment vAlignment) {
  auto* label = new LabelTTF();
  if (!label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
    // Not yet autoreleased at this point, so a label that failed to initialise has to be deleted
    // directly.
    delete label;
    return nullptr;
  }
  label->autorelease();
  return label;
}

bool LabelTTF::initWithString(const char* text, const char* fontName, float fontSize, const Size& dimensions,
                              TextAlignment hAlignment, VerticalTextAlignment vAlignment) {
  if (!Sprite::init()) return false;
  fontName_ = fontName ? fontName : "";
  fontSize_ = fontSize;
  dimensions_ = dimensions;
  hAlignment_ = hAlignment;
  vAlignment_ = vAlignment;
  // Comes last, because it runs relayout, which reads the font and dimensions stored above.
  setString(text);
  return true;
}

void LabelTTF::setString(const char* text) {
  text_ = text ? text : "";
  relayout();
}

void LabelTTF::setFontName(const char* name) { fontName_ = name ? name : ""; }

void LabelTTF::setFontSize(float size) {
  fontSize_ = size;
  relayout();
}

void LabelTTF::setDimensions(const Size& dimensions) {
  dimensions_ = dimensions;
  relayout();
}

void LabelTTF::enableStroke(const Color3B& color, float size) {
  strokeEnabled_ = true;
  strokeColor_ = color;
  strokeSize_ = size;
}

void LabelTTF::relayout() {
  if (dimensions_.width > 0 && dimensions_.height > 0) {
    setContentSize(dimensions_);
    return;
  }
  // A height given without a width has no effect: both sides come from the measured text.
  if (dimensions_.width <= 0) {
    setContentSize(measure_text(text_.c_str(), fontName_.c_str(), fontSize_));
    return;
  }
  // A fixed width: the height grows with the wrapped lines.
  std::vector<unsigned short> units(text_.size() + 1);
  // UTF-16 never takes more units than UTF-8 takes bytes, so the text's byte count plus one also
  // leaves room for the closing NUL.
  cc_utf8_to_utf16(text_.c_str(), units.data(), units.size());
  const std::size_t n = cc_utf16_length(units.data());
  // Lines may break inside words here. Empty text has no lines and so height 0; three lines at
  // font size 20 give 60.
  const std::size_t lines = n ? break_lines(units.data(), n, fontSize_, dimensions_.width, true).size() : 0;
  setContentSize(Size(dimensions_.width, fontSize_ * float(lines)));
}

}  // namespace engine
