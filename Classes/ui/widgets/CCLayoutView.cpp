/*
 * Computes where children belong and moves them there, at once or by animation. walk() is the
 * single source of slots: it gathers and sorts the children, then advances a position x, y and
 * yields one centre per child. reLayout applies the whole list, calc_position picks one entry, and
 * animation_near_node uses the entries behind a given child. Changing the spacing, margin or
 * direction moves nothing until one of these is called.
 */
#include "Classes/ui/widgets/CCLayoutView.h"

#include <algorithm>

#include "Classes/ui/widgets/CCButtonBase.h"
#include "Classes/ui/widgets/widget_messages.h"
#include "engine_ext/window_functions.h"
#include "platform/engine/action_instant.h"
#include "platform/engine/action_interval.h"

using engine::Node;
using engine::Point;
using engine::Size;

CCLayoutView* CCLayoutView::create() {
  auto* view = new CCLayoutView();
  view->init();
  view->autorelease();
  return view;
}

CCLayoutView* CCLayoutView::create(const Size& size, const Point& spacing, const Point& margin) {
  CCLayoutView* view = create();
  view->setContentSize(size);
  view->m_spacing = spacing;
  view->m_margin = margin;
  return view;
}

CCLayoutView::CCLayoutView(int template_id) : CCUILayer(template_id) { m_priority = kTouchPriority; }

std::vector<CCLayoutView::Slot> CCLayoutView::walk(const Node* extra, bool one_row) const {
  std::vector<Node*> nodes;
  float row_height = 0;
  for (Node* child : getChildren()) {
    // extra is let in even when hidden, so a slot can be worked out for a child before it is
    // shown.
    if (!child->isVisible() && child != extra) continue;
    if (nodes.size() == kMaxChildren) break;
    nodes.push_back(child);
    row_height = std::max(row_height, child->getContentSize().height);
  }
  // The sort is stable, so children with equal tags keep their child order.
  std::stable_sort(nodes.begin(), nodes.end(), [](const Node* a, const Node* b) { return a->getTag() < b->getTag(); });

  const Size& view = getContentSize();
  // y grows upwards, so rows from the top step down: height 40 and spacing 10 give -50.
  const float row_step = (row_height + m_spacing.y) * (m_bottom_up ? 1 : -1);
  float x = m_right_to_left ? view.width - m_margin.x : m_margin.x;
  float y = m_bottom_up ? m_margin.y : view.height - m_margin.y;
  bool row_empty = true;
  std::vector<Slot> slots;
  for (Node* node : nodes) {
    const float w = node->getContentSize().width, h = node->getContentSize().height;
    float centre_x;
    if (!m_right_to_left) {
      // With a view 100 wide, margin 5, spacing 5 and children 40 wide, the first two centre at 25
      // and 70. The third would reach 135, so it wraps to 25 in the next row. row_empty spares the
      // very first child, which stays in the first row even if it is too wide.
      if (x + w > view.width && !row_empty) {
        if (one_row) break;
        x = m_margin.x;
        y += row_step;
      }
      centre_x = x + w / 2;
      x += w + m_spacing.x;
    } else {
      // The mirror case: x is the right edge of the free space, and a left edge below 0 starts a
      // new row.
      float left = x - w;
      if (left < 0 && !row_empty) {
        if (one_row) break;
        left = view.width - m_margin.x - w;
        y += row_step;
      }
      centre_x = left + w / 2;
      x = left - m_spacing.x;
    }
    row_empty = false;
    const float sign = m_bottom_up ? 1 : -1;  // from the row's edge into the row
    float centre_y;
    // Counted from the top with y 100, a row 40 high and a child 20 high, edge gives 90 and centre
    // 80.
    if (m_valign == kVAlignEdge) {
      centre_y = y + sign * h / 2;
    } else if (m_valign == kVAlignCentre) {
      centre_y = y + sign * row_height / 2;
    } else {
      centre_y = y - h + row_height / 2;
    }
    slots.push_back({node, Point(centre_x, centre_y)});
  }
  return slots;
}

void CCLayoutView::reLayout() {
  for (const Slot& slot : walk(nullptr, false)) slot.node->setPosition(slot.centre);
}

Point CCLayoutView::calc_position(int tag) const {
  const Node* node = getChildByTag(tag);
  if (!node) return Point();
  for (const Slot& slot : walk(node, false)) {
    if (slot.node == node) return slot.centre;
  }
  return Point();
}

void CCLayoutView::animation_near_node(int tag) {
  const Node* node = getChildByTag(tag);
  if (!node) return;
  bool after = false;
  for (const Slot& slot : walk(node, true)) {
    if (after) slot.node->runAction(engine::MoveTo::create(kInsertSeconds, slot.centre));
    // Set after the test above, so the child itself is not moved here.
    if (slot.node == node) after = true;
  }
}

void CCLayoutView::node_animation_from(Node* node, const Point& from) {
  if (!node || node->getParent() != this) return;
  // The slot is looked up by tag, so the node needs a tag no sibling shares.
  const Point slot = calc_position(node->getTag());
  node->setVisible(true);
  node->setPosition(from);
  engine::FiniteTimeAction* fly = engine::Spawn::create(
      {engine::MoveTo::create(kInsertSeconds, slot), engine::RotateBy::create(kInsertSeconds, 360)});
  node->runAction(engine::Sequence::create({fly, engine::CallFuncN::create([this](Node* n) { animation_over(n); })}));
  // The neighbours move for the same kInsertSeconds, so the gap opens while the node arrives.
  animation_near_node(node->getTag());
}

void CCLayoutView::node_animation_from(int tag, const Point& from) { node_animation_from(getChildByTag(tag), from); }

void CCLayoutView::node_animation_from_by_cmd(int command, const Point& from) {
  node_animation_from(getButtonByCmd(command), from);
}

void CCLayoutView::animation_over(Node* node) {
  if (Node* root = getParentTop()) CCSendMessage(root->GetHandle(), WM_INSERT_DONE, node->GetHandle(), long(node));
}
