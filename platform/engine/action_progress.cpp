/*
 * Moves a progress timer's percentage along a straight line between two stored endpoints as the
 * interval action's progress t advances.
 */
#include "platform/engine/action_progress.h"

#include "platform/engine/progress_timer.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
  auto* a = new ProgressFromTo();
  a->initWithDuration(duration, from, to);
  return autoreleased(a);
}

bool ProgressFromTo::initWithDuration(float duration, float from, float to) {
  ActionInterval::initWithDuration(duration);
  from_ = from;
  to_ = to;
  return true;
}

// Handed back without autorelease, unlike create()'s result.
Action* ProgressFromTo::copyWithZone() const {
  auto* a = new ProgressFromTo();
  a->initWithDuration(getDuration(), from_, to_);
  return a;
}

void ProgressFromTo::update(float t) {
  // The end value is written exactly, free of rounding; from 20 to 80, t = 0.25 gives 35.
  if (auto* timer = dynamic_cast<ProgressTimer*>(getTarget())) timer->setPercentage(t >= 1 ? to_ : from_ + (to_ - from_) * t);
}

}  // namespace engine
