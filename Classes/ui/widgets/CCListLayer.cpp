/*
 * Keeps a scrolling grid of items and tells clicks on their sub-items from presses on the items.
 * Children with a tag go into container_, which scroll_ shows, and order_ records their tags;
 * reLayout turns the order into rows and sizes the container. hit_test and hit_sub resolve
 * touches: tracked_ and trackedSub_ hold the press under way, while focused_ remembers the last
 * item pressed. Layout, hit tests and removal go by tag, so each item needs a tag of its own.
 */
#include "Classes/ui/widgets/CCListLayer.h"

#include <algorithm>
#include <vector>

#include "Classes/ui/widgets/widget_messages.h"
#include "platform/engine/director.h"
#include "platform/engine/touch.h"

using engine::Node;
using engine::Point;
using engine::Size;
using engine::Touch;

namespace {

bool contains(const Node* node, const Point& in_parent) { return node->boundingBox().containsPoint(in_parent); }

}  // namespace

CCListLayer* CCListLayer::create(const Size& viewSize, const Point& spacing, const Point& margin) {
  return engine::create_node<CCListLayer>(viewSize, spacing, margin);
}

CCListLayer::CCListLayer() {
  SetStyle(0);
  setTouchMode(TouchMode::OneByOne);
  setTouchPriority(kTouchPriority);
  setTouchEnabled(true);
}

bool CCListLayer::init(const Size& viewSize, const Point& spacing, const Point& margin) {
  Layer::init();
  viewSize_ = viewSize;
  spacing_ = spacing;
  margin_ = margin;
  setContentSize(viewSize);
  container_ = Node::create();
  container_->ModifyStyle(0, WS_NO_CLIP_TEST);
  container_->setContentSize(viewSize);
  scroll_ = CCScrollView2::create(viewSize, container_);
  scroll_->setTouchPriority(kScrollPriority);
  scroll_->m_notify = GetHandle();
  Layer::addChild(scroll_, 0, -1);
  return true;
}

void CCListLayer::addChild(Node* child, int zOrder, int tag) {
  // Tag -1 marks the layer's own children, which are neither laid out nor hit-tested.
  if (tag == -1) {
    Layer::addChild(child, zOrder, tag);
    return;
  }
  container_->addChild(child, zOrder, tag);
  order_.push_back(tag);
  if (!locked_) reLayout();
}

void CCListLayer::removeChild(Node* child, bool cleanup) {
  if (!child || child->getParent() != container_) {
    Layer::removeChild(child, cleanup);
    return;
  }
  auto it = std::find(order_.begin(), order_.end(), child->getTag());
  if (it != order_.end()) order_.erase(it);
  // Both pointers are dropped before the container lets go of the child, because clear_tracking
  // may still rescale its sub-item.
  if (child == focused_) focused_ = nullptr;
  if (child == tracked_) clear_tracking();
  container_->removeChild(child, cleanup);
  if (!locked_) reLayout();
}

void CCListLayer::removeAllChildrenWithCleanup(bool cleanup) {
  order_.clear();
  // This comes before the children go, since it may reset the scale of a tracked sub-item.
  clear_tracking();
  focused_ = nullptr;
  if (!locked_) {
    container_->setContentSize(viewSize_);
    scroll_->setContentOffset(Point(0, 0));
  }
  container_->removeAllChildrenWithCleanup(cleanup);
  contentHeight_ = 0;
}

void CCListLayer::set_column(int columns) {
  // reLayout divides by columns_, so zero must not get in.
  if (columns < 1) return;
  columns_ = columns;
  if (!locked_) reLayout();
}

// Locking lets many items be added or removed with one layout at the end instead of one for each.
void CCListLayer::lock_relayout(bool lock) {
  locked_ = lock;
  if (!lock) reLayout();
}

void CCListLayer::enable_scroll(bool on) { scroll_->setTouchEnabled(on); }

void CCListLayer::reLayout() {
  std::vector<Node*> items;
  for (int tag : placement_order()) {
    if (Node* item = container_->getChildByTag(tag)) items.push_back(item);
  }
  // Row heights: the tallest item of each row, in placement order.
  std::vector<float> rows;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const float h = items[i]->getContentSize().height;
    if (i % std::size_t(columns_) == 0) {
      rows.push_back(h);
    } else {
      // Index 0 has opened the first row, so rows.back() exists whenever this branch runs.
      rows.back() = std::max(rows.back(), h);
    }
  }
  // Two columns, item heights 30, 50 and 40, spacing 10 and margin 5 give rows of 50 and 40 and a
  // content height of 5 + 60 + 50 = 115.
  contentHeight_ = margin_.y;
  for (float h : rows) contentHeight_ += h + spacing_.y;
  if (contentHeight_ > viewSize_.height) {
    container_->setContentSize(Size(viewSize_.width, contentHeight_));
    // For a view 100 high and content 115 high the limit is -15, the offset that shows the top. A
    // lower offset, left over from longer content, would show empty space above the first row.
    if (scroll_->getContentOffset().y < viewSize_.height - contentHeight_) scroll_->move_to_top();
  }
  // y starts one spacing higher because each row takes off its height plus spacing. In a container
  // 115 high the example goes from 120 to 60 and then 10, the lower edges of the two rows.
  float y = container_->getContentSize().height + spacing_.y - margin_.y;
  float x = margin_.x;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i % std::size_t(columns_) == 0) {
      x = margin_.x;
      y -= rows[i / std::size_t(columns_)] + spacing_.y;
    }
    items[i]->setPosition(x, y);
    x += items[i]->getContentSize().width + spacing_.x;
  }
}

// The container can be taller than the view, so an item scrolled out of sight could still pass
// hit_test; this check keeps such touches out.
bool CCListLayer::inside_view(Touch* touch) const {
  const Point p = convertToNodeSpace(touch->getLocation());
  return p.x >= 0 && p.x < viewSize_.width && p.y >= 0 && p.y < viewSize_.height;
}

Node* CCListLayer::hit_test(Touch* touch) const {
  const Point p = container_->convertToNodeSpace(touch->getLocation());
  // Where items overlap, the one added first wins, whatever its z-order.
  for (int tag : order_) {
    Node* item = container_->getChildByTag(tag);
    if (item && item->isVisible() && !(item->GetStyle() & WS_INPUT_DISABLED) && contains(item, p)) return item;
  }
  return nullptr;
}

Node* CCListLayer::hit_sub(Node* item, Touch* touch) const {
  if (!item) return nullptr;
  const Point p = item->convertToNodeSpace(touch->getLocation());
  // Children whose tags are not in subItems_ are passed over, so a press on one counts as a press
  // on the item.
  for (const auto& entry : subItems_) {
    Node* sub = item->getChildByTag(entry.first);
    if (sub && sub->isVisible() && !(sub->GetStyle() & WS_INPUT_DISABLED) && contains(sub, p)) return sub;
  }
  return nullptr;
}

void CCListLayer::track_main(Node* item) { tracked_ = item; }

void CCListLayer::track_sub(Node* sub) {
  if (sub == trackedSub_) return;
  // The old sub-item gets its normal size back before the new one grows; either may be null.
  track_sub(trackedSub_, false);
  trackedSub_ = sub;
  track_sub(trackedSub_, true);
}

void CCListLayer::track_sub(Node* sub, bool on) {
  if (!sub) return;
  auto it = subItems_.find(sub->getTag());
  if (it != subItems_.end() && it->second == kScaledSubItem) sub->setScale(on ? 1.1f : 1.0f);
}

void CCListLayer::clear_tracking() {
  track_sub(nullptr);
  track_main(nullptr);
}

void CCListLayer::focus_main(Node* item) { focused_ = item; }

void CCListLayer::on_item_click(Node* item, Node* sub) {
  SendParentFrameMessage(WM_LIST_SUB_CLICK, long(item), long(sub));
}

long CCListLayer::OnWndMsg(unsigned message, long wparam, long lparam) {
  // scroll_ got this layer's handle as m_notify; its scroll messages are handed on to the frame,
  // and the frame's answer is returned.
  if (message == WM_SCROLLING || message == WM_SCROLL_SETTLED) return SendParentFrameMessage(message, wparam, lparam);
  return 0;
}

bool CCListLayer::ccTouchBegan(Touch* touch) {
  if (!touchable_up_to_root(this) || !inside_view(touch)) return false;
  Node* item = hit_test(touch);
  if (Node* sub = hit_sub(item, touch)) {
    track_main(item);
    track_sub(sub);
    return true;
  }
  // A press beside the sub-items only moves the focus and is not claimed, so ccTouchMoved and
  // ccTouchEnded do not follow it.
  clear_tracking();
  if (item) focus_main(item);
  return false;
}

void CCListLayer::ccTouchMoved(Touch* touch) {
  Node* under = hit_test(touch);
  // The focused item is not tracked here, so moving over it hands hit_sub a null and lets go of
  // the sub-item.
  track_main(under == focused_ ? nullptr : under);
  track_sub(hit_sub(tracked_, touch));
}

void CCListLayer::ccTouchEnded(Touch* touch) {
  if (!inside_view(touch)) {
    // The pressed look of the sub-item does not outlive the touch.
    clear_tracking();
    return;
  }
  if (trackedSub_) {
    // The pointers are copied and tracking is cleared before the click goes out, since the frame
    // may remove the item in answer. The hit test afterwards looks afresh instead of reusing them.
    Node* item = tracked_;
    Node* sub = trackedSub_;
    clear_tracking();
    on_item_click(item, sub);
  }
  if (Node* under = hit_test(touch)) focus_main(under);
  clear_tracking();
}

void CCListLayer::ccTouchCancelled(Touch*) { clear_tracking(); }

void CCListLayer::registerWithTouchDispatcher() {
  engine::Director::instance()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), swallows_);
}

void CCListLayer::onEnter() {
  // registerWithTouchDispatcher reads this priority, so it is set before Layer::onEnter.
  setTouchPriority(listPriority_);
  Layer::onEnter();
}

CCStackListLayer* CCStackListLayer::create(const Size& viewSize, const Point& spacing, const Point& margin) {
  return engine::create_node<CCStackListLayer>(viewSize, spacing, margin);
}

// Items added as 1, 2, 3 are placed 3, 2, 1, so the newest takes the first cell. Only the
// placement is reversed: hit_test still walks order_ itself.
std::list<int> CCStackListLayer::placement_order() const {
  std::list<int> order = getItemOrder();
  order.reverse();
  return order;
}
