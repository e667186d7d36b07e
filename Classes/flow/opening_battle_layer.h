#pragma once
// The opening battle of a new account. Until the battle scene can play it,
// the scene only does what the opening script does at its end: it replaces
// itself with role creation as soon as it is shown.
#include "platform/engine/layer.h"
#include "platform/engine/scene.h"

class OpeningBattleLayer : public engine::Layer {
 public:
  enum { kTag = 0 };
  // A new scene holding one new opening-battle layer (tag 0), autoreleased.
  static engine::Scene* scene();
  static OpeningBattleLayer* create();
  void onEnter() override;
  const char* typeName() const override { return "OpeningBattleLayer"; }
};
