#pragma once
// A scene: the root of what the director runs, the size of the window.
#include "platform/engine/node.h"

namespace engine {

class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
  const char* typeName() const override { return "Scene"; }
};

}  // namespace engine
