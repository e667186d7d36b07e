/*
 * Copies an armature's position, plus an offset, to the target on each update. The offset is
 * either given at creation or read from the target at the start. Between start and stop the action
 * owns one reference to the armature, tracked by a flag that hold() keeps in step.
 */
#include "Classes/ui/actions/CCFollowArmature.h"

#include "Classes/ui/armature/Armature.h"
#include "platform/engine/node.h"

namespace {

CCFollowArmature* make(float duration, const engine::Point& offset, bool given, SPArmature::Armature* armature) {
  auto* a = new CCFollowArmature();
  a->initWithDuration(duration, offset, given, armature);
  return engine::autoreleased(a);
}

}  // namespace

CCFollowArmature* CCFollowArmature::create(float duration, const engine::Point& offset,
                                           SPArmature::Armature* armature) {
  return make(duration, offset, true, armature);
}

CCFollowArmature* CCFollowArmature::create(float duration, SPArmature::Armature* armature) {
  return make(duration, engine::Point(), false, armature);
}

bool CCFollowArmature::initWithDuration(float duration, const engine::Point& offset, bool offsetGiven,
                                        SPArmature::Armature* armature) {
  ActionInterval::initWithDuration(duration);
  offset_ = offset;
  offsetGiven_ = offsetGiven;
  // This is a bare pointer until the action starts, so the caller must keep the armature alive up
  // to then.
  armature_ = armature;
  return true;
}

// Covers an action destroyed without a stop; after a stop the flag is already down and nothing is
// released twice.
CCFollowArmature::~CCFollowArmature() { hold(false); }

engine::Action* CCFollowArmature::copyWithZone() const {
  auto* a = new CCFollowArmature();
  a->initWithDuration(getDuration(), offset_, offsetGiven_, armature_);
  return a;
}

void CCFollowArmature::hold(bool on) {
  if (!armature_ || held_ == on) return;
  held_ = on;
  if (on) {
    armature_->retain();
  } else {
    armature_->release();
  }
}

void CCFollowArmature::startWithTarget(engine::Node* target) {
  ActionInterval::startWithTarget(target);
  hold(true);
  if (!offsetGiven_ && target) offset_ = target->getPosition();
}

void CCFollowArmature::stop() {
  hold(false);
  ActionInterval::stop();
}

void CCFollowArmature::update(float) {
  // After a stop the armature may be gone, so the flag is tested before the pointer is used.
  if (!getTarget() || !armature_ || !held_) return;
  getTarget()->setPosition(armature_->getPosition() + offset_);
}
