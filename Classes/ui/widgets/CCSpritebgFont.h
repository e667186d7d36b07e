#pragma once
// A sprite with a short TrueType text centred on it (size 20, 50 wide).
#include "platform/engine/sprite.h"

namespace engine {
class LabelTTF;
}

class CCSpritebgFont : public engine::Sprite {
 public:
  // Null when the frame is missing.
  static CCSpritebgFont* createWithSpriteFrameName(const char* text, const char* font, const char* frame);
  engine::LabelTTF* getLabel() const { return label_; }
  const char* typeName() const override { return "CCSpritebgFont"; }

 private:
  engine::LabelTTF* label_ = nullptr;  // a child
};
