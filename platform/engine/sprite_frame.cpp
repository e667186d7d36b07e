/*
 * Describes a rectangle of a texture, and holds a reference to that texture for as long as the
 * frame lives.
 */
#include "platform/engine/sprite_frame.h"

#include "platform/engine/texture_cache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
  // A plain rectangle counts as untrimmed: no rotation, no offset, and an original size equal to
  // its own.
  return create(texture, rect, false, Point(), rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                                 const Size& originalSize) {
  if (!texture) return nullptr;
  auto* frame = new SpriteFrame(texture, rect, rotated, offset, originalSize);
  frame->autorelease();
  return frame;
}

SpriteFrame::SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                         const Size& originalSize)
    : rect_(rect), rotated_(rotated), offset_(offset), originalSize_(originalSize) {
  assign_retained(texture_, texture);
}

// Assigning null gives back the reference taken in the constructor.
SpriteFrame::~SpriteFrame() { assign_retained<Texture2D>(texture_, nullptr); }

}  // namespace engine
