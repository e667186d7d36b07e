#pragma once
// Fades every child that takes an opacity from 255 down to 0 over the duration.
#include "platform/engine/action_interval.h"

class CCFadeOutAllChild : public engine::ActionInterval {
 public:
  static CCFadeOutAllChild* create(float duration);
  engine::Action* copyWithZone() const override;
  engine::Action* reverse() const override { return nullptr; }
  void update(float t) override;
};
