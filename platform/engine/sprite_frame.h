#pragma once
// A sprite frame: a rectangle of a texture (in points), maybe rotated in the
// sheet, with the offset of its trimmed rectangle and the size it had before
// trimming. The frame holds a reference to its texture.
#include <string>

#include "engine_ext/object_pool.h"
#include "platform/engine/geometry.h"
#include "platform/engine/object.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Object {
  CC_POOLED_CLASS(SpriteFrame)

 public:
  // Autoreleased; null without a texture.
  static SpriteFrame* create(Texture2D* texture, const Rect& rect);
  static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                             const Size& originalSize);
  SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset, const Size& originalSize);
  ~SpriteFrame() override;

  // The name the frame is kept under in the sprite-frame cache ("" for a loose frame).
  const std::string& getName() const { return name_; }
  void setName(const std::string& name) { name_ = name; }
  Texture2D* getTexture() const { return texture_; }
  const Rect& getRect() const { return rect_; }
  bool isRotated() const { return rotated_; }
  const Point& getOffset() const { return offset_; }
  const Size& getOriginalSize() const { return originalSize_; }

 private:
  std::string name_;
  Texture2D* texture_ = nullptr;
  Rect rect_;
  bool rotated_ = false;
  Point offset_;
  Size originalSize_;
};

}  // namespace engine
