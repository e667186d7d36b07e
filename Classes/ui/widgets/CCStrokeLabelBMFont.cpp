/*
 * Stacks two bitmap labels on the same centre; text changes reach both, colour changes the front
 * one.
 */
#include "Classes/ui/widgets/CCStrokeLabelBMFont.h"

using engine::LabelBMFont;

CCStrokeLabelBMFont* CCStrokeLabelBMFont::create(const char* text, const char* font, float width,
                                                 engine::TextAlignment alignment) {
  return engine::create_node<CCStrokeLabelBMFont>(text, font, width, alignment);
}

bool CCStrokeLabelBMFont::init(const char* text, const char* font, float width, engine::TextAlignment alignment) {
  back_ = LabelBMFont::create(text, kBackFont, width, alignment);
  front_ = LabelBMFont::create(text, font, width, alignment);
  if (!back_ || !front_) return false;
  setAnchorPoint(engine::Point(0.5f, 0.5f));
  // The size comes from the front label alone. setString does not update it or the positions, so
  // both stay as the initial text set them.
  setContentSize(front_->getContentSize());
  const engine::Point centre(front_->getContentSize().width / 2, front_->getContentSize().height / 2);
  back_->setPosition(centre);
  front_->setPosition(centre);
  addChild(back_, 0, 0);
  // Both labels share z-order 0, so being added second is what puts the front label on top.
  addChild(front_, 0, 1);
  return true;
}

void CCStrokeLabelBMFont::setString(const char* text) {
  back_->setString(text);
  front_->setString(text);
}

void CCStrokeLabelBMFont::setColor(const engine::Color3B& color) { front_->setColor(color); }
