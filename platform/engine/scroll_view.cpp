/*
 * Moves a container node inside a fixed view in answer to touches or to direct calls. A claimed
 * touch is retained and kept in a list until it ends, is cancelled or the view leaves the stage.
 * While a single finger is down its movement is added to the container's position, which is itself
 * the content offset. Immediate and animated moves both begin by stopping the tagged action, so
 * two offset moves never compete.
 */
#include "platform/engine/scroll_view.h"

#include <algorithm>

#include "platform/engine/action_interval.h"
#include "platform/engine/director.h"
#include "platform/engine/touch.h"

namespace engine {

namespace {

constexpr float kAnimatedOffsetSeconds = 0.15f;

// The far edges are outside: in a view 100 wide, x = 0 is in and x = 100 is out.
bool inside(const Size& size, const Point& p) { return p.x >= 0 && p.x < size.width && p.y >= 0 && p.y < size.height; }

}  // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
  return create_node<ScrollView>(viewSize, container);
}

ScrollView::ScrollView() {
  SetStyle(0);
  setTouchMode(TouchMode::OneByOne);
  setTouchEnabled(true);
}

ScrollView::~ScrollView() {
  for (Touch* t : touches_) t->release();
}

bool ScrollView::init(const Size& viewSize, Node* container) {
  Layer::init();
  setViewSize(viewSize);
  setContainer(container ? container : Node::create());
  return true;
}

void ScrollView::setViewSize(const Size& size) { Layer::setContentSize(size); }

void ScrollView::setContainer(Node* container) {
  if (!container || container == container_) return;
  if (container_) removeChild(container_, true);
  container_ = container;
  // With the anchor ignored, the container's position is its lower-left corner, which the offset
  // arithmetic relies on.
  container_->ignoreAnchorPointForPosition(true);
  container_->setPosition(0, 0);
  addChild(container_);
}

Point ScrollView::getContentOffset() const { return container_ ? container_->getPosition() : Point(); }

// Needs a container, so init must have run. A view 100 wide over a container 300 wide at scale 1
// gives x = -200; a container narrower than the view gives a positive x.
Point ScrollView::minContainerOffset() const {
  const Size& c = container_->getContentSize();
  return Point(getViewSize().width - c.width * container_->getScaleX(),
               getViewSize().height - c.height * container_->getScaleY());
}

// The offset is applied as given, without limiting it to the minimum and maximum container
// offsets.
void ScrollView::setContentOffset(const Point& offset, bool animated) {
  if (animated) {
    setContentOffsetInDuration(offset, kAnimatedOffsetSeconds);
    return;
  }
  container_->stopActionByTag(kOffsetActionTag);
  container_->setPosition(offset);
}

void ScrollView::setContentOffsetInDuration(const Point& offset, float seconds) {
  // Stopping by tag leaves the container's other actions running.
  container_->stopActionByTag(kOffsetActionTag);
  Action* move = MoveTo::create(seconds, offset);
  move->setTag(kOffsetActionTag);
  container_->runAction(move);
}

void ScrollView::registerWithTouchDispatcher() {
  Director::instance()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), false);
}

bool ScrollView::ccTouchBegan(Touch* touch) {
  if (!isVisible() || touches_.size() >= 2) return false;
  if (!inside(getViewSize(), convertToNodeSpace(touch->getLocation()))) return false;
  touch->retain();
  touches_.push_back(touch);
  // A second finger ends the drag. It stays off when one of the two lifts, and starts again only
  // with a first touch after both are gone.
  dragging_ = touches_.size() == 1;
  return true;
}

void ScrollView::ccTouchMoved(Touch* touch) {
  if (!dragging_ || touches_.empty() || touches_.front() != touch) return;
  // Both points are converted to the view's space, so the container follows the finger even when
  // the view is scaled.
  Point delta = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
  if (direction_ == Direction::Horizontal) delta.y = 0;
  if (direction_ == Direction::Vertical) delta.x = 0;
  setContentOffset(getContentOffset() + delta);
}

// Gives back the reference taken in ccTouchBegan. A touch that is not in the list is ignored, so
// it cannot be released twice.
void ScrollView::forget(Touch* touch) {
  auto it = std::find(touches_.begin(), touches_.end(), touch);
  if (it == touches_.end()) return;
  touches_.erase(it);
  touch->release();
  if (touches_.empty()) dragging_ = false;
}

void ScrollView::ccTouchEnded(Touch* touch) { forget(touch); }

void ScrollView::ccTouchCancelled(Touch* touch) { forget(touch); }

// Drops the claimed touches first, since a view off the stage may not be told when they end.
void ScrollView::onExit() {
  while (!touches_.empty()) forget(touches_.back());
  Layer::onExit();
}

}  // namespace engine
