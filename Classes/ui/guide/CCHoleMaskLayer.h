#pragma once
// The dark veil of guides: the whole window dimmed except a hole shaped like
// the hole sprite (where it is opaque). Moving the hole sprite moves the hole.
#include "platform/engine/layer.h"

namespace engine {
class ClippingNode;
class Sprite;
}  // namespace engine

class CCHoleMaskLayer : public engine::Layer {
 public:
  // Autoreleased; null without a hole sprite.
  static CCHoleMaskLayer* create(engine::Sprite* hole, float alpha_threshold);
  ~CCHoleMaskLayer() override;
  using engine::Layer::init;
  bool initWithHole(engine::Sprite* hole, float alpha_threshold);
  bool init(engine::Sprite* hole, float alpha_threshold) { return initWithHole(hole, alpha_threshold); }

  engine::Sprite* getHole() const { return hole_; }
  engine::ClippingNode* getClipper() const { return clipper_; }
  const char* typeName() const override { return "CCHoleMaskLayer"; }

 private:
  engine::ClippingNode* clipper_ = nullptr;
  engine::Node* content_ = nullptr;
  engine::Node* stencil_ = nullptr;
  engine::Sprite* hole_ = nullptr;
};
