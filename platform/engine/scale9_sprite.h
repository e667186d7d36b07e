#pragma once
// A nine-slice sprite: a sprite frame stretched to any content size with its
// corners kept. The insets are a third of the frame each way unless set.
#include <string>

#include "platform/engine/node.h"
#include "platform/engine/protocols.h"

namespace engine {

class SpriteFrame;

class Scale9Sprite : public Node, public RGBAProtocol {
 public:
  // Autoreleased; null without a frame.
  static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame);
  using Node::init;
  bool init(SpriteFrame* frame);
  // The centre rectangle in the frame's points.
  void setCapInsets(const Rect& insets) { insets_ = insets; }
  const Rect& getCapInsets() const { return insets_; }
  const Size& getOriginalSize() const { return original_; }
  void setColor(const Color3B& color) override { color_ = color; }
  const Color3B& getColor() const override { return color_; }
  void setOpacity(unsigned char opacity) override { opacity_ = opacity; }
  unsigned char getOpacity() const override { return opacity_; }
  const char* typeName() const override { return "Scale9Sprite"; }
  std::string describe() const override { return frameName_; }

 private:
  std::string frameName_;
  Size original_;
  Rect insets_;
  Color3B color_ = kWhite;
  unsigned char opacity_ = 255;
};

}  // namespace engine
