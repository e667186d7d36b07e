#pragma once
// The action that drives an armature: every frame's time is cut into fixed
// steps of the armature's frame rate (after a long stall, at most 91).
#include "platform/engine/action_interval.h"

namespace SPArmature {

class Armature;

class CCBoneAnimate : public engine::ActionInterval {
 public:
  static constexpr int kMostSteps = 91;

  // Autoreleased, at 30 steps a second; null without an armature.
  static CCBoneAnimate* create(Armature* armature);
  ~CCBoneAnimate() override;
  // A rate of 0 or less means 30.
  bool initWithAnimation(Armature* armature, float frameRate);

  engine::Action* copyWithZone() const override;
  engine::Action* reverse() const override { return nullptr; }
  // The armature's update with t seconds.
  void update(float t) override;
  bool isDone() const override { return false; }
  void startWithTarget(engine::Node* target) override;
  void stop() override;
  void step(float dt) override;

  Armature* getAnimation() const { return armature_; }
  void setAnimation(Armature* armature);
  // Ignored unless positive.
  void setSpeedRate(float rate) {
    if (rate > 0) speedRate_ = rate;
  }
  float getSpeedRate() const { return speedRate_; }

 private:
  Armature* armature_ = nullptr;
  float speedRate_ = 1.0f;
  float fixedStep_ = 1.0f / 30;
  float frameRate_ = 30;
  bool firstStep_ = true;
};

}  // namespace SPArmature
