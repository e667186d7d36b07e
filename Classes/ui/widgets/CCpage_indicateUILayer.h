#pragma once
// The page dots under a pager: a strip of up to 31 dots 36 points apart, the
// first one from the template (its child with tag 0), the others made on
// demand beside it; the current page's dot shows common sprite 27, the others
// common sprite 28.
#include "Classes/ui/templates/CCUILayer.h"

class CCpage_indicateUILayer : public CCUILayer {
 public:
  static constexpr int kTemplateId = 100008;
  static constexpr int kSlots = 32;
  static constexpr int kMaxDots = 31;
  static constexpr float kSpacing = 36;
  static constexpr int kDotSprite = 28;
  static constexpr int kCurrentSprite = 27;

  static CCpage_indicateUILayer* create();
  CCpage_indicateUILayer() : CCUILayer(kTemplateId) {}
  bool init() override;

  // 1 to 31 dots; other counts change nothing.
  void reset_page_amount(int count);
  // -1 clears the highlight; other pages outside the count change nothing.
  void move_to_page(int page);
  int get_page_amount() const { return count_; }
  int get_page() const { return page_; }
  engine::Node* dot(int index) const { return index >= 0 && index < kSlots ? dots_[index] : nullptr; }
  const char* typeName() const override { return "CCpage_indicateUILayer"; }

 private:
  void show_sprite(int index, int common_sprite);

  engine::Node* dots_[kSlots] = {};  // children
  int count_ = 0;
  int page_ = -1;
};
