#pragma once
// A bitmap-font label that colours runs of its glyphs. Glyphs are the label's
// letter sprites, walked in child order and known by their tag (the character
// code); glyphs outside a coloured run keep the base colour.
#include "platform/engine/label_bmfont.h"

class CCCharColorLabelBMFont : public engine::LabelBMFont {
 public:
  static CCCharColorLabelBMFont* create(const char* text, const char* font, float width = 0,
                                        engine::TextAlignment alignment = engine::TextAlignment::kLeft);

  // Sets the base colour.
  void setColor(const engine::Color3B& color) override;
  void resetCharColor();
  // From glyph start on, the first run of digit-like glyphs (digits and
  // "%()+-./") takes the colour; returns the index of the glyph after the run,
  // or -1 when no run ends before the last glyph.
  int setDigitCharColor(const engine::Color3B& color, int start);
  // From glyph start on, the run from the first glyph whose code is first to
  // the next glyph whose code is last takes the colour.
  void setCharColor(unsigned first, unsigned last, const engine::Color3B& color, int start);
  const char* typeName() const override { return "CCCharColorLabelBMFont"; }

 private:
  std::vector<engine::Sprite*> glyphs() const;

  engine::Color3B base_ = engine::kWhite;
};
