/*
 * Times a movement as a whole while the bones' tweens, started with the same values, do the
 * moving. play fills in the movement's defaults, starts the inherited clock and then picks a phase
 * in loop_; updateHandler moves that phase on whenever the clock's progress reaches 1. A movement
 * first blends in from the previous pose, then runs once or loops. Events go through the armature
 * to its callback, which may start another movement at once, so state is settled before an event
 * is sent.
 */
#include "Classes/ui/armature/Animation.h"

#include <climits>
#include <string>
#include <vector>

#include "Classes/ui/armature/ArmatureDataManager.h"
#include "Classes/ui/armature/Armature.h"
#include "Classes/ui/armature/Tween.h"
#include "platform/engine/node.h"

namespace SPArmature {

namespace {

// A movement's float easing handed on as an integer, truncated toward zero.
int easing_as_int(float e) {
  // Converting NaN or an out-of-range float to int is undefined, so these cases are answered
  // first. INT_MAX rounds up to 2147483648 as a float, hence the comparison with >=.
  if (!(e == e)) return 0;
  if (e >= static_cast<float>(INT_MAX)) return INT_MAX;
  if (e <= static_cast<float>(INT_MIN)) return INT_MIN;
  return static_cast<int>(e);
}

// The most bones among the nested armatures a bone can show.
int nested_bone_count(const Bone* bone) {
  // Takes the largest count, not the sum: a bone with nested armatures of 5 and 8 bones gives 8.
  // An armature that is not in the store counts as 0.
  int most = 0;
  const BoneData* data = bone->getBoneData();
  if (!data) return 0;
  for (const DisplayData* display : data->getDisplayList()) {
    if (display->displayType != DisplayData::kArmature) continue;
    const ArmatureData* nested =
        ArmatureDataManager::sharedArmatureDataManager()->getArmatureData(display->displayName);
    const int count = nested ? static_cast<int>(nested->getBones().size()) : 0;
    if (count > most) most = count;
  }
  return most;
}

// The armature's bones, held while a walk may change the dictionary.
std::vector<Bone*> held_bones(Armature* armature) {
  std::vector<Bone*> bones;
  for (const auto& entry : armature->getBoneDic()) {
    entry.second->retain();
    bones.push_back(entry.second);
  }
  return bones;
}

void release_bones(std::vector<Bone*>& bones) {
  for (Bone* bone : bones) bone->release();
}

}  // namespace

Animation* Animation::create(Armature* armature) { return engine::create_node<Animation>(armature); }

Animation::~Animation() {
  if (data_) data_->release();
  if (movement_) movement_->release();
}

bool Animation::init(Armature* armature) {
  if (!armature) return false;
  // Not retained: the armature holds a reference to its animation, and one back would keep both
  // alive for good.
  armature_ = armature;
  return true;
}

void Animation::setData(AnimationData* data) {
  engine::assign_retained(data_, data);
  // playByIndex uses this copy of the names; null data empties it, so playing by index then
  // returns 0.
  names_ = data ? data->getMovementNames() : std::vector<std::string>();
}

int Animation::play(const char* movementName, int durationTo, int durationTween, int loop, int tweenEasing) {
  MovementData* movement = data_ && movementName ? data_->getMovement(movementName) : nullptr;
  if (!movement) return 0;
  engine::assign_retained(movement_, movement);
  movementName_ = movementName;
  if (durationTo == -1) durationTo = movement->durationTo;
  if (durationTween == -1) durationTween = movement->durationTween;
  if (tweenEasing == static_cast<int>(FrameData::kNoTween)) tweenEasing = easing_as_int(movement->tweenEasing);
  if (loop < 0) loop = movement->loop ? 1 : 0;
  ProcessBase::play(nullptr, durationTo, durationTween, loop, tweenEasing);
  // The fields below are set after ProcessBase::play so that they replace what it left in them. A
  // one-frame movement gets the single-frame phase even when looping is asked for. A movement of
  // 10 frames that runs once gets a duration of 9, the number of steps between its frames.
  duration_ = movement->duration;
  if (duration_ == 1) {
    loop_ = kPhaseSingleFrameBlend;
  } else if (loop) {
    loop_ = kPhaseBlendLoop;
  } else {
    loop_ = kPhaseBlendOnce;
    duration_ -= 1;
  }
  durationTween_ = durationTween;
  std::vector<Bone*> bones = held_bones(armature_);
  int offset = 0;
  for (Bone* bone : bones) {
    // Leaves room in the z order for nested armatures: with nested counts of 0, 8 and 0, three
    // bones get the offsets 0, 0 and 8.
    bone->setzorderOffset(offset);
    offset += nested_bone_count(bone);
    MovementBoneData* part = movement->getMovementBoneData(bone->getRawName());
    if (part) {
      bone->getTween()->play(part, durationTo, durationTween, loop, tweenEasing);
    } else {
      // A bone the movement does not mention must not go on with its part of the previous
      // movement.
      bone->changeDisplayByIndex(-1, bone->getZOrder());
      bone->getTween()->stop();
    }
  }
  release_bones(bones);
  return 1;
}

int Animation::playByIndex(int index, int durationTo, int durationTween, int loop, int tweenEasing) {
  if (names_.empty()) return 0;
  if (index < 0 || index >= getMovementCount()) index = 0;
  return play(names_[static_cast<std::size_t>(index)].c_str(), durationTo, durationTween, loop, tweenEasing);
}

// The bones' tweens are processes of their own, so pause, resume and stop each have to reach them
// as well as this clock.
void Animation::pause() {
  ProcessBase::pause();
  for (const auto& entry : armature_->getBoneDic()) entry.second->getTween()->pause();
}

void Animation::resume() {
  ProcessBase::resume();
  for (const auto& entry : armature_->getBoneDic()) entry.second->getTween()->resume();
}

void Animation::stop() {
  ProcessBase::stop();
  for (const auto& entry : armature_->getBoneDic()) entry.second->getTween()->stop();
}

void Animation::updateHandler() {
  if (currentPrecent_ < 1) return;
  switch (loop_) {
    // The blend is over, and its overshoot counts toward the movement. With progress 1.2 over 10
    // frames, currentFrame_ becomes 2; with a durationTween_ of 40 the new progress is 0.05 and
    // "start" is sent. If the overshoot covers the whole movement, or durationTween_ is 0, it goes
    // straight to "complete" without a "start".
    case kPhaseBlendOnce:
      loop_ = kPhaseOnce;
      currentFrame_ = (currentPrecent_ - 1) * static_cast<float>(totalFrames_);
      currentPrecent_ = durationTween_ > 0 ? currentFrame_ / static_cast<float>(durationTween_) : 1;
      if (currentPrecent_ < 1) {
        totalFrames_ = durationTween_;
        movementEvent("start");
        return;
      }
      break;
    // From here loop_ is a count of finished passes, starting at 0, and later calls take the
    // default case.
    case kPhaseBlendLoop:
      loop_ = 0;
      wrapPasses();
      totalFrames_ = durationTween_ > 0 ? durationTween_ : 1;
      movementEvent("start");
      return;
    case kPhaseSingleFrameBlend:
    case kPhaseOnce:
      break;
    default: {
      const int passes = wrapPasses();
      // Stops at INT_MAX instead of overflowing. A long frame may finish several passes, yet sends
      // one "loopComplete".
      loop_ = loop_ > INT_MAX - passes ? INT_MAX : loop_ + passes;
      frameIndex_ = 0;
      movementEvent("loopComplete");
      return;
    }
  }
  // Set before the event, because a movement played from the callback would otherwise have its
  // fresh state overwritten.
  currentPrecent_ = 1;
  isComplete_ = true;
  movementEvent("complete");
}

void Animation::movementEvent(const char* event) {
  // The callback may play another movement: it gets the name of this one.
  const std::string name = movementName_;
  armature_->onMovementEvent(event, name.c_str());
}

}  // namespace SPArmature
