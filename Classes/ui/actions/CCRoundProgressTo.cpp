/*
 * Moves a progress timer along an unwrapped line on which each round adds 100, then folds the
 * value back for display. The start reads the timer and lays out the line for the chosen
 * direction; updates walk along it and use the lap counter to notice a passed hundred.
 */
#include "Classes/ui/actions/CCRoundProgressTo.h"

#include <cmath>

#include "platform/engine/progress_timer.h"

CCRoundProgressTo* CCRoundProgressTo::create(float duration, float percentage, bool forward, int laps) {
  auto* a = new CCRoundProgressTo();
  a->initWithDuration(duration, percentage, forward, laps);
  return engine::autoreleased(a);
}

bool CCRoundProgressTo::initWithDuration(float duration, float percentage, bool forward, int laps) {
  ActionInterval::initWithDuration(duration);
  percentage_ = percentage;
  forward_ = forward;
  // Rounds beyond a few thousand would only lose the float's precision.
  laps_ = laps < 0 ? 0 : laps > kMostLaps ? kMostLaps : laps;
  return true;
}

engine::Action* CCRoundProgressTo::copyWithZone() const {
  auto* a = new CCRoundProgressTo();
  a->initWithDuration(getDuration(), percentage_, forward_, laps_);
  return a;
}

// Reaches the same percentage the other way round; it does not lead back to the starting value.
engine::Action* CCRoundProgressTo::reverse() const { return create(getDuration(), percentage_, !forward_, laps_); }

void CCRoundProgressTo::startWithTarget(engine::Node* target) {
  ActionInterval::startWithTarget(target);
  auto* timer = dynamic_cast<engine::ProgressTimer*>(target);
  start_ = timer ? timer->getPercentage() : 0;
  end_ = percentage_;
  if (forward_) {
    // From 80 to 30 with one extra lap, the end becomes 30 + 100 + 100 = 230.
    if (end_ < start_) end_ += 100;
    end_ += float(laps_) * 100;
    lapCounter_ = 0;
  } else {
    // Backwards the value falls: a start below the end goes round once first.
    lapCounter_ = laps_;
    // From 30 down to 80 the start becomes 130 and the counter 1, matching the round it begins in.
    if (start_ < end_) {
      start_ += 100;
      ++lapCounter_;
    }
    start_ += float(laps_) * 100;
  }
}

void CCRoundProgressTo::update(float t) {
  auto* timer = dynamic_cast<engine::ProgressTimer*>(getTarget());
  if (!timer) return;
  if (t >= 1) {
    timer->setPercentage(percentage_);
    return;
  }
  float v = start_ + (end_ - start_) * t;
  // The rounds passed: as many hundreds as bring v into (0, 100].
  int wraps = 0;
  if (v > 100) {
    wraps = static_cast<int>(std::ceil(v / 100)) - 1;
    v -= float(wraps) * 100;
  }
  // Falling from 130, a value of 95 has no wraps while the counter says 1, so this frame shows 100
  // and the next follows the line again.
  if (wraps != lapCounter_) {
    lapCounter_ = wraps;
    v = 100;
  }
  timer->setPercentage(v);
}
