#pragma once
// A pager of many pages over three recycled page nodes: the slots are empty
// nodes, and when the pager settles on page p the three nodes move into the
// slots p-1, p and p+1 (a node already in one of them stays), so the screen
// only refills them from the page numbers.
#include "Classes/ui/widgets/CCSlidePageLayer.h"

class CCQuickSlidePageLayer : public CCSlidePageLayer {
 public:
  static CCQuickSlidePageLayer* create(const engine::Size& viewSize, const engine::Point& pageOffset);
  ~CCQuickSlidePageLayer() override;

  using CCSlidePageLayer::addChild;
  void addChild(engine::Node* page0, engine::Node* page1, engine::Node* page2, int count);
  // At least three slots; above three, exactly count slots. The content is
  // count pages wide.
  void reset_page_amount(int count);
  int get_amount() const { return count_; }

  long OnWndMsg(unsigned message, long wparam, long lparam) override;
  const char* typeName() const override { return "CCQuickSlidePageLayer"; }

 private:
  void recycle(int page);

  engine::Node* pages_[3] = {};  // retained
  int count_ = 0;
};
