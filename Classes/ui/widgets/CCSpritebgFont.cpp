/*
 * Builds a sprite from a named frame and lays a label over its middle.
 */
#include "Classes/ui/widgets/CCSpritebgFont.h"

#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "platform/engine/label_ttf.h"

namespace {
constexpr float kFontSize = 20;
constexpr float kTextWidth = 50;
}  // namespace

CCSpritebgFont* CCSpritebgFont::createWithSpriteFrameName(const char* text, const char* font, const char* frame) {
  engine::SpriteFrame* sprite_frame = frame ? ui_sprite_frame(frame) : nullptr;
  // Checked before anything is allocated, so a missing frame leaves nothing to free.
  if (!sprite_frame) return nullptr;
  auto* sprite = new CCSpritebgFont();
  sprite->initWithSpriteFrame(sprite_frame);
  sprite->autorelease();
  const engine::Size& s = sprite->getContentSize();
  // The label's box is as tall as the sprite, so centring the text vertically in it centres it on
  // the sprite.
  sprite->label_ = engine::LabelTTF::create(text ? text : "", font ? font : "", kFontSize, engine::Size(kTextWidth, s.height),
                                            engine::TextAlignment::kCenter, engine::VerticalTextAlignment::kCenter);
  sprite->label_->setPosition(s.width / 2, s.height / 2);
  sprite->addChild(sprite->label_);
  return sprite;
}
