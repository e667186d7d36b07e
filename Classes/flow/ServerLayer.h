#pragma once
// The login scene's layer: the start-up scene hands over to it.
#include "platform/engine/layer.h"
#include "platform/engine/scene.h"

class ServerLayer : public engine::Layer {
 public:
  // A new scene holding one new login layer (autoreleased).
  static engine::Scene* scene();
  static ServerLayer* create();
  bool init() override;
  const char* typeName() const override { return "ServerLayer"; }
};
