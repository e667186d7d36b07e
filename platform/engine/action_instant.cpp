/*
 * An instant action does its work in one step, which marks it done and calls update(1); there a
 * CallFunc runs its stored function with the target.
 */
#include "platform/engine/action_instant.h"

#include <utility>

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  done_ = false;
}

void ActionInstant::step(float) {
  // Set before update, so code run by the function already finds the action done.
  done_ = true;
  update(1);
}

CallFunc* CallFunc::create(std::function<void()> fn) {
  auto* action = new CallFunc();
  if (fn) action->fn_ = [fn](Node*) { fn(); };
  return autoreleased(action);
}

Action* CallFunc::copyWithZone() const {
  // blank() is virtual, so a CallFuncN is copied as a CallFuncN by this same method.
  CallFunc* copy = blank();
  copy->fn_ = fn_;
  return copy;
}

Action* CallFunc::reverse() const { return autoreleased(copyWithZone()); }

void CallFunc::update(float) {
  if (fn_) fn_(getTarget());
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
  auto* action = new CallFuncN();
  action->fn_ = std::move(fn);
  return autoreleased(action);
}

}  // namespace engine
