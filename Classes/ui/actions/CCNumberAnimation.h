#pragma once
// Counts a label's number from one value to another over the action's
// duration: the target shows from + t x (to - from), exactly `to` at the end.
// Targets without the label protocol are left alone.
#include "platform/engine/action_interval.h"

class CCNumberAnimation : public engine::ActionInterval {
 public:
  // Autoreleased. `decimals` digits are kept behind the decimal point (0: a whole number).
  static CCNumberAnimation* create(float duration, double from, double to, int decimals);
  static CCNumberAnimation* create(float duration, int from, int to);
  bool initWithDuration(float duration, double from, double to, int decimals);
  engine::Action* copyWithZone() const override;
  engine::Action* reverse() const override;
  void startWithTarget(engine::Node* target) override;
  void update(float t) override;
  double getCurrentValue() const { return current_; }

 private:
  double from_ = 0, to_ = 0, current_ = 0;
  int decimals_ = 0;
};
