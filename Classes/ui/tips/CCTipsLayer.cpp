/*
 * Keeps the open tips in two static pointers, newest and previous, and runs each tip's life from
 * overlay to removal. Entering the scene shifts the newest into the previous slot; leaving it, or
 * destruction, clears whichever slot names the tip. A press on an enabled button is tracked until
 * its release passes the click on, and a press elsewhere removes the tip. Closing from a button, a
 * touch or a newer tip runs through safeRemoveFromParent, so the notify handle hears of it while
 * the tip still has its parent.
 */
#include "Classes/ui/tips/CCTipsLayer.h"

#include "Classes/ui/widgets/CCButtonBase.h"
#include "engine_ext/window_functions.h"
#include "platform/engine/director.h"
#include "platform/engine/touch.h"

CCTipsLayer* CCTipsLayer::m_current = nullptr;
CCTipsLayer* CCTipsLayer::m_last = nullptr;

CCTipsLayer::CCTipsLayer(int template_id) : CCUILayer(template_id) {}

CCTipsLayer::~CCTipsLayer() { forget(); }

bool CCTipsLayer::init() {
  if (!CCUILayer::init()) return false;
  ModifyStyle(0, kTipStyle);
  m_adjust = engine::Point(0, 0);
  return true;
}

void CCTipsLayer::forget() {
  if (m_current == this) m_current = nullptr;
  if (m_last == this) m_last = nullptr;
}

void CCTipsLayer::onEnter() {
  CCUILayer::onEnter();
  setTouchPriority(kTouchPriority);
  setTouchMode(TouchMode::OneByOne);
  setTouchEnabled(true);
  // The rule runs each time a tip opens, so a tip that comes back from the
  // layer cache takes part like a new one.
  if (m_current == this) return;
  // With A previous and B newest, opening C closes A here, then leaves B previous and C newest.
  if (CCTipsLayer* oldest = m_last) oldest->safeRemoveFromParent();
  if (m_last == this) m_last = nullptr;
  m_last = m_current;
  m_current = this;
}

void CCTipsLayer::onExit() {
  forget();
  CCUILayer::onExit();
}

void CCTipsLayer::show() {
  // Without a notification node the tip gets no parent here and is only centred; a tip already on
  // the overlay isn't added twice.
  if (engine::Node* overlay = engine::Director::instance()->getNotificationNode()) {
    if (getParent() != overlay) overlay->addChild(this);
  }
  center_window();
}

bool CCTipsLayer::in_touch_area(engine::Touch* touch, const engine::Point& from) const {
  const engine::Point p = convertToNodeSpace(touch->getLocation());
  const engine::Size& s = getContentSize();
  return p.x >= from.x && p.x < s.width && p.y >= from.y && p.y < s.height;
}

bool CCTipsLayer::ccTouchBegan(engine::Touch* touch) {
  // A tip whose input is disabled neither takes the touch nor closes on it.
  if (GetStyle() & WS_INPUT_DISABLED) return false;
  m_pressed = nullptr;
  if (in_touch_area(touch, m_adjust)) {
    CCButtonBase* hit = hit_test(touch, nullptr);
    if (hit && hit->isEnabled() && checkTouchToParent(touch, hit)) {
      m_pressed = hit;
      hit->onButtonDown();
      track_main(hit);
      return true;
    }
  }
  safeRemoveFromParent();
  return false;
}

void CCTipsLayer::ccTouchEnded(engine::Touch* touch) {
  if (!in_touch_area(touch, engine::Point(0, 0))) return;
  CCButtonBase* tracked = m_tracked;
  if (tracked && hit_test(touch, nullptr)) {
    // The click may close the tip and take the button with it.
    retain();
    tracked->retain();
    m_pressed = nullptr;
    tracked->onButtonUp();
    on_item_click(tracked);
    track_main(nullptr);
    tracked->release();
    release();
    return;
  }
  track_main(nullptr);
}

void CCTipsLayer::ccTouchCancelled(engine::Touch* touch) {
  CCUILayer::ccTouchCancelled(touch);
  safeRemoveFromParent();
}

long CCTipsLayer::onButtonClicked(long command, long tag) {
  if (command == kCmdClose) {
    safeRemoveFromParent();
  } else if (m_notify) {
    CCSendMessage(m_notify, kMsgButtonClick, command, tag);
  }
  return 1;
}

void CCTipsLayer::safeRemoveFromParent() {
  if (!getParent()) return;
  // Leaving the parent may drop the last reference, so the tip holds itself until the function
  // ends.
  retain();
  if (m_notify) CCSendMessage(m_notify, kMsgTipClosed, 0, 0);
  if (GetStyle() & WS_INPUT_DISABLED) {
    enableAllChildLayer(this, 1);
    ModifyStyle(WS_INPUT_DISABLED, 0);
  }
  // The parent is tested again because a receiver of the closing message may already have detached
  // the tip.
  if (getParent()) removeFromParentAndCleanup(true);
  release();
}

void CCTipsLayer::closeAllTips() {
  if (CCTipsLayer* t = m_last) t->safeRemoveFromParent();
  if (CCTipsLayer* t = m_current) t->safeRemoveFromParent();
}

void CCTipsLayer::setReferencePosition(float x, float y, float w, float h) {
  const engine::Node* frame = getParentFrame();
  if (!frame) return;
  const engine::Size P = frame->getContentSize();
  const engine::Size T = getContentSize();
  // The right side is tried first. In a frame 960 wide, a tip 300 wide at x 800 clearing 80 would
  // end at 1180, so it flips to 800 - 300 - 80 = 420.
  float X = x + w;
  if (X + T.width > P.width) X = x - T.width - w;
  if (X < 0) X = 0;
  float Y;
  // When there is room below, the tip's top edge lines up with y + h: y 500, h 80 and a tip 400
  // high give 180.
  if (y + h >= T.height) {
    Y = y + h - T.height;
  } else {
    const float c = y - T.height / 2;
    if (c > 0) {
      Y = (y - h + T.height < P.height || y + T.height / 2 < P.height) ? c : P.height - T.height - kTopMargin;
    } else {
      Y = y - h > 0 ? y - h : kTopMargin;
    }
  }
  // The top margin is kept only if it fits: a tip 630 high in a frame of 640 is placed at 10,
  // without it.
  if (Y > P.height - T.height) Y = T.height + kTopMargin < P.height ? P.height - T.height - kTopMargin : P.height - T.height;
  setPosition(X, Y);
}
