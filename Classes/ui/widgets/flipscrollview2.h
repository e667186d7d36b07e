#pragma once
// A horizontal scroll view that snaps to pages. A swipe (the finger 10 points
// or more from where it went down) sends 1035; the release picks the page by
// how far the container was dragged past the current one (the snap threshold,
// a fraction of a page), moves there in 0.3 s, and after a swipe sends 1034 at
// once and 1036 when the move ends. Messages go to the notify handle as
// (message, page, the pager's handle).
#include "platform/engine/scroll_view.h"

class flipscrollview2 : public engine::ScrollView {
 public:
  static flipscrollview2* create(const engine::Size& viewSize, engine::Node* container);

  // Ignored outside 0..count-1.
  void move_to_page(int page, bool animate);
  int get_page() const { return page_; }
  int get_page_count() const;
  // Width 0: a page is as wide as the view.
  void set_page_size(const engine::Size& size) { pageSize_ = size; }
  void set_threshold(float fraction, float distance) {
    threshold_ = fraction;
    swipeDistance_ = distance;
  }

  bool ccTouchBegan(engine::Touch* touch) override;
  void ccTouchMoved(engine::Touch* touch) override;
  void ccTouchEnded(engine::Touch* touch) override;
  void ccTouchCancelled(engine::Touch* touch) override;
  const char* typeName() const override { return "flipscrollview2"; }

  int m_notify = -1;

 private:
  float page_width() const;
  void settle();
  // The container to the page over the given time, then 1036.
  void slide_to_page(float seconds);
  void notify(unsigned message, long wparam);

  engine::Size pageSize_;
  int page_ = 0;
  bool notifying_ = false;
  float threshold_ = 0.2f;
  float swipeDistance_ = 10;
};
