#pragma once
// Runs a progress timer to a percentage in a chosen direction, going round
// through 100/0 as often as needed and `laps` more full rounds. In the frame
// that passes 100 the bar shows 100; at the end it shows the percentage asked for.
#include "platform/engine/action_interval.h"

class CCRoundProgressTo : public engine::ActionInterval {
 public:
  static constexpr int kMostLaps = 10000;
  static CCRoundProgressTo* create(float duration, float percentage, bool forward, int laps);
  bool initWithDuration(float duration, float percentage, bool forward, int laps);
  engine::Action* copyWithZone() const override;
  engine::Action* reverse() const override;
  void startWithTarget(engine::Node* target) override;
  void update(float t) override;

 private:
  float percentage_ = 0;
  float end_ = 0, start_ = 0;
  bool forward_ = true;
  int laps_ = 0;
  int lapCounter_ = 0;
};
