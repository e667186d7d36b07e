/*
 * Moves content between cells by dragging; a cell's content is its child tagged kContentTag.
 * prepare_drag lifts the content into the drag layer, then accept puts it into the target cell,
 * cancel flies it back, or dock parks it in the target under kTempTag with the drag still open.
 * From the lift until commit, m_content holds a retained reference, so the node survives each
 * change of parent.
 */
#include "Classes/ui/widgets/CCCellDragView.h"

#include <cmath>

#include "Classes/ui/widgets/CCButtonBase.h"
#include "Classes/ui/widgets/widget_messages.h"

using engine::Node;
using engine::Point;
using engine::Size;

CCCellDragView* CCCellDragView::create() {
  auto* view = new CCCellDragView();
  view->init();
  view->autorelease();
  return view;
}

CCCellDragView* CCCellDragView::create(const Size& size) {
  CCCellDragView* view = create();
  view->setContentSize(size);
  return view;
}

CCCellDragView::~CCCellDragView() { set_content(nullptr); }

void CCCellDragView::set_content(Node* content) {
  // Retained before the old one is released, so setting the same node again cannot free it in
  // between.
  if (content) content->retain();
  if (m_content) m_content->release();
  m_content = content;
}

void CCCellDragView::move_into(Node* node, Node* cell, int tag, const Point& at) {
  // Leaving the old parent may drop the last other reference; this one bridges the gap until the
  // cell holds the node.
  node->retain();
  if (node->getParent()) node->removeFromParentAndCleanup(false);
  cell->addChild(node, kContentZ, tag);
  node->setPosition(at);
  node->release();
}

bool CCCellDragView::ccTouchBegan(engine::Touch* touch) {
  if (m_tracked || m_drag_source) return false;
  // A cell without content cannot be pressed.
  CCButtonBase* cell = hit_test(touch, nullptr);
  if (cell && !cell->getChildByTag(kContentTag)) return false;
  return CCDragView::ccTouchBegan(touch);
}

void CCCellDragView::ccTouchMoved(engine::Touch* touch) { track_move(m_content, touch); }

void CCCellDragView::prepare_drag() {
  Node* cell = m_drag_node;
  Node* content = cell && cell->getParent() == this ? cell->getChildByTag(kContentTag) : nullptr;
  if (!content || !m_drag_layer) return;
  m_dragging = true;
  // Sent while the content is still in its cell, so a receiver can find it there.
  SendParentFrameMessage(WM_DRAG_START, cell->GetHandle(), 0);
  m_drag_source = this;
  // A position inside the cell, which restore and accept both use to place the content.
  m_origin = content->getPosition();
  // Has to come before the removal, which could otherwise free the content.
  set_content(content);
  content->removeFromParentAndCleanup(false);
  m_drag_layer->addChild(content, kDragZ);
  content->setPosition(m_touch_point);
}

void CCCellDragView::cancel() {
  // With no flight to work out, the content goes back at once.
  Node* cell = m_drag_node;
  if (!m_content || !cell || !m_content->getParent()) {
    restore();
    return;
  }
  // From the view's space through world space into that of the content's present parent.
  const Point target = m_content->getParent()->convertToNodeSpace(convertToWorldSpace(cell->getPosition()));
  const Point d = target - m_content->getPosition();
  // Constant speed: an offset of (30, 40) is a distance of 50 and takes 50 / kReturnSpeed seconds.
  const float seconds = std::sqrt(d.x * d.x + d.y * d.y) / kReturnSpeed;
  fly_back(m_content, target, seconds);
}

void CCCellDragView::restore() {
  if (m_content && m_drag_node) move_into(m_content, m_drag_node, kContentTag, m_origin);
  commit();
}

void CCCellDragView::accept() {
  if (!m_content || !m_target_button) return;
  // The previous content is destroyed, but not when it is the dragged node itself.
  if (Node* old = m_target_button->getChildByTag(kContentTag); old && old != m_content) {
    m_target_button->removeChild(old, true);
  }
  move_into(m_content, m_target_button, kContentTag, m_origin);
  commit();
}

void CCCellDragView::dock() {
  if (!m_content || !m_target_button || !m_drag_layer) return;
  const Point at = drag_point_in(m_target_button, m_content->getPosition());
  // The separate tag leaves the cell's own content in place, and without a commit the drag can
  // still be accepted or restored.
  move_into(m_content, m_target_button, kTempTag, at);
}

void CCCellDragView::commit() {
  CCDragView::commit();
  set_content(nullptr);
  m_target_button = nullptr;
}

bool CCCellDragView::fill_cell(Node* content, int cell_tag) {
  Node* cell = getChildByTag(cell_tag);
  // On false the content has not been added and stays the caller's concern.
  if (!content || !cell || cell->getChildByTag(kContentTag)) return false;
  const Size& s = cell->getContentSize();
  cell->addChild(content, kContentZ, kContentTag);
  content->setPosition(s.width / 2, s.height / 2);
  return true;
}

Node* CCCellDragView::clear_cell(Node* cell, bool retain, bool cleanup) {
  if (!cell) return nullptr;
  // A docked node goes too, even when the cell has no content and null is returned.
  cell->removeChildByTag(kTempTag, true);
  Node* content = cell->getChildByTag(kContentTag);
  if (!content) return nullptr;
  // With retain set, this reference passes to the caller, who has to release it.
  content->retain();
  // Unless the caller keeps it, the content lives to the end of the frame, so
  // the pointer handed back stays good while the caller uses it.
  if (!retain) content->autorelease();
  cell->removeChild(content, cleanup);
  return content;
}

Node* CCCellDragView::clear_cell(int cell_tag, bool retain, bool cleanup) {
  return clear_cell(getChildByTag(cell_tag), retain, cleanup);
}

Node* CCCellDragView::get_cell(CCButtonBase* cell) const { return cell ? cell->getChildByTag(kContentTag) : nullptr; }

Node* CCCellDragView::get_cell(int cell_tag) const {
  Node* cell = getChildByTag(cell_tag);
  return cell ? cell->getChildByTag(kContentTag) : nullptr;
}

void CCCellDragView::clear_tmp(bool retain, bool cleanup) {
  if (m_content && m_content->getTag() == kTempTag && m_content->getParent()) {
    // The caller's own reference, taken before commit drops the view's.
    if (retain) m_content->retain();
    m_content->getParent()->removeChild(m_content, cleanup);
  }
  commit();
}
