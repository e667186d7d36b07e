/*
 * Keeps a list of named layers, one of them current, and for each layer a dictionary of batch
 * nodes by texture name. The batch calls work on the current layer alone, so initWithLayer has to
 * come first; without a current layer they do nothing. makeCurrent sets the current layer and its
 * name together, and forgetLayer clears a layer out of the shared state. The single manager is
 * made on first use, and its constructor also builds the alpha-test shader.
 */
#include "Classes/ui/armature/BatchNodeManager.h"

#include "Classes/ui/armature/BatchNode.h"
#include "platform/engine/node.h"
#include "platform/engine/shader_cache.h"

namespace SPArmature {

namespace {

BatchNodeManager* g_manager = nullptr;

void take_off_layer(RefDict<BatchNode>& batches) {
  // The batches leave their parent before the dictionary is cleared, as afterwards nothing here
  // could find them.
  for (const auto& entry : batches) entry.second->removeFromParentAndCleanup(true);
  batches.clear();
}

}  // namespace

BatchNodeManager* BatchNodeManager::sharedBatchNodeManager() {
  if (!g_manager) g_manager = new BatchNodeManager();
  return g_manager;
}

void BatchNodeManager::purgeBatchNodeManager() {
  delete g_manager;
  g_manager = nullptr;
}

BatchNodeManager::BatchNodeManager() { setBatchNodeAlphaTestValue(0.5f); }

BatchNodeManager::~BatchNodeManager() {
  batches_.clear();
  for (auto& layer : layers_) layer.second->release();
}

bool BatchNodeManager::initWithLayer(engine::Node* layer, const std::string& name) {
  // A null layer or the one already current changes nothing, and the name passed with it is not
  // registered.
  if (!layer || layer == current_) return true;
  const int known = find(name);
  if (known >= 0) {
    makeCurrent(known);
    return false;
  }
  // Balanced by the release in forgetLayer or in the destructor.
  layer->retain();
  layers_.emplace_back(name, layer);
  batches_[name];
  makeCurrent(static_cast<int>(layers_.size()) - 1);
  return true;
}

void BatchNodeManager::selectLayer(const std::string& name) { makeCurrent(find(name)); }

void BatchNodeManager::selectLayer(engine::Node* layer) { makeCurrent(find(layer)); }

// With no current layer find gives -1, and forgetLayer does nothing.
void BatchNodeManager::removeLayer() { forgetLayer(find(current_)); }

void BatchNodeManager::removeLayer(const std::string& name) { forgetLayer(find(name)); }

void BatchNodeManager::removeLayer(engine::Node* layer) { forgetLayer(find(layer)); }

BatchNode* BatchNodeManager::getBatchNode(const std::string& textureName) {
  if (!current_) return nullptr;
  RefDict<BatchNode>& batches = batches_[currentName_];
  if (BatchNode* batch = batches.get(textureName)) return batch;
  BatchNode* batch = BatchNode::create(textureName);
  // A failed load is not remembered, so the next call tries again.
  if (!batch) return nullptr;
  current_->addChild(batch, 1);
  batches.set(textureName, batch);
  return batch;
}

void BatchNodeManager::addBatchNode(const std::string& name, BatchNode* node, int z) {
  if (!current_ || !node) return;
  current_->addChild(node, z);
  batches_[currentName_].set(name, node);
}

void BatchNodeManager::removeBatchNodes(const std::string& name) {
  if (!current_) return;
  RefDict<BatchNode>& batches = batches_[currentName_];
  if (BatchNode* batch = batches.get(name)) {
    batch->removeFromParentAndCleanup(true);
    batches.erase(name);
  }
}

void BatchNodeManager::setBatchNodeZOrder(const std::string& name, int z) {
  if (!current_) return;
  if (BatchNode* batch = batches_[currentName_].get(name)) current_->reorderChild(batch, z);
}

void BatchNodeManager::setBatchNodeAlphaTestValue(float value) {
  engine::GLProgram* program =
      engine::ShaderCache::instance()->programForKey(engine::ShaderCache::kPositionTextureColorAlphaTest);
  // The attributes are bound before the link, since GL fixes their locations there, and the
  // threshold is set after it, since linking resets uniforms.
  program->reset();
  program->addAttribute("a_position", 0);
  program->addAttribute("a_color", 1);
  program->addAttribute("a_texCoord", 2);
  program->link();
  program->setUniformFloat("CC_alpha_value", value);
}

int BatchNodeManager::find(const std::string& name) const {
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    if (layers_[i].first == name) return static_cast<int>(i);
  }
  return -1;
}

int BatchNodeManager::find(const engine::Node* layer) const {
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    if (layer && layers_[i].second == layer) return static_cast<int>(i);
  }
  return -1;
}

void BatchNodeManager::makeCurrent(int index) {
  // An unknown name or layer arrives here as -1 and leaves the current layer as it was.
  if (index < 0) return;
  current_ = layers_[static_cast<std::size_t>(index)].second;
  currentName_ = layers_[static_cast<std::size_t>(index)].first;
}

void BatchNodeManager::forgetLayer(int index) {
  if (index < 0) return;
  // Copied, because the entry it comes from is erased below while the name is still needed.
  const std::string name = layers_[static_cast<std::size_t>(index)].first;
  engine::Node* layer = layers_[static_cast<std::size_t>(index)].second;
  take_off_layer(batches_[name]);
  batches_.erase(name);
  layers_.erase(layers_.begin() + index);
  if (layer == current_) {
    current_ = nullptr;
    currentName_.clear();
    // When no layer is left the index is -1, so current_ stays null.
    makeCurrent(static_cast<int>(layers_.size()) - 1);
  }
  // This may be the last reference, so it waits until the batches are off the layer and current_
  // no longer points to it.
  layer->release();
}

}  // namespace SPArmature
