#pragma once
// A horizontal pager: pages side by side in a flipscrollview2 (touch priority
// -2), in the order they were added, each one page width apart from the page
// offset. The pager's 1034 to 1036 reach the nearest frame as (message, page,
// the page layer's handle).
#include <list>

#include "Classes/ui/widgets/flipscrollview2.h"
#include "platform/engine/layer.h"

class CCSlidePageLayer : public engine::Layer {
 public:
  static constexpr int kPagerPriority = -2;

  static CCSlidePageLayer* create(const engine::Size& viewSize, const engine::Point& pageOffset);
  using Layer::init;
  bool init(const engine::Size& viewSize, const engine::Point& pageOffset);

  // Tag -1 adds to the page layer itself; any other tag adds a page.
  void addChild(engine::Node* child) override { addChild(child, 0, child->getTag()); }
  void addChild(engine::Node* child, int zOrder) override { addChild(child, zOrder, child->getTag()); }
  void addChild(engine::Node* child, int zOrder, int tag) override;
  void removeChild(engine::Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup = true) override;

  void set_page_size(const engine::Size& size);
  int get_page() const { return pager_->get_page(); }
  int get_page_count() const { return pager_->get_page_count(); }
  void lock_relayout(bool lock);

  virtual void move_to_page(int page, bool animate) { pager_->move_to_page(page, animate); }
  virtual void move_prev_page() { move_to_page(get_page() - 1, true); }
  virtual void move_next_page() { move_to_page(get_page() + 1, true); }

  long OnWndMsg(unsigned message, long wparam, long lparam) override;
  const char* typeName() const override { return "CCSlidePageLayer"; }

  flipscrollview2* getPager() const { return pager_; }
  engine::Node* getContainer() const { return container_; }
  const std::list<int>& getPageOrder() const { return order_; }
  float getContentWidth() const { return contentWidth_; }

 protected:
  float page_width() const { return pageSize_.width > 0 ? pageSize_.width : viewSize_.width; }
  // Content width and container width (never below the view).
  void set_content_width(float width);
  void reLayout();
  // Adds a page to the container without laying out.
  void add_page(engine::Node* page, int zOrder, int tag);
  void remove_page(engine::Node* page, bool cleanup);
  bool locked() const { return locked_; }

 private:
  flipscrollview2* pager_ = nullptr;  // a child
  engine::Node* container_ = nullptr;
  engine::Size viewSize_;
  engine::Size pageSize_;
  engine::Point pageOffset_;
  float contentWidth_ = 0;
  std::list<int> order_;
  bool locked_ = false;
};
