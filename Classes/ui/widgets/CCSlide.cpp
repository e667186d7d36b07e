/*
 * Turns a finger position on the bar into a value from 0 to maximum_ and tells the frame when it
 * changes part. A touch is accepted by hit_test, followed by track_pos while dragging_ is set, and
 * finished by release_drag. The thumb is placed from value_, never straight from the finger, so it
 * moves in jumps.
 */
#include "Classes/ui/widgets/CCSlide.h"

#include <cmath>

#include "Classes/ui/widgets/widget_messages.h"
#include "platform/engine/sprite.h"
#include "platform/engine/touch.h"

using engine::Point;

namespace {
constexpr long kValueChanged = 4;
constexpr long kReleased = 3;
}  // namespace

CCSlide* CCSlide::create(engine::Sprite* bar, engine::Sprite* thumb, int maximum, int steps) {
  return engine::create_node<CCSlide>(bar, thumb, maximum, steps);
}

CCSlide::CCSlide() {
  setTouchMode(TouchMode::OneByOne);
  setTouchPriority(kTouchPriority);
  setTouchEnabled(true);
}

bool CCSlide::init(engine::Sprite* bar, engine::Sprite* thumb, int maximum, int steps) {
  if (!bar || !thumb) return false;
  Layer::init();
  bar_ = bar;
  thumb_ = thumb;
  maximum_ = maximum;
  steps_ = steps;
  setContentSize(bar->getContentSize());
  bar_->setPosition(bar->getContentSize().width / 2, bar->getContentSize().height / 2);
  addChild(bar_);
  // As a child of the bar, the thumb is positioned in the bar's space, the same space track_pos
  // expects its point in.
  bar_->addChild(thumb_);
  place_thumb();
  return true;
}

void CCSlide::onEnter() {
  // Set again on every entry, replacing any priority given since the constructor ran.
  setTouchPriority(kTouchPriority);
  Layer::onEnter();
}

void CCSlide::place_thumb() {
  const engine::Size& bar = bar_->getContentSize();
  // The check avoids dividing by zero; without a range the thumb stays at the left end.
  const float x = maximum_ > 0 ? bar.width * float(value_) / float(maximum_) : 0;
  thumb_->setPosition(x, bar.height / 2);
}

void CCSlide::set_value(int value) {
  if (value < 0 || value > maximum_) return;
  value_ = value;
  place_thumb();
}

void CCSlide::track_pos(const Point& point) {
  const float width = bar_->getContentSize().width;
  if (maximum_ <= 0 || width <= 0) return;
  int value = int(std::lround(point.x / width * float(maximum_)));
  if (point.x < 0 || value < 0) value = 0;
  if (value > maximum_) value = maximum_;
  // Value and thumb change only when the part number does. With maximum 100, 4 steps and a bar 200
  // wide, x = 40 gives value 20, still part 0, and is ignored; x = 50 gives 25, part 1, and is
  // reported. Part 4 is reached at 100 alone.
  const long before = long(value_) * steps_ / maximum_;
  const long after = long(value) * steps_ / maximum_;
  if (before == after) return;
  value_ = value;
  place_thumb();
  SendParentFrameMessage(WM_SLIDER, kValueChanged, GetHandle());
}

bool CCSlide::hits(const engine::Node* node, const Point& in_parent) const {
  engine::Rect box = node->boundingBox();
  // Half the growth goes to each side, keeping the box centred: scale 2 turns a width of 10 into
  // 20, adding 5 left and 5 right.
  const float grow_x = (hitScale_ - 1) / 2 * box.size.width;
  const float grow_y = (hitScale_ - 1) / 2 * box.size.height;
  box = engine::Rect(box.minX() - grow_x, box.minY() - grow_y, box.size.width + 2 * grow_x,
                     box.size.height + 2 * grow_y);
  return box.containsPoint(in_parent);
}

int CCSlide::hit_test(engine::Touch* touch) const {
  // The thumb is tested first because it lies over the bar. Each box is in its parent's space, so
  // the thumb needs the bar's space and the bar needs the slider's.
  if (hits(thumb_, bar_->convertToNodeSpace(touch->getLocation()))) return kThumb;
  if (hits(bar_, convertToNodeSpace(touch->getLocation()))) return kBar;
  return kNone;
}

bool CCSlide::ccTouchBegan(engine::Touch* touch) {
  for (const engine::Node* n = this; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  if (GetStyle() & WS_INPUT_DISABLED) return false;
  // A slider without a range or a bar keeps its value 0 and reports nothing.
  if (maximum_ <= 0 || bar_->getContentSize().width <= 0) return false;
  const int hit = hit_test(touch);
  if (hit == kNone) return false;
  dragging_ = true;
  // Pressing the thumb leaves the value as it is until the finger moves; pressing the bar tracks
  // at once.
  if (hit == kBar) track_pos(bar_->convertToNodeSpace(touch->getLocation()));
  return true;
}

void CCSlide::ccTouchMoved(engine::Touch* touch) {
  if (dragging_) track_pos(bar_->convertToNodeSpace(touch->getLocation()));
}

void CCSlide::release_drag() {
  // Lifting and cancelling both end here, and the flag keeps the release message to one per drag.
  if (!dragging_) return;
  dragging_ = false;
  SendParentFrameMessage(WM_SLIDER, kReleased, GetHandle());
}

void CCSlide::ccTouchEnded(engine::Touch*) { release_drag(); }

void CCSlide::ccTouchCancelled(engine::Touch*) { release_drag(); }
