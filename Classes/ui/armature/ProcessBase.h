#pragma once
// The frame counter under an armature's animation and every bone's tween:
// progress through a phase of so many frames at the director's frame interval.
#include "platform/engine/object.h"

namespace SPArmature {

// Phase codes kept in `loop`; 0 and above count the loops of a looping movement.
enum {
  kPhaseSingleFrameBlend = -4,
  kPhaseBlendOnce = -3,
  kPhaseBlendLoop = -2,
  kPhaseOnce = -1,
};

class ProcessBase : public engine::Object {
 public:
  ProcessBase();

  // Advances by dt seconds; nothing while paused or complete.
  void update(float dt) override;
  // Starts timing a phase of durationTo frames.
  virtual void play(void* movement, int durationTo, int durationTween, int loop, int tweenEasing);
  virtual void pause();
  virtual void resume();
  virtual void stop();
  // What a subclass does after each step.
  virtual void updateHandler() {}

  virtual bool getIsPause() const { return isPause_; }
  virtual void setIsPause(bool on) { isPause_ = on; }
  virtual bool getIsComplete() const { return isComplete_; }
  virtual void setIsComplete(bool on) { isComplete_ = on; }
  virtual float getCurrentPrecent() const { return currentPrecent_; }
  virtual void setCurrentPrecent(float p) { currentPrecent_ = p; }
  virtual int getDuration() const { return duration_; }
  virtual void setDuration(int frames) { duration_ = frames; }
  virtual int getLoop() const { return loop_; }
  virtual void setLoop(int loop) { loop_ = loop; }
  virtual int getTweenEasing() const { return tweenEasing_; }
  virtual void setTweenEasing(int easing) { tweenEasing_ = easing; }
  virtual float getAnimationInternal() const { return animationInternal_; }
  virtual void setAnimationInternal(float seconds) { animationInternal_ = seconds; }

 protected:
  // Whole passes out of currentPrecent and currentFrame; returns how many.
  int wrapPasses();

  bool isPause_ = true;
  bool isComplete_ = true;
  float currentPrecent_ = 0;
  int duration_ = 1;
  int loop_ = kPhaseBlendLoop;
  int tweenEasing_ = 0;
  float animationInternal_;
  int durationTween_ = 1;
  float currentFrame_ = 0;
  int totalFrames_ = 0;
  int frameIndex_ = 0;
};

}  // namespace SPArmature
