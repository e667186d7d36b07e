/*
 * Blocks touches outside one rectangle. set_enable_size and move_enable_point define it,
 * lets_through tests against it, and ccTouchBegan claims whatever fails the test. The guide mask
 * is built on the first onEnter, so show_guide has no effect before that.
 */
#include "Classes/ui/overlay/CCInputLimitLayer.h"

#include "Classes/ui/guide/CCHoleMaskLayer.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "platform/engine/sprite.h"
#include "platform/engine/touch.h"

CCInputLimitLayer* CCInputLimitLayer::create() { return engine::create_node<CCInputLimitLayer>(); }

CCInputLimitLayer::~CCInputLimitLayer() {
  if (mask_) mask_->release();
}

void CCInputLimitLayer::set_enable_size(const engine::Size& size) { size_ = size; }

void CCInputLimitLayer::move_enable_point(const engine::Point& origin) {
  origin_ = origin;
  // Uses the current size, so the size must be set before the point: origin (100, 50) with size 80
  // x 40 centres the hole at (140, 70).
  if (sprite_) sprite_->setPosition(origin.x + size_.width / 2, origin.y + size_.height / 2);
}

void CCInputLimitLayer::show_guide() {
  if (mask_) mask_->setVisible(true);
}

void CCInputLimitLayer::hide_guide() {
  if (mask_) mask_->setVisible(false);
}

bool CCInputLimitLayer::is_guide_shown() const { return mask_ && mask_->isVisible(); }

bool CCInputLimitLayer::lets_through(const engine::Point& p) const {
  return !enabled_ || (p.x >= origin_.x && p.x <= origin_.x + size_.width && p.y >= origin_.y &&
                       p.y <= origin_.y + size_.height);
}

void CCInputLimitLayer::onEnter() {
  if (!mask_) {
    engine::SpriteFrame* frame = ui_sprite_frame("guide_mask.png");
    // An empty sprite stands in for a missing frame because CCHoleMaskLayer::create returns null
    // without a hole sprite.
    sprite_ = frame ? engine::Sprite::createWithSpriteFrame(frame) : engine::Sprite::create();
    mask_ = CCHoleMaskLayer::create(sprite_, kMaskAlphaThreshold);
    mask_->retain();
    mask_->setVisible(false);
    addChild(mask_);
    // A limit set before the overlay was built keeps its rectangle.
    if (!enabled_) size_ = sprite_->getContentSize();
  }
  setTouchPriority(kTouchPriority);
  setTouchMode(TouchMode::OneByOne);
  setTouchEnabled(true);
  Layer::onEnter();
}

bool CCInputLimitLayer::ccTouchBegan(engine::Touch* touch) {
  // Returning true claims the touch, so it is the blocked ones that give true.
  return !lets_through(convertToNodeSpace(touch->getLocation()));
}
