// The screen's one touch model over the buttons among its direct children.
#include <cmath>

#include "Classes/ui/templates/CCUILayer.h"
#include "Classes/ui/widgets/CCButtonBase.h"
#include "platform/engine/touch.h"

bool CCUILayer::contains(const engine::Node* node, engine::Touch* touch) const {
  // The test runs in the node's own space, so its position and scale are already accounted for.
  // The far edges are excluded: x = 100 misses a node 100 wide, so neighbours that share an edge
  // do not both claim a touch.
  const engine::Point p = node->convertToNodeSpace(touch->getLocation());
  const engine::Size& s = node->getContentSize();
  return p.x >= 0 && p.x < s.width && p.y >= 0 && p.y < s.height;
}

CCButtonBase* CCUILayer::hit_test(engine::Touch* touch, CCButtonBase* skip) const {
  for (CCButtonBase* b : m_track_list) {
    if (!b || b == skip || !b->isVisible() || (b->GetStyle() & WS_INPUT_DISABLED) || !b->isEnabled()) continue;
    if (contains(b, touch)) return b;
  }
  return nullptr;
}

bool CCUILayer::checkTouchToParent(engine::Touch* touch, engine::Node* node) const {
  for (engine::Node* n = node->getParent(); n; n = n->getParent()) {
    if (!(n->GetStyle() & WS_NO_CLIP_TEST) && !contains(n, touch)) return false;
    // The stop comes after the test, so the root must itself contain the touch, but nothing above
    // it matters.
    if (n->GetStyle() & WS_TOP) break;
  }
  return true;
}

bool CCUILayer::ccTouchBegan(engine::Touch* touch) {
  if (GetStyle() & WS_INPUT_DISABLED) return false;
  for (const engine::Node* n = this; n; n = n->getParent()) {
    if (!n->isVisible() || (n->GetStyle() & WS_INPUT_DISABLED)) return false;
    if (n->GetStyle() & WS_TOP) break;
  }
  m_pressed = nullptr;
  if (!contains(this, touch)) return false;
  CCButtonBase* hit = hit_test(touch, nullptr);
  // Only the front-most hit is considered. If an ancestor clips it, the touch is refused, not
  // offered to a button underneath.
  if (!hit || !hit->isEnabled() || !checkTouchToParent(touch, hit)) return false;
  m_pressed = hit;
  hit->onButtonDown();
  track_main(hit);
  return true;
}

void CCUILayer::ccTouchMoved(engine::Touch* touch) {
  CCButtonBase* under = contains(this, touch) ? hit_test(touch, nullptr) : nullptr;
  // Sliding moves the selection from button to button, so the one clicked at the end need not be
  // the one pressed unless kSameButton is set.
  if (under != m_tracked) track_main(under);
}

void CCUILayer::ccTouchEnded(engine::Touch* touch) {
  CCButtonBase* candidate = nullptr;
  if (contains(this, touch)) {
    CCButtonBase* hit = hit_test(touch, nullptr);
    // The click goes to the tracked button; the hit only shows that the finger is still over some
    // button.
    candidate = hit ? m_tracked : nullptr;
    const engine::Point moved = touch->getLocation() - touch->getStartLocation();
    // The limit applies to each axis separately: a move of (8, 9) still clicks, (11, 0) does not.
    if (candidate && (m_flags & kClickSlop) &&
        (std::fabs(moved.x) > kClickSlopPoints || std::fabs(moved.y) > kClickSlopPoints)) {
      candidate = nullptr;
    }
    if (candidate && (m_flags & kSameButton) && hit != m_pressed) candidate = nullptr;
    if (GetStyle() & WS_INPUT_DISABLED) candidate = nullptr;
    track_main(nullptr);
  }
  // The handlers below may take the button off the screen.
  if (candidate) candidate->retain();
  if (CCButtonBase* pressed = m_pressed) {
    m_pressed = nullptr;
    pressed->onButtonUp();
  }
  if (candidate) {
    // onButtonUp may have removed the button. The retain keeps it alive for this test, but a
    // button no longer on this screen gets no click.
    if (candidate->getParent() == this) on_item_click(candidate);
    candidate->release();
  }
}

void CCUILayer::ccTouchCancelled(engine::Touch*) {
  if (CCButtonBase* pressed = m_pressed) {
    m_pressed = nullptr;
    pressed->onButtonUp();
  }
  track_main(nullptr);
}

void CCUILayer::track_main(CCButtonBase* button) {
  if (button == m_tracked) return;
  // The old button is unselected before the new one is selected. The two-argument form ignores
  // null, so moving to or from no button needs no special case.
  track_main(m_tracked, false);
  m_tracked = button;
  track_main(m_tracked, true);
}

void CCUILayer::track_main(CCButtonBase* button, bool on) {
  if (!button) return;
  if (on) {
    button->selected();
  } else {
    button->unselected();
  }
}

void CCUILayer::on_item_click(CCButtonBase* button) { button->onClick(); }
