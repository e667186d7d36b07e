#pragma once
// Role creation: the scene a new account picks its role and name in. Until it
// is built, a scene with an empty role-creation layer, so that the roads that
// lead to it can be followed in the scene dump.
#include "platform/engine/layer.h"
#include "platform/engine/scene.h"

class chooserolelayer : public engine::Layer {
 public:
  // A new scene holding one new role-creation layer, autoreleased.
  static engine::Scene* scene();
  static chooserolelayer* create();
  const char* typeName() const override { return "chooserolelayer"; }
};
