/*
 * Draws the sprites of one texture either the plain way or depth-tested. setRenderType stores the
 * type and picks the matching shader at once, while draw looks at the stored type on each call to
 * decide whether to wrap the base draw in depth testing and a 2D projection.
 */
#include "Classes/ui/armature/BatchNode.h"

#include "platform/engine/gl_state.h"
#include "platform/engine/shader_cache.h"

namespace SPArmature {

BatchNode* BatchNode::create(const std::string& textureFile) {
  BatchNode* batch = new BatchNode();
  if (!batch->initWithFile(textureFile, kDefaultCapacity)) {
    // The batch is not autoreleased yet, so it can be deleted directly.
    delete batch;
    return nullptr;
  }
  batch->autorelease();
  return batch;
}

void BatchNode::setRenderType(int type) {
  renderType_ = type;
  engine::ShaderCache* shaders = engine::ShaderCache::instance();
  setShaderProgram(shaders->programForKey(type == kVertexZ ? engine::ShaderCache::kPositionTextureColorAlphaTest
                                                           : engine::ShaderCache::kPositionTextureColor));
}

void BatchNode::draw() {
  if (renderType_ != kVertexZ) {
    engine::SpriteBatchNode::draw();
    return;
  }
  engine::GLState* gl = engine::GLState::instance();
  const engine::GLState::Projection before = gl->getProjection();
  gl->setDepthTest(true);
  gl->setProjection(engine::GLState::k2D);
  engine::SpriteBatchNode::draw();
  gl->setProjection(before);
  gl->setDepthTest(false);
}

}  // namespace SPArmature
