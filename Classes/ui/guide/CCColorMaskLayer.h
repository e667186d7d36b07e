#pragma once
// A coloured rectangle over the window seen only through a node's shape
// (where the node is opaque).
#include "platform/engine/color.h"
#include "platform/engine/layer.h"

class CCColorMaskLayer : public engine::Layer {
 public:
  // Autoreleased; null without a node.
  static CCColorMaskLayer* create(engine::Node* node, float alpha_threshold, const engine::Color4F& colour);
  using engine::Layer::init;
  bool initWithNode(engine::Node* node, float alpha_threshold, const engine::Color4F& colour);
  bool init(engine::Node* node, float alpha_threshold, const engine::Color4F& colour) {
    return initWithNode(node, alpha_threshold, colour);
  }
  const char* typeName() const override { return "CCColorMaskLayer"; }
};
