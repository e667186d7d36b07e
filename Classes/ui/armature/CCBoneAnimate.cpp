/*
 * Feeds an armature its time as an engine action: each frame's seconds are scaled by the speed
 * rate and passed on in slices no longer than one fixed step, so a slow frame becomes several
 * small updates. The action holds a reference to the armature and never reports itself done.
 */
#include "Classes/ui/armature/CCBoneAnimate.h"

#include "Classes/ui/armature/Armature.h"
#include "message_queue/thread_log.h"

namespace SPArmature {

CCBoneAnimate* CCBoneAnimate::create(Armature* armature) {
  CCBoneAnimate* action = new CCBoneAnimate();
  if (!action->initWithAnimation(armature, 30)) {
    delete action;
    return nullptr;
  }
  action->autorelease();
  return action;
}

CCBoneAnimate::~CCBoneAnimate() {
  if (armature_) armature_->release();
}

bool CCBoneAnimate::initWithAnimation(Armature* armature, float frameRate) {
  if (!armature || !initWithDuration(0)) return false;
  setAnimation(armature);
  frameRate_ = frameRate > 0 ? frameRate : 30;
  fixedStep_ = 1.0f / frameRate_;
  return true;
}

void CCBoneAnimate::setAnimation(Armature* armature) { engine::assign_retained(armature_, armature); }

engine::Action* CCBoneAnimate::copyWithZone() const {
  CCBoneAnimate* copy = new CCBoneAnimate();
  copy->initWithAnimation(armature_, frameRate_);
  copy->speedRate_ = speedRate_;
  return copy;
}

void CCBoneAnimate::update(float t) {
  if (armature_) armature_->update(t);
}

void CCBoneAnimate::startWithTarget(engine::Node* target) {
  engine::ActionInterval::startWithTarget(target);
  firstStep_ = true;
}

void CCBoneAnimate::stop() { engine::ActionInterval::stop(); }

void CCBoneAnimate::step(float dt) {
  // The first step after a start poses the armature at time 0 and drops that frame's dt.
  if (firstStep_) {
    firstStep_ = false;
    update(0);
    return;
  }
  float t = speedRate_ == 1.0f ? dt : dt * speedRate_;
  // At 30 steps a second, 0.05 s becomes one update of 0.0333 and one of the remaining 0.0167.
  for (int steps = 0; t > 0; ++steps) {
    if (steps == kMostSteps) {
      LOG_WARN("too many times");
      return;
    }
    update(t < fixedStep_ ? t : fixedStep_);
    t -= fixedStep_;
  }
}

}  // namespace SPArmature
