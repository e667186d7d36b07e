/*
 * Builds a layer from one RGBA colour, split into an RGB part and an opacity that can later be
 * changed separately.
 */
#include "platform/engine/layer_color.h"

#include "platform/engine/director.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color) {
  const Size win = Director::instance()->getWinSize();
  return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  return create_node<LayerColor>(color, width, height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
  Layer::init();
  color_ = Color3B(color.r, color.g, color.b);
  opacity_ = color.a;
  // Has to follow Layer::init, which sets the window's size and would overwrite this one.
  setContentSize(Size(width, height));
  return true;
}

}  // namespace engine
