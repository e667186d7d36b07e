#pragma once
// A layer filled with one colour at an opacity, of the window's size unless
// given one.
#include "platform/engine/layer.h"
#include "platform/engine/protocols.h"

namespace engine {

class LayerColor : public Layer, public RGBAProtocol {
 public:
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);
  using Layer::init;
  bool init(const Color4B& color, float width, float height);

  void setColor(const Color3B& color) override { color_ = color; }
  const Color3B& getColor() const override { return color_; }
  void setOpacity(unsigned char opacity) override { opacity_ = opacity; }
  unsigned char getOpacity() const override { return opacity_; }

  const char* typeName() const override { return "LayerColor"; }

 private:
  Color3B color_;
  unsigned char opacity_ = 0;
};

}  // namespace engine
