/*
 * Runs one drag from press to drop as a small state machine. ccTouchBegan stores the pressed node
 * and starts the timer, the timer message calls prepare_drag, moves shift the node, and the end of
 * the touch goes through track_end to cancel, accept or dock. m_drag_source and m_dragging mark a
 * lifted button, m_drag_node holds a reference to it, and commit() clears all three.
 */
#include "Classes/ui/widgets/CCDragView.h"

#include <memory>

#include "Classes/ui/widgets/CCButtonBase.h"
#include "Classes/ui/widgets/widget_messages.h"
#include "platform/engine/action_instant.h"
#include "platform/engine/action_interval.h"
#include "platform/engine/touch.h"

using engine::Node;
using engine::Point;
using engine::Size;

CCDragView* CCDragView::create() {
  auto* view = new CCDragView();
  view->init();
  view->autorelease();
  return view;
}

CCDragView* CCDragView::create(const Size& size, const Point& spacing, const Point& margin) {
  CCDragView* view = create();
  view->setContentSize(size);
  view->set_spacing(spacing);
  view->set_margin(margin);
  return view;
}

CCDragView::~CCDragView() { set_drag_node(nullptr); }

bool CCDragView::init() {
  CCLayoutView::init();
  ModifyStyle(WS_TOP, 0);
  return true;
}

void CCDragView::add_friend_view(CCUILayer* view) {
  if (view && view != this) m_friends.push_back(view);
}

// The new node is retained before the old one is released, so passing the node already held cannot
// destroy it.
void CCDragView::set_drag_node(Node* node) {
  if (node) node->retain();
  if (m_drag_node) m_drag_node->release();
  m_drag_node = node;
}

void CCDragView::onEnter() {
  CCLayoutView::onEnter();
  m_drag_layer = nullptr;
  for (Node* n = getParent(); n; n = n->getParent()) {
    if (n->isVisible() && (n->GetStyle() & WS_TOP)) {
      m_drag_layer = n;
      break;
    }
  }
}

bool CCDragView::ccTouchBegan(engine::Touch* touch) {
  // m_drag_source outlasts the touch while a cancelled button flies back or a docked one waits, so
  // no second press can overwrite the saved origin.
  if (m_tracked || m_drag_source) return false;
  if (!CCLayoutView::ccTouchBegan(touch)) return false;
  set_drag_node(m_tracked);
  m_long_press_pending = true;
  m_dragging = false;
  SetTimer(kLongPressTimer, unsigned(m_long_press_ms));
  // prepare_drag puts the button at this point; moves before the lift do not update it.
  if (m_drag_layer) m_touch_point = m_drag_layer->convertToNodeSpace(touch->getLocation());
  return true;
}

long CCDragView::OnWndMsg(unsigned message, long wparam, long lparam) {
  if (message == WM_TIMER_MSG && wparam == kLongPressTimer) {
    KillTimer(kLongPressTimer);
    if (m_long_press_pending) prepare_drag();
    m_long_press_pending = false;
    return 1;
  }
  return CCLayoutView::OnWndMsg(message, wparam, lparam);
}

void CCDragView::prepare_drag() {
  auto* button = dynamic_cast<CCButtonBase*>(m_drag_node);
  // Without a drag layer nothing is lifted: m_dragging stays false and the release counts as a
  // tap.
  if (!button || button->getParent() != this || !m_drag_layer) return;
  m_dragging = true;
  SendParentFrameMessage(WM_DRAG_START, button->GetHandle(), 0);
  m_drag_source = this;
  m_origin = button->getPosition();
  m_origin_in_drag_layer = m_drag_layer->convertToNodeSpace(convertToWorldSpace(m_origin));
  // The z-order has to be read before the button joins the drag layer, where it becomes kDragZ.
  backZorder();
  removeChild(button, false);  // m_drag_node keeps it alive
  m_drag_layer->addChild(button, kDragZ);
  button->setPosition(m_touch_point);
}

void CCDragView::backZorder() {
  if (m_drag_node) m_origin_z = m_drag_node->getZOrder();
}

void CCDragView::track_move(Node* node, engine::Touch* touch) {
  if (!m_dragging || !node || !node->getParent()) return;
  node->setPosition(node->getParent()->convertToNodeSpace(touch->getLocation()));
}

void CCDragView::ccTouchMoved(engine::Touch* touch) { track_move(m_drag_node, touch); }

void CCDragView::ccTouchEnded(engine::Touch* touch) {
  // The dragged button follows the finger and would otherwise be the hit itself.
  auto* skip = dynamic_cast<CCButtonBase*>(m_drag_node);
  m_target_view = this;
  m_target_button = hit_test(touch, skip);
  if (!m_target_button) {
    // Own buttons win over those of friends, and friends are tried in the order they were added.
    // With no hit the target view stays this one.
    for (CCUILayer* view : m_friends) {
      if (CCButtonBase* hit = view->hit_test(touch, skip)) {
        m_target_view = view;
        m_target_button = hit;
        break;
      }
    }
  }
  m_pressed = nullptr;
  track_end(m_drag_node, m_target_button);
}

void CCDragView::ccTouchCancelled(engine::Touch*) {
  m_target_view = this;
  m_target_button = nullptr;
  m_pressed = nullptr;
  track_end(m_drag_node, nullptr);
}

void CCDragView::track_end(Node* node, CCButtonBase* button) {
  KillTimer(kLongPressTimer);
  m_long_press_pending = false;
  const long pressed = node ? node->GetHandle() : 0;
  const long target = button ? button->GetHandle() : 0;
  retain();  // the frame's answer may take the view away
  if (m_dragging) {
    finish_drop(SendParentFrameMessage(WM_DRAG_DROP, pressed, target));
  } else {
    SendParentFrameMessage(WM_DRAG_DROP, pressed, target);
    SendParentFrameMessage(WM_DRAG_TAP, pressed, GetHandle());
    commit();
  }
  release();
}

void CCDragView::finish_drop(long answer) {
  if (answer == 0) {
    cancel();
  } else if (answer == 1) {
    accept();
  } else {
    dock();
  }
}

void CCDragView::cancel() {
  // With no node there is no flight whose end would call restore(), so the drag is closed here.
  if (!m_drag_node) {
    commit();
    return;
  }
  fly_back(m_drag_node, m_origin_in_drag_layer, kCancelSeconds);
}

void CCDragView::fly_back(Node* node, const Point& to, float seconds) {
  retain();
  // The callback holds the extra reference through this pointer, so it is released whether the
  // flight ends or is stopped before restore().
  std::shared_ptr<CCDragView> view(this, [](CCDragView* v) { v->release(); });
  node->stopAllActions();
  node->runAction(engine::Sequence::create(
      {engine::MoveTo::create(seconds, to), engine::CallFunc::create([view] { view->restore(); })}));
}

void CCDragView::restore() {
  if (Node* node = m_drag_node) {
    node->retain();
    if (node->getParent()) node->removeFromParentAndCleanup(false);
    addChild(node, m_origin_z);
    // m_origin and m_origin_in_drag_layer are the same spot in two spaces, so the change of parent
    // after the flight shows no jump.
    node->setPosition(m_origin);
    node->release();
  }
  commit();
}

Point CCDragView::drag_point_in(const Node* node, const Point& in_drag_layer) const {
  return node->convertToNodeSpace(m_drag_layer->convertToWorldSpace(in_drag_layer));
}

void CCDragView::dock() {
  Node* node = m_drag_node;
  if (!node || !m_drag_layer) return;
  CCUILayer* target = m_target_view ? m_target_view : this;
  // The node's position is still in drag layer space; converting it by way of world space keeps
  // the button where it was dropped on the screen.
  const Point at = drag_point_in(target, node->getPosition());
  // The node leaves the drag layer for the view it was dropped on, its own view included.
  if (node->getParent() != target) {
    node->retain();
    node->removeFromParentAndCleanup(false);
    target->addChild(node, m_origin_z);
    node->release();
  }
  node->setPosition(at);
}

void CCDragView::accept() {
  dock();
  commit();
}

// Closes a tap, an accepted drop and a finished flight back. A plain dock() does not get here, so
// the view refuses new presses until commit() is called from outside.
void CCDragView::commit() {
  m_drag_source = nullptr;
  m_dragging = false;
  track_main(nullptr);
  set_drag_node(nullptr);
}
