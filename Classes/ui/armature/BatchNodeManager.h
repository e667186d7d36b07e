#pragma once
// One batch node per texture per registered layer: armatures built while a
// layer is current put their sprites into that layer's batch nodes.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Classes/ui/armature/RefDict.h"

namespace engine {
class Node;
}

namespace SPArmature {

class BatchNode;

class BatchNodeManager {
 public:
  static BatchNodeManager* sharedBatchNodeManager();
  static void purgeBatchNodeManager();
  virtual ~BatchNodeManager();

  // Registers the layer under name and makes it current. A name already
  // registered makes its layer current again: false.
  virtual bool initWithLayer(engine::Node* layer, const std::string& name);
  void selectLayer(const std::string& name);
  void selectLayer(engine::Node* layer);
  // Takes the current layer's batch nodes off it and forgets the layer; the
  // last registered layer becomes current.
  void removeLayer();
  void removeLayer(const std::string& name);
  void removeLayer(engine::Node* layer);

  // The current layer's batch node of the texture, made (z 1) on first call;
  // null without a current layer or when the texture cannot be loaded.
  BatchNode* getBatchNode(const std::string& textureName);
  void addBatchNode(const std::string& name, BatchNode* node, int z);
  void removeBatchNodes(const std::string& name);
  void setBatchNodeZOrder(const std::string& name, int z);
  // Rebuilds the alpha-test shader with the threshold.
  void setBatchNodeAlphaTestValue(float value);

  engine::Node* getCurrentLayer() const { return current_; }
  const std::string& getCurrentLayerName() const { return currentName_; }

 private:
  BatchNodeManager();
  // Index of the registered layer, or -1.
  int find(const std::string& name) const;
  int find(const engine::Node* layer) const;
  void makeCurrent(int index);
  void forgetLayer(int index);

  std::vector<std::pair<std::string, engine::Node*>> layers_;  // each retained
  engine::Node* current_ = nullptr;
  std::string currentName_;
  std::map<std::string, RefDict<BatchNode>> batches_;  // layer name -> texture -> batch
};

}  // namespace SPArmature
