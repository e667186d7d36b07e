/*
 * Shows the page count as a row of dots and marks the current one. reset_page_amount sets the
 * count that move_to_page checks against, so it has to come first.
 */
#include "Classes/ui/widgets/CCpage_indicateUILayer.h"

#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "platform/engine/sprite.h"

CCpage_indicateUILayer* CCpage_indicateUILayer::create() {
  return create_ui_screen<CCpage_indicateUILayer>(kTemplateId);
}

bool CCpage_indicateUILayer::init() {
  CCUILayer::init();
  dots_[0] = getChildByTag(0);
  return true;
}

void CCpage_indicateUILayer::show_sprite(int index, int common_sprite) {
  // The index is not checked here; callers pass one within the array. A dot that is not a sprite
  // is left unchanged.
  auto* sprite = dynamic_cast<engine::Sprite*>(dots_[index]);
  engine::SpriteFrame* frame = ui_sprite_frame(CCUITemplate::shareTemplate()->common_sprite[common_sprite]);
  if (sprite && frame) sprite->setDisplayFrame(frame);
}

void CCpage_indicateUILayer::reset_page_amount(int count) {
  if (count < 1 || count > kMaxDots || !dots_[0]) return;
  const engine::Point first = dots_[0]->getPosition();
  for (int i = 1; i < count; ++i) {
    // Dots are made once and kept: going from 5 to 3 hides dots 3 and 4, and going back shows them
    // again.
    if (dots_[i]) continue;
    dots_[i] = engine::Sprite::create();
    addChild(dots_[i], dots_[0]->getZOrder(), i);
    show_sprite(i, i == page_ ? kCurrentSprite : kDotSprite);
    dots_[i]->setPosition(first.x + float(i) * kSpacing, first.y);
  }
  for (int i = 0; i < kSlots; ++i) {
    if (dots_[i]) dots_[i]->setVisible(i < count);
  }
  // With the first dot at x = 18, three dots give 36 + 108 = 144.
  setContentSize(engine::Size(2 * first.x + float(count) * kSpacing, getContentSize().height));
  count_ = count;
}

void CCpage_indicateUILayer::move_to_page(int page) {
  if (page != -1 && (page < 0 || page >= count_)) return;
  if (page_ >= 0 && page_ < kSlots && dots_[page_]) show_sprite(page_, kDotSprite);
  page_ = page;
  if (page_ >= 0) show_sprite(page_, kCurrentSprite);
}
