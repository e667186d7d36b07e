#pragma once
// Actions change a node over time. The action manager steps every running
// action once a frame with the frame's dt through the virtual step(dt); an
// action turns that into update(t) calls and says when it is done. An action
// runs on one target at a time, from startWithTarget until stop.
#include "platform/engine/object.h"

namespace engine {

class Node;

class Action : public Object {
 public:
  static constexpr int kInvalidTag = -1;

  Action() = default;
  // A new action of the same kind and values, not started, owned by the caller.
  virtual Action* copyWithZone() const = 0;
  // Autoreleased; null when the action has no reverse.
  virtual Action* reverse() const = 0;

  virtual bool isDone() const { return true; }
  virtual void startWithTarget(Node* target);
  virtual void stop();
  // One frame of dt seconds.
  virtual void step(float dt);
  // Progress t, from 0 to 1 for timed actions.
  void update(float t) override;

  Node* getTarget() const { return target_; }
  void setTarget(Node* target) { target_ = target; }
  // The node the action was started on (the target stays it for stock actions).
  Node* getOriginalTarget() const { return originalTarget_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 private:
  Node* target_ = nullptr;
  Node* originalTarget_ = nullptr;
  int tag_ = kInvalidTag;
};

// Hands the creator's reference of a new action to the autorelease pool.
template <class T>
T* autoreleased(T* action) {
  action->autorelease();
  return action;
}

// An action with a duration in seconds (0 for instant actions).
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }
  void setDuration(float duration) { duration_ = duration < 0 ? 0 : duration; }

 private:
  float duration_ = 0;
};

}  // namespace engine
