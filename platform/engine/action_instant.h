#pragma once
// Instant actions: done after their first step, which runs update(1) once.
#include <functional>

#include "platform/engine/action.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
 public:
  bool isDone() const override { return done_; }
  void startWithTarget(Node* target) override;
  void step(float dt) override;

 private:
  bool done_ = false;
};

// Calls a function.
class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> fn);
  Action* copyWithZone() const override;
  Action* reverse() const override;
  void update(float t) override;

 protected:
  // A new action of the same class, without a function.
  virtual CallFunc* blank() const { return new CallFunc(); }
  std::function<void(Node*)> fn_;
};

// Calls a function with the target node.
class CallFuncN : public CallFunc {
 public:
  static CallFuncN* create(std::function<void(Node*)> fn);

 protected:
  CallFunc* blank() const override { return new CallFuncN(); }
};

}  // namespace engine
