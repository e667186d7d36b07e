#pragma once
// A scroll view: a window onto a larger container node that the finger drags.
// The view's own content size is the view size; the container is its only
// scrolled child and sits at the content offset (its lower-left corner in the
// view's space). The view keeps no momentum of its own: when the finger lifts
// the container stays where it is, and subclasses that want a fling run it.
//
// It registers for touches one at a time at its priority without swallowing, so
// layers asked after it still see the touch. It claims a touch that goes down
// inside the view while fewer than two fingers are on it. The view is not a
// frame (its style word starts empty). A hit test that honours clipping treats
// the view as a clip rectangle (it has no no-clip-test bit); nothing is drawn.
#include <vector>

#include "platform/engine/layer.h"

namespace engine {

class Touch;

class ScrollView : public Layer {
 public:
  enum class Direction { Horizontal, Vertical, Both };
  // The tag of the animated offset move on the container.
  static constexpr int kOffsetActionTag = 0x5C011;

  // A null container gets an empty node.
  static ScrollView* create(const Size& viewSize, Node* container = nullptr);
  ScrollView();
  ~ScrollView() override;
  using Layer::init;
  bool init(const Size& viewSize, Node* container);

  void setViewSize(const Size& size);
  const Size& getViewSize() const { return getContentSize(); }
  Node* getContainer() const { return container_; }
  // Replaces the container, placed at offset (0, 0).
  void setContainer(Node* container);

  void setDirection(Direction direction) { direction_ = direction; }
  Direction getDirection() const { return direction_; }

  // The container's lower-left corner in the view; animated, it moves there in
  // 0.15 s. Any running offset move stops first.
  void setContentOffset(const Point& offset, bool animated = false);
  void setContentOffsetInDuration(const Point& offset, float seconds);
  Point getContentOffset() const;
  // The offsets at which the container's far and near edges meet the view's.
  Point minContainerOffset() const;
  Point maxContainerOffset() const { return Point(0, 0); }

  // The fingers the view has claimed, in the order they went down.
  const std::vector<Touch*>& getTouches() const { return touches_; }
  bool isDragging() const { return dragging_; }

  bool ccTouchBegan(Touch* touch) override;
  void ccTouchMoved(Touch* touch) override;
  void ccTouchEnded(Touch* touch) override;
  void ccTouchCancelled(Touch* touch) override;

  void onExit() override;
  const char* typeName() const override { return "ScrollView"; }

 protected:
  void registerWithTouchDispatcher() override;

 private:
  void forget(Touch* touch);

  Node* container_ = nullptr;  // a child
  Direction direction_ = Direction::Both;
  std::vector<Touch*> touches_;  // retained
  bool dragging_ = false;
};

}  // namespace engine
