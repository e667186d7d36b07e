#pragma once
// The batch node of one texture that armature sprites join: drawn normally,
// or depth-tested by vertex z with the alpha-test shader.
#include <string>

#include "platform/engine/sprite_batch_node.h"

namespace SPArmature {

class BatchNode : public engine::SpriteBatchNode {
 public:
  enum RenderType { kNormal = 1, kVertexZ = 2 };
  // Autoreleased; null when the texture cannot be loaded.
  static BatchNode* create(const std::string& textureFile);
  void setRenderType(int type);
  int getRenderType() const { return renderType_; }
  // A vertex-z batch draws depth-tested under the 2D projection, then puts
  // both back.
  void draw() override;

 private:
  int renderType_ = kNormal;
};

}  // namespace SPArmature
