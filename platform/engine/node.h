#pragma once
// The scene-graph node. Every node is a message window (its window part is
// constructed first). Children are kept in z order, then order of arrival, and
// visited in that order; a node enters and exits the running scene with its parent.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine_ext/CCWnd.h"
#include "platform/engine/affine_transform.h"
#include "platform/engine/geometry.h"
#include "platform/engine/scheduler.h"

namespace engine {

class Action;

class Node : public CCWnd {
 public:
  static constexpr int kInvalidTag = -1;

  static Node* create();
  Node();
  ~Node() override;
  virtual bool init();

  // Children. addChild retains the child; removal releases it.
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int zOrder);
  virtual void addChild(Node* child, int zOrder, int tag);
  Node* getChildByTag(int tag) const;
  const std::vector<Node*>& getChildren() const { return children_; }
  unsigned getChildrenCount() const { return unsigned(children_.size()); }
  // The first direct child whose window id equals id; no deeper search.
  virtual Node* getChildByID(int id) const;
  virtual void setParent(Node* parent) { parent_ = parent; }
  Node* getParent() const { return parent_; }
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  virtual void removeAllChildrenWithCleanup(bool cleanup = true);
  void removeFromParentAndCleanup(bool cleanup = true);
  void reorderChild(Node* child, int zOrder);

  // The nearest ancestor (never the node itself) with the frame, top or entrance bit.
  Node* getParentFrame() const;
  Node* getParentTop() const;
  Node* getParentEntrance() const;

  // Geometry.
  virtual void setPosition(const Point& position) { position_ = position; }
  void setPosition(float x, float y) { setPosition(Point(x, y)); }
  const Point& getPosition() const { return position_; }
  virtual void setAnchorPoint(const Point& anchor) { anchor_ = anchor; }
  const Point& getAnchorPoint() const { return anchor_; }
  virtual void setContentSize(const Size& size) { size_ = size; }
  const Size& getContentSize() const { return size_; }
  virtual void setScale(float scale) { scaleX_ = scaleY_ = scale; }
  void setScaleX(float s) { scaleX_ = s; }
  void setScaleY(float s) { scaleY_ = s; }
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  virtual void setRotation(float degrees) { rotation_ = degrees; }
  float getRotation() const { return rotation_; }
  virtual void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  int getZOrder() const { return zOrder_; }
  // Scenes and layers position their corner, not their anchor.
  void ignoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
  // The node's rectangle in its parent's space (position, anchor, scale; no rotation).
  Rect boundingBox() const;
  // Points between this node's space and the world (the scene's space).
  Point convertToWorldSpace(const Point& local) const;
  Point convertToNodeSpace(const Point& world) const;
  // This node's space into its parent's: anchor, scale, clockwise rotation and
  // position, then the additional transform (identity unless one is set).
  AffineTransform nodeToParentTransform() const;
  void setAdditionalTransform(const AffineTransform& t) { additional_ = t; }
  const AffineTransform& getAdditionalTransform() const { return additional_; }
  // The depth of the node's vertices when its batch draws depth-tested.
  void setVertexZ(float z) { vertexZ_ = z; }
  float getVertexZ() const { return vertexZ_; }

  // Life in the running scene.
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExit();
  bool isRunning() const { return running_; }
  // Stops the node's schedules and actions, and those of its subtree.
  virtual void cleanup();

  // Actions (the director's action manager runs them; paused while off stage).
  // runAction returns the action.
  Action* runAction(Action* action);
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  void stopAllActions();
  std::size_t numberOfRunningActions() const;

  // Scheduling: update(dt) every frame, or keyed callbacks.
  void scheduleUpdate();
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  void schedule(const std::string& key, std::function<void(float)> fn, float interval = 0,
                unsigned repeat = Scheduler::kRepeatForever, float delay = 0);
  void scheduleOnce(const std::string& key, std::function<void(float)> fn, float delay);
  void unschedule(const std::string& key);
  void unscheduleAllSelectors();

  // Drawing: children below z 0, the node itself, the rest.
  virtual void visit();
  virtual void draw();

  // For the text dump of the scene.
  virtual const char* typeName() const { return "Node"; }
  // Text or frame name, when the node has one.
  virtual std::string describe() const { return std::string(); }

 protected:
  CCWnd* GetParentWnd() const override { return parent_; }
  Node* findAncestorWithStyle(uint32_t bit) const;
  void insertChild(Node* child, int zOrder);

 private:
  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  Point position_;
  Point anchor_;
  Size size_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  AffineTransform additional_;
  float vertexZ_ = 0;
  int tag_ = kInvalidTag;
  int zOrder_ = 0;
  unsigned arrival_ = 0;
  bool visible_ = true;
  bool running_ = false;
  bool ignoreAnchor_ = false;
};

// create() helper for engine-facing classes: construct, init, autorelease; null
// (deleting the object) when init fails.
template <class T, class... Args>
T* create_node(Args&&... args) {
  T* node = new T();
  if (!node->init(std::forward<Args>(args)...)) {
    delete node;
    return nullptr;
  }
  node->autorelease();
  return node;
}

}  // namespace engine
