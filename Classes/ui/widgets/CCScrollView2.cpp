/*
 * Adds a fling and an edge snap to the engine's scroll view. Touch handlers record the state and
 * the last move's speed, and update, scheduled while the view is on stage, turns that speed into
 * offset steps after release. Once the speed reaches 0, check_borden corrects the offset and
 * reports settling. The code works along one axis through offset, viewLength and contentLength.
 */
#include "Classes/ui/widgets/CCScrollView2.h"

#include "Classes/ui/widgets/widget_messages.h"
#include "engine_ext/window_functions.h"
#include "platform/engine/touch.h"

using engine::Point;
using engine::Size;

namespace {

constexpr float kInsideDecay = 1;
constexpr float kEdgeDecay = 20;

// The speed one decay step nearer to 0.
float decay(float speed, float step) {
  // Stops at 0 instead of crossing it: with step 1, 5 becomes 4 and 0.5 becomes 0; with step 20,
  // -30 becomes -10.
  if (speed > 0) return speed <= step ? 0 : speed - step;
  return speed >= -step ? 0 : speed + step;
}

}  // namespace

CCScrollView2* CCScrollView2::create(const Size& viewSize, engine::Node* container) {
  auto* view = new CCScrollView2();
  view->init(viewSize, container);
  view->setDirection(Direction::Vertical);
  view->autorelease();
  return view;
}

CCScrollView2::CCScrollView2() = default;

float CCScrollView2::offset() const { return vertical() ? getContentOffset().y : getContentOffset().x; }
float CCScrollView2::viewLength() const { return vertical() ? getViewSize().height : getViewSize().width; }
float CCScrollView2::contentLength() const {
  const Size& c = getContainer()->getContentSize();
  return vertical() ? c.height : c.width;
}

void CCScrollView2::notify(unsigned message) {
  if (m_notify != -1) CCSendMessage(m_notify, message, 0, GetHandle());
}

void CCScrollView2::setContainerContentSize(const Size& size) { getContainer()->setContentSize(size); }

// Goes to the lowest offset when the content is larger: view 400 and content 1000 give -600, which
// lines up the top edges. Shorter vertical content, say 300, sits at 100, against the top.
// Horizontally this is the right end of the content.
void CCScrollView2::move_to_top() {
  const Size& view = getViewSize();
  const Size& content = getContainer()->getContentSize();
  if (vertical()) {
    setContentOffset(Point(0, view.height - content.height));
  } else {
    setContentOffset(Point(view.width > content.width ? 0 : view.width - content.width, 0), true);
  }
}

void CCScrollView2::move_to_bottom() {
  const Size& view = getViewSize();
  const Size& content = getContainer()->getContentSize();
  if (vertical()) {
    setContentOffset(Point(0, view.height > content.height ? view.height - content.height : 0));
  } else {
    setContentOffset(Point(view.width > content.width ? view.width - content.width : 0, 0), true);
  }
}

// Larger content may rest anywhere from viewLength - contentLength to 0, for example -600 to 0.
// Above 0 it returns to 0, below the minimum to the minimum. Content that fits is placed by
// move_to_top. Settling is reported even when nothing had to move.
void CCScrollView2::check_borden() {
  if (contentLength() > viewLength()) {
    if (offset() > 0) {
      move_to_bottom();
    } else if (offset() < viewLength() - contentLength()) {
      move_to_top();
    }
  } else {
    move_to_top();
  }
  notify(WM_SCROLL_SETTLED);
}

bool CCScrollView2::ccTouchBegan(engine::Touch* touch) {
  // A touch turned down here leaves state_ alone, so a running fling carries on.
  if (!touchable_up_to_root(this)) return false;
  state_ = kTouching;
  return ScrollView::ccTouchBegan(touch);
}

void CCScrollView2::ccTouchMoved(engine::Touch* touch) {
  // Both points are converted to the view's own space, so the speed is in the same units as the
  // view's coordinates.
  const Point delta = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
  speed_ = vertical() ? delta.y : delta.x;
  direction_ = speed_ > 0 ? 1 : (speed_ < 0 ? -1 : 0);
  notify(WM_SCROLLING);
  ScrollView::ccTouchMoved(touch);
}

void CCScrollView2::ccTouchEnded(engine::Touch* touch) {
  state_ = kReleased;
  ScrollView::ccTouchEnded(touch);
}

void CCScrollView2::ccTouchCancelled(engine::Touch* touch) {
  state_ = kReleased;
  ScrollView::ccTouchCancelled(touch);
}

void CCScrollView2::update(float) {
  if (state_ != kReleased) return;
  notify(WM_SCROLLING);
  const bool larger = contentLength() > viewLength();
  if (speed_ > 0) {
    // Only the edge ahead of the movement counts, so content coming back from beyond the other
    // edge slows gently. Content that fits in the view takes the strong decay throughout.
    speed_ = decay(speed_, larger && offset() <= 0 ? kInsideDecay : kEdgeDecay);
  } else if (speed_ < 0) {
    speed_ = decay(speed_, larger && offset() >= viewLength() - contentLength() ? kInsideDecay : kEdgeDecay);
  } else {
    state_ = kIdle;
    check_borden();
    return;
  }
  // The speed is reduced before the step: a release at 3 inside the content moves 2, then 1, then
  // nothing, and the following frame settles.
  if (speed_ != 0) {
    const Point step = vertical() ? Point(0, speed_) : Point(speed_, 0);
    setContentOffset(getContentOffset() + step);
  }
}

void CCScrollView2::onEnter() {
  ScrollView::onEnter();
  scheduleUpdate();
}

void CCScrollView2::onExit() {
  unscheduleUpdate();
  ScrollView::onExit();
}
