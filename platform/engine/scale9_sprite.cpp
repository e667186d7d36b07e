/*
 * Builds a nine-slice sprite from a sprite frame by copying the frame's name and original size. It
 * keeps no pointer to the frame.
 */
#include "platform/engine/scale9_sprite.h"

#include "platform/engine/sprite_frame.h"

namespace engine {

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame) { return create_node<Scale9Sprite>(frame); }

bool Scale9Sprite::init(SpriteFrame* frame) {
  if (!frame || !Node::init()) return false;
  frameName_ = frame->getName();
  original_ = frame->getOriginalSize();
  // Origin and size are each a third: a 90 by 60 frame gives the rectangle (30, 20, 30, 20).
  insets_ = Rect(original_.width / 3, original_.height / 3, original_.width / 3, original_.height / 3);
  setAnchorPoint(Point(0, 0));
  setContentSize(original_);
  return true;
}

}  // namespace engine
