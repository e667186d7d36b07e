/*
 * Creates a node tied to one texture and a shader program, holding a reference to each.
 * Initialisation loads the texture through the cache and fails without it. Capacity is only a
 * count, raised as children join and not lowered by the code here.
 */
#include "platform/engine/sprite_batch_node.h"

#include "platform/engine/shader_cache.h"
#include "platform/engine/texture_cache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& textureFile, unsigned capacity) {
  SpriteBatchNode* batch = new SpriteBatchNode();
  if (!batch->initWithFile(textureFile, capacity)) {
    delete batch;
    return nullptr;
  }
  batch->autorelease();
  return batch;
}

SpriteBatchNode::~SpriteBatchNode() {
  if (texture_) texture_->release();
  if (program_) program_->release();
}

bool SpriteBatchNode::initWithFile(const std::string& textureFile, unsigned capacity) {
  Texture2D* texture = TextureCache::instance()->addImage(textureFile);
  if (!texture || !Node::init()) return false;
  assign_retained(texture_, texture);
  // A capacity of 0 means the default.
  capacity_ = capacity ? capacity : kDefaultCapacity;
  setShaderProgram(ShaderCache::instance()->programForKey(ShaderCache::kPositionTextureColor));
  return true;
}

void SpriteBatchNode::setShaderProgram(GLProgram* program) { assign_retained(program_, program); }

// Growth repeats until all the children fit: the 30th child takes 29 to 29 + 9 + 1 = 39. The extra
// one matters for capacities 1 and 2, whose third rounds down to 0.
void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
  Node::addChild(child, zOrder, tag);
  // Room grows by a third and one, as quads are reallocated in steps.
  while (getChildrenCount() > capacity_) capacity_ = capacity_ + capacity_ / 3 + 1;
}

}  // namespace engine
