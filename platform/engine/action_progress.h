#pragma once
// A progress timer's percentage run from one value to another over a duration.
#include "platform/engine/action_interval.h"

namespace engine {

class ProgressFromTo : public ActionInterval {
 public:
  static ProgressFromTo* create(float duration, float from, float to);
  bool initWithDuration(float duration, float from, float to);
  Action* copyWithZone() const override;
  Action* reverse() const override { return create(getDuration(), to_, from_); }
  // Nothing on a target that is no progress timer.
  void update(float t) override;

 private:
  float from_ = 0, to_ = 0;
};

}  // namespace engine
