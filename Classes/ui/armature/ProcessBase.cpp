/*
 * Turns elapsed seconds into progress through a phase. A call to play sets the phase's length and
 * clears the pause and complete flags; each update then advances the count and calls
 * updateHandler, where a subclass acts on the progress.
 */
#include "Classes/ui/armature/ProcessBase.h"

#include <cmath>

#include "platform/engine/director.h"

namespace SPArmature {

ProcessBase::ProcessBase()
    : animationInternal_(static_cast<float>(engine::Director::instance()->getAnimationInterval())) {}

void ProcessBase::update(float dt) {
  if (isPause_ || isComplete_) return;
  if (totalFrames_ < 1) {
    totalFrames_ = 1;
    currentFrame_ = 1;
  }
  currentFrame_ += animationInternal_ > 0 ? dt / animationInternal_ : 1;
  // Progress is taken before the frame count wraps, so the handler can see the overshoot: frame 11
  // of 10 gives 1.1, while currentFrame_ becomes 1.
  currentPrecent_ = currentFrame_ / static_cast<float>(totalFrames_);
  if (currentFrame_ >= totalFrames_) currentFrame_ = std::fmod(currentFrame_, static_cast<float>(totalFrames_));
  updateHandler();
}

void ProcessBase::play(void*, int durationTo, int, int, int tweenEasing) {
  isPause_ = false;
  isComplete_ = false;
  currentFrame_ = 0;
  totalFrames_ = durationTo;
  tweenEasing_ = tweenEasing;
}

void ProcessBase::pause() { isPause_ = true; }

void ProcessBase::resume() { isPause_ = false; }

void ProcessBase::stop() {
  isComplete_ = true;
  currentFrame_ = 0;
}

int ProcessBase::wrapPasses() {
  // A progress of 2.3 returns 2 and leaves 0.3.
  const float passes = std::floor(currentPrecent_);
  currentPrecent_ -= passes;
  if (totalFrames_ > 0) currentFrame_ = std::fmod(currentFrame_, static_cast<float>(totalFrames_));
  return passes >= 2147483647.0f ? 2147483647 : static_cast<int>(passes);
}

}  // namespace SPArmature
