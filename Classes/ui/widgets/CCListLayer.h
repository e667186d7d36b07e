#pragma once
// A grid of item nodes inside a vertical CCScrollView2. Items are laid out in
// insertion order, `column` to a row, rows top down; each row is as tall as its
// tallest item. Items may register sub-items (children by tag) that the finger
// presses: a press on a sub-item is claimed and a release over it sends 1029
// (item, sub-item) to the nearest frame; any other press focuses the item and
// is left to the scroll view, which scrolls.
#include <list>
#include <map>

#include "Classes/ui/widgets/CCScrollView2.h"
#include "platform/engine/layer.h"

class CCListLayer : public engine::Layer {
 public:
  // Sub-items of this type scale to 1.1 while pressed.
  static constexpr int kScaledSubItem = 101;
  static constexpr int kTouchPriority = -10;
  static constexpr int kScrollPriority = -2;

  static CCListLayer* create(const engine::Size& viewSize, const engine::Point& spacing, const engine::Point& margin);
  CCListLayer();
  using Layer::init;
  bool init(const engine::Size& viewSize, const engine::Point& spacing, const engine::Point& margin);

  // Tag -1 adds to the list layer itself; any other tag adds an item.
  void addChild(engine::Node* child) override { addChild(child, 0, child->getTag()); }
  void addChild(engine::Node* child, int zOrder) override { addChild(child, zOrder, child->getTag()); }
  void addChild(engine::Node* child, int zOrder, int tag) override;
  void removeChild(engine::Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup = true) override;

  void set_column(int columns);
  int get_column() const { return columns_; }
  // Releasing the lock lays the items out.
  void lock_relayout(bool lock);
  void enable_scroll(bool on);
  void move_to_top() { scroll_->move_to_top(); }
  void move_to_bottom() { scroll_->move_to_bottom(); }
  void addTrackTag(int tag, int type) { subItems_[tag] = type; }
  void removeTrackTag(int tag) { subItems_.erase(tag); }
  // The first visible item without the input-disabled bit under the touch.
  engine::Node* hit_test(engine::Touch* touch) const;
  // The item's first registered, visible, enabled sub-item under the touch.
  engine::Node* hit_sub(engine::Node* item, engine::Touch* touch) const;

  virtual void reLayout();
  virtual void track_main(engine::Node* item);
  virtual void track_sub(engine::Node* sub);
  virtual void track_sub(engine::Node* sub, bool on);
  virtual void focus_main(engine::Node* item);
  virtual void on_item_click(engine::Node* item, engine::Node* sub);

  CCScrollView2* getScrollView() const { return scroll_; }
  engine::Node* getContainer() const { return container_; }
  float getContentHeight() const { return contentHeight_; }
  engine::Node* getFocused() const { return focused_; }
  const std::list<int>& getItemOrder() const { return order_; }

  long OnWndMsg(unsigned message, long wparam, long lparam) override;
  bool ccTouchBegan(engine::Touch* touch) override;
  void ccTouchMoved(engine::Touch* touch) override;
  void ccTouchEnded(engine::Touch* touch) override;
  void ccTouchCancelled(engine::Touch* touch) override;
  void onEnter() override;
  const char* typeName() const override { return "CCListLayer"; }

 protected:
  // The items in the order they are placed.
  virtual std::list<int> placement_order() const { return order_; }
  // Registers at listPriority_, swallowing what it claims unless told not to.
  void registerWithTouchDispatcher() override;
  int listPriority_ = kTouchPriority;
  bool swallows_ = true;
  bool inside_view(engine::Touch* touch) const;
  // Clears the tracked item and sub-item.
  void clear_tracking();

  engine::Size viewSize_;
  engine::Size focusOffset_;
  engine::Node* tracked_ = nullptr;
  engine::Node* trackedSub_ = nullptr;

 private:
  CCScrollView2* scroll_ = nullptr;  // a child
  engine::Node* container_ = nullptr;
  engine::Point spacing_;
  engine::Point margin_;
  std::map<int, int> subItems_;
  std::list<int> order_;
  bool locked_ = false;
  float contentHeight_ = 0;
  engine::Node* focused_ = nullptr;
  int columns_ = 1;
};

// A list that places its items newest first.
class CCStackListLayer : public CCListLayer {
 public:
  static CCStackListLayer* create(const engine::Size& viewSize, const engine::Point& spacing,
                                  const engine::Point& margin);
  const char* typeName() const override { return "CCStackListLayer"; }

 protected:
  std::list<int> placement_order() const override;
};
