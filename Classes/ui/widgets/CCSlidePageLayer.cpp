/*
 * Routes tagged children into a scrolling container as pages and lays them out side by side.
 * order_ keeps the page tags in sequence, and reLayout finds each page again by its tag, so tags
 * must be unique among pages. Adding and removing adjust contentWidth_ by one page width, then lay
 * out unless locked. The pager's messages arrive at OnWndMsg and go on to the frame.
 */
#include "Classes/ui/widgets/CCSlidePageLayer.h"

#include <algorithm>

#include "Classes/ui/widgets/widget_messages.h"

using engine::Node;
using engine::Point;
using engine::Size;

namespace {
constexpr int kPagerZ = 5;
}  // namespace

CCSlidePageLayer* CCSlidePageLayer::create(const Size& viewSize, const Point& pageOffset) {
  return engine::create_node<CCSlidePageLayer>(viewSize, pageOffset);
}

bool CCSlidePageLayer::init(const Size& viewSize, const Point& pageOffset) {
  Layer::init();
  viewSize_ = viewSize;
  pageOffset_ = pageOffset;
  setContentSize(viewSize);
  container_ = Node::create();
  container_->ModifyStyle(0, WS_NO_CLIP_TEST);
  container_->setContentSize(viewSize);
  pager_ = flipscrollview2::create(viewSize, container_);
  pager_->setTouchPriority(kPagerPriority);
  // Makes this layer the receiver of the pager's messages, which OnWndMsg forwards.
  pager_->m_notify = GetHandle();
  // The base version is called by name because this class's addChild would take tag 0 for a page
  // and put the pager into its own container.
  Layer::addChild(pager_, kPagerZ, 0);
  return true;
}

void CCSlidePageLayer::add_page(Node* page, int zOrder, int tag) {
  page->ModifyStyle(WS_TOP, 0);
  container_->addChild(page, zOrder, tag);
  order_.push_back(tag);
}

void CCSlidePageLayer::addChild(Node* child, int zOrder, int tag) {
  if (tag == -1) {
    Layer::addChild(child, zOrder, tag);
    return;
  }
  add_page(child, zOrder, tag);
  set_content_width(contentWidth_ + page_width());
  if (!locked_) reLayout();
}

void CCSlidePageLayer::remove_page(Node* page, bool cleanup) {
  auto it = std::find(order_.begin(), order_.end(), page->getTag());
  if (it != order_.end()) order_.erase(it);
  container_->removeChild(page, cleanup);
}

void CCSlidePageLayer::removeChild(Node* child, bool cleanup) {
  if (!child || child->getParent() != container_) {
    Layer::removeChild(child, cleanup);
    return;
  }
  remove_page(child, cleanup);
  set_content_width(contentWidth_ - page_width());
  if (!locked_) reLayout();
}

// Removes the pages but keeps the pager and other direct children of this layer.
void CCSlidePageLayer::removeAllChildrenWithCleanup(bool cleanup) {
  order_.clear();
  container_->removeAllChildrenWithCleanup(cleanup);
  set_content_width(0);
  pager_->setContentOffset(Point(0, 0));
}

void CCSlidePageLayer::set_content_width(float width) {
  // The two widths are kept apart: one page of 200 in a view of 300 gives content 200 but
  // container 300, so the next page makes 400 and not 500.
  contentWidth_ = std::max(0.0f, width);
  container_->setContentSize(Size(std::max(contentWidth_, viewSize_.width), viewSize_.height));
}

void CCSlidePageLayer::set_page_size(const Size& size) {
  // Widths already summed in contentWidth_ are not recomputed, so set the size before adding
  // pages.
  pageSize_ = size;
  pager_->set_page_size(size);
  if (!locked_) reLayout();
}

void CCSlidePageLayer::lock_relayout(bool lock) {
  locked_ = lock;
  // While locked, many pages can be added without a layout each time; unlocking does one for all.
  if (!lock) reLayout();
}

void CCSlidePageLayer::reLayout() {
  float k = 0;
  for (int tag : order_) {
    if (Node* page = container_->getChildByTag(tag)) page->setPosition(k * page_width() + pageOffset_.x, pageOffset_.y);
    // A tag without a child still uses up its place. With width 300 and offset 10, pages stand at
    // 10, 310 and 610.
    ++k;
  }
}

long CCSlidePageLayer::OnWndMsg(unsigned message, long wparam, long) {
  if (message == WM_PAGE_CHOSEN || message == WM_PAGE_SWIPE || message == WM_PAGE_SETTLED) {
    return SendParentFrameMessage(message, wparam, GetHandle());
  }
  return 0;
}
