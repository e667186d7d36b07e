/*
 * Lays UTF-16 text out as rows of letter sprites. The setters for width, alignment and line
 * breaking store their value and lay out the whole text again, while colour and opacity go
 * straight to the sprites. letters_ is a pool that only grows: each layout hides all of it, then
 * takes sprites from the front in text order and creates more when they run out.
 */
#include "platform/engine/label_bmfont.h"

#include "engine_ext/utf16.h"
#include "platform/engine/sprite.h"
#include "platform/engine/text_metric.h"

namespace engine {

LabelBMFont* LabelBMFont::create(const char* text, const char* fntFile, float width, TextAlignment alignment) {
  auto* label = new LabelBMFont();
  if (!label->initWithString(text, fntFile, width, alignment)) {
    delete label;
    return nullptr;
  }
  label->autorelease();
  return label;
}

LabelBMFont::~LabelBMFont() {
  // Only the two buffers are freed here; the letters are children of the node.
  delete[] current_;
  delete[] initialBuffer_;
}

bool LabelBMFont::initWithString(const char* text, const char* fntFile, float width, TextAlignment alignment) {
  fntFile_ = fntFile ? fntFile : "";
  width_ = width;
  alignment_ = alignment;
  setAnchorPoint(Point(0.5f, 0.5f));
  // Comes last, because laying out the text reads the width and alignment stored above.
  setString(text, true);
  return true;
}

void LabelBMFont::setWidth(float width) {
  width_ = width;
  updateLabel();
}

void LabelBMFont::setAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  updateLabel();
}

void LabelBMFont::setLineBreakWithoutSpace(bool on) {
  breakWithoutSpace_ = on;
  updateLabel();
}

void LabelBMFont::setColor(const Color3B& color) {
  color_ = color;
  // Hidden letters are coloured too; a letter created later gets color_ in createFontChars.
  for (Sprite* letter : letters_) letter->setColor(color);
}

void LabelBMFont::setOpacity(unsigned char opacity) {
  opacity_ = opacity;
  for (Sprite* letter : letters_) letter->setOpacity(opacity);
}

void LabelBMFont::updateLabel() { createFontChars(true); }

void LabelBMFont::createFontChars(bool layout) {
  for (Sprite* letter : letters_) letter->setVisible(false);
  const std::size_t n = cc_utf16_length(current_);
  // Without layout the width is 0, which turns wrapping off, and rows start at the left whatever
  // the alignment.
  const float width = layout ? width_ : 0;
  const bool anywhere = layout && breakWithoutSpace_;
  const std::vector<TextLine> lines = n ? break_lines(current_, n, kBitmapFontSize, width, anywhere)
                                        : std::vector<TextLine>();
  float widest = 0;
  for (const TextLine& line : lines) widest = line.width > widest ? line.width : widest;
  // The box grows past the wanted width when a line does not fit, so the alignment offsets below
  // never become negative.
  const float boxWidth = width > widest ? width : widest;
  const float height = kBitmapFontSize * float(lines.size());
  std::size_t used = 0;
  for (std::size_t row = 0; row < lines.size(); ++row) {
    const TextLine& line = lines[row];
    float x = 0;
    // In a box 100 wide, a line of 60 starts at 20 when centred and at 40 when right-aligned.
    if (layout && alignment_ == TextAlignment::kCenter) x = (boxWidth - line.width) / 2;
    if (layout && alignment_ == TextAlignment::kRight) x = boxWidth - line.width;
    // The middle of the row, counted from the bottom: with two rows, row 0 lies at 1.5 font sizes
    // and row 1 at 0.5.
    const float y = height - kBitmapFontSize * float(row) - kBitmapFontSize / 2;
    for (std::size_t k = line.begin; k < line.end; ++k) {
      const float advance = glyph_advance(current_[k], kBitmapFontSize);
      if (used == letters_.size()) {
        Sprite* letter = Sprite::create();
        addChild(letter);
        letters_.push_back(letter);
      }
      // used counts across rows, so the sprites stay in text order; those past the last one used
      // stay hidden from the loop at the top.
      Sprite* letter = letters_[used++];
      letter->setTag(current_[k]);
      letter->setContentSize(Size(advance, kBitmapFontSize));
      letter->setPosition(x + advance / 2, y);
      letter->setColor(color_);
      letter->setOpacity(opacity_);
      letter->setVisible(true);
      x += advance;
    }
  }
  setContentSize(Size(boxWidth, height));
}

}  // namespace engine
