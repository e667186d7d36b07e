#pragma once
// The town scene's layer, which keeps the walking layer.
#include "Classes/flow/GamePlayerLayer.h"
#include "platform/engine/layer.h"
#include "platform/engine/scene.h"

class CCValdrinaScene : public engine::Layer {
 public:
  enum { kTag = 1 };
  // A new scene holding one new town layer (z 0, tag 1), autoreleased.
  static engine::Scene* scene();
  static CCValdrinaScene* create();
  // The node as the town layer when it is one, else null (null stays null).
  static CCValdrinaScene* to(engine::Node* node);

  // The walking layer; null until the scene has built it.
  GamePlayerLayer* game_player_layer() const { return player_layer_; }
  const char* typeName() const override { return "CCValdrinaScene"; }

 private:
  GamePlayerLayer* player_layer_ = nullptr;
};
