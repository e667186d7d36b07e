#pragma once
// The start-up scene's layer: the first scene the application shell runs.
#include "platform/engine/layer.h"
#include "platform/engine/scene.h"

class SplashLayer : public engine::Layer {
 public:
  // A new scene holding one new start-up layer (autoreleased).
  static engine::Scene* scene();
  static SplashLayer* create();
  bool init() override;
  const char* typeName() const override { return "SplashLayer"; }
};
