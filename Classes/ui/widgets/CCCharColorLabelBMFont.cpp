/*
 * Paints a label's visible letter sprites one by one. Both run methods take a fresh list from
 * glyphs() and scan it once, giving each glyph either the run's colour or base_. So at most one
 * run is coloured after a call, and a run left by an earlier call is wiped. Indexes count visible
 * sprites, not characters of the text.
 */
#include "Classes/ui/widgets/CCCharColorLabelBMFont.h"

#include <cstring>

#include "platform/engine/sprite.h"

using engine::Color3B;
using engine::Sprite;

namespace {

// The code > 0 test keeps a zero tag out: strchr would match it to the string's terminator.
bool digit_like(int code) { return (code >= '0' && code <= '9') || (code > 0 && code < 128 && std::strchr("%()+-./", code)); }

}  // namespace

CCCharColorLabelBMFont* CCCharColorLabelBMFont::create(const char* text, const char* font, float width,
                                                       engine::TextAlignment alignment) {
  auto* label = new CCCharColorLabelBMFont();
  if (!label->initWithString(text, font, width, alignment)) {
    delete label;
    return nullptr;
  }
  label->autorelease();
  return label;
}

std::vector<Sprite*> CCCharColorLabelBMFont::glyphs() const {
  std::vector<Sprite*> out;
  for (engine::Node* child : getChildren()) {
    auto* glyph = dynamic_cast<Sprite*>(child);
    if (glyph && glyph->isVisible()) out.push_back(glyph);
  }
  return out;
}

void CCCharColorLabelBMFont::setColor(const Color3B& color) {
  base_ = color;
  LabelBMFont::setColor(color);
}

void CCCharColorLabelBMFont::resetCharColor() {
  for (Sprite* glyph : glyphs()) glyph->setColor(base_);
}

int CCCharColorLabelBMFont::setDigitCharColor(const Color3B& color, int start) {
  const std::vector<Sprite*> all = glyphs();
  int next = -1;
  bool in_run = false, run_done = false;
  for (int i = 0; i < int(all.size()); ++i) {
    bool coloured = false;
    if (i >= start && !run_done) {
      if (digit_like(all[std::size_t(i)]->getTag())) {
        coloured = in_run = true;
      } else if (in_run) {
        // The scan goes on past the run to reset the rest to base_. For glyphs x12/5y and start 0,
        // indexes 1 to 4 are coloured and 5 is returned.
        run_done = true;
        next = i;
      }
    }
    all[std::size_t(i)]->setColor(coloured ? color : base_);
  }
  return next;
}

void CCCharColorLabelBMFont::setCharColor(unsigned first, unsigned last, const Color3B& color, int start) {
  const std::vector<Sprite*> all = glyphs();
  bool in_run = false, run_done = false;
  for (int i = 0; i < int(all.size()); ++i) {
    const unsigned code = unsigned(all[std::size_t(i)]->getTag());
    bool coloured = false;
    if (i >= start && !run_done) {
      // The opening glyph is not tested against last, so equal codes need a second such glyph to
      // close the run; without a closing glyph the colour goes on to the end.
      if (!in_run && code == first) {
        in_run = coloured = true;
      } else if (in_run) {
        coloured = true;
        run_done = code == last;
      }
    }
    all[std::size_t(i)]->setColor(coloured ? color : base_);
  }
}
