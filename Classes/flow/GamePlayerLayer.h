#pragma once
// The town scene's walking layer (the own role, the non-player characters, the
// portal and the other players). Scripts get it as an opaque object.
#include "platform/engine/layer.h"

class GamePlayerLayer : public engine::Layer {
 public:
  static GamePlayerLayer* create();
  const char* typeName() const override { return "GamePlayerLayer"; }
};
