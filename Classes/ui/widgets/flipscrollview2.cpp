/*
 * Turns free dragging into page steps on top of the engine's ScrollView. Touches go on to the base
 * class, and an ended or cancelled one then runs settle, which picks a page, clamps it and starts
 * the slide. page_ changes as soon as the page is picked, before the container arrives there.
 * notifying_ decides whether the release and the slide send messages.
 */
#include "Classes/ui/widgets/flipscrollview2.h"

#include <cmath>
#include <cstdlib>

#include "Classes/ui/widgets/widget_messages.h"
#include "engine_ext/window_functions.h"
#include "platform/engine/action_instant.h"
#include "platform/engine/action_interval.h"
#include "platform/engine/touch.h"

using engine::Point;
using engine::Size;

namespace {
constexpr float kSettleSeconds = 0.3f;
constexpr float kMoveToPageSeconds = 0.2f;
}  // namespace

flipscrollview2* flipscrollview2::create(const Size& viewSize, engine::Node* container) {
  auto* view = new flipscrollview2();
  view->init(viewSize, container);
  view->setDirection(Direction::Horizontal);
  view->autorelease();
  return view;
}

float flipscrollview2::page_width() const {
  return pageSize_.width > 0 ? pageSize_.width : getViewSize().width;
}

int flipscrollview2::get_page_count() const {
  const float content = getContainer()->getContentSize().width;
  const float view = getViewSize().width;
  // Several pages may fit in the view, so this counts stops: content 1000, view 400 and page 200
  // give ceil(600 / 200) + 1 = 4. The other case rounds to the nearest page.
  if (pageSize_.width > 0) return int(std::ceil((content - view) / pageSize_.width)) + 1;
  return view > 0 ? int(std::floor(content / view + 0.5f)) : 0;
}

void flipscrollview2::notify(unsigned message, long wparam) {
  if (m_notify != -1) CCSendMessage(m_notify, message, wparam, GetHandle());
}

bool flipscrollview2::ccTouchBegan(engine::Touch* touch) {
  // Goes up to the root without stopping at a WS_TOP node, unlike touchable_up_to_root, and tests
  // the disabled bit on this view alone.
  for (const engine::Node* n = this; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  if (GetStyle() & WS_INPUT_DISABLED) return false;
  // An animated move_to_page may have left the flag set; a new touch has to earn it again by
  // swiping.
  notifying_ = false;
  return ScrollView::ccTouchBegan(touch);
}

void flipscrollview2::ccTouchMoved(engine::Touch* touch) {
  const Point from = touch->getStartLocation();
  const Point at = touch->getLocation();
  if (!notifying_ && (std::fabs(at.x - from.x) >= swipeDistance_ || std::fabs(at.y - from.y) >= swipeDistance_)) {
    // Latched, so one touch sends the swipe message once.
    notifying_ = true;
    notify(WM_PAGE_SWIPE, 0);
  }
  ScrollView::ccTouchMoved(touch);
}

void flipscrollview2::ccTouchEnded(engine::Touch* touch) {
  ScrollView::ccTouchEnded(touch);
  settle();
}

void flipscrollview2::ccTouchCancelled(engine::Touch* touch) {
  ScrollView::ccTouchCancelled(touch);
  settle();
}

void flipscrollview2::settle() {
  const float width = page_width();
  if (width <= 0) return;
  const float d = -getContentOffset().x / width;
  int page = page_;
  if (pageSize_.width > 0) {
    // Both ways turn only past the threshold: forward from the page below d,
    // backward from the page above it.
    if (float(page_) < d) {
      // From page 0 with threshold 0.2, d = 1.3 gives page 2 and d = 1.1 gives page 1, so one
      // release can cross several pages.
      page = int(std::floor(d));
      if (d - std::floor(d) > threshold_) ++page;
    } else {
      page = int(std::ceil(d));
      if (std::ceil(d) - d > threshold_) --page;
    }
  } else if (d - float(page_) > threshold_) {
    // View-wide pages turn one at a time: from page 1 even d = 2.9 gives page 2.
    ++page;
  } else if (float(page_) - d > threshold_) {
    --page;
  }
  const int count = get_page_count();
  // The upper bound goes first, so a count of 0 gives -1 here and then 0 below.
  if (page > count - 1) page = count - 1;
  if (page < 0) page = 0;
  page_ = page;
  if (notifying_) notify(WM_PAGE_CHOSEN, page_);
  slide_to_page(kSettleSeconds);
}

void flipscrollview2::slide_to_page(float seconds) {
  engine::Node* container = getContainer();
  // A slide still running would pull the container towards its old page.
  container->stopActionByTag(kOffsetActionTag);
  const bool report = notifying_;
  const int page = page_;
  std::vector<engine::FiniteTimeAction*> steps{engine::MoveTo::create(seconds, Point(-float(page) * page_width(), 0))};
  // The page is captured by value, so the message names this slide's target even if page_ has
  // changed since.
  if (report) steps.push_back(engine::CallFunc::create([this, page] { notify(WM_PAGE_SETTLED, page); }));
  engine::Action* move = engine::Sequence::create(steps);
  move->setTag(kOffsetActionTag);
  container->runAction(move);
}

void flipscrollview2::move_to_page(int page, bool animate) {
  if (page < 0 || page >= get_page_count()) return;
  page_ = page;
  if (animate) {
    // Makes slide_to_page append the settled message although no swipe took place; the jump below
    // sends it directly.
    notifying_ = true;
    slide_to_page(kMoveToPageSeconds);
    return;
  }
  setContentOffset(Point(-float(page) * page_width(), 0));
  notify(WM_PAGE_SETTLED, page_);
}
