/*
 * Pairs a sprite with display settings that describe prints. The sprite is held by a reference,
 * not added as a child, and its size is copied once in init, so later size changes do not carry
 * over.
 */
#include "platform/engine/progress_timer.h"

#include <cstdio>

#include "platform/engine/sprite.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) { return create_node<ProgressTimer>(sprite); }

ProgressTimer::~ProgressTimer() {
  if (sprite_) sprite_->release();
}

bool ProgressTimer::init(Sprite* sprite) {
  // Both checks precede the retain, so after a failure sprite_ is still null and the destructor
  // releases nothing.
  if (!sprite || !Node::init()) return false;
  sprite->retain();
  sprite_ = sprite;
  setAnchorPoint(Point(0.5f, 0.5f));
  setContentSize(sprite->getContentSize());
  return true;
}

void ProgressTimer::setPercentage(float percentage) {
  // For example, -5 is stored as 0 and 130 as 100.
  percentage_ = percentage < 0 ? 0 : percentage > 100 ? 100 : percentage;
}

std::string ProgressTimer::describe() const {
  char text[160];
  if (type_ == Type::kBar) {
    std::snprintf(text, sizeof text, "bar %g%% mid=(%g,%g) rate=(%g,%g)", double(percentage_), double(midpoint_.x),
                  double(midpoint_.y), double(rate_.x), double(rate_.y));
  } else {
    std::snprintf(text, sizeof text, "radial %g%%", double(percentage_));
  }
  std::string out = text;
  if (reverse_) out += " reverse";
  out += " " + sprite_->getFrameName();
  return out;
}

}  // namespace engine
