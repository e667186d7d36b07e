/*
 * Plays changes on a node over time: step adds up the seconds and hands update a progress t, from
 * which each action works out a position, rotation, scale or opacity between a start and an end.
 * Sequence and Spawn turn t back into seconds and drive their parts through update, not step, so a
 * timed part's own elapsed time stays 0 inside them. RepeatForever steps its inner action instead.
 * create gives an autoreleased action and copyWithZone one the caller owns; startWithTarget must
 * come before the first step, as it takes the start values and resets the progress.
 */
#include "platform/engine/action_interval.h"

#include "platform/engine/node.h"
#include "platform/engine/protocols.h"

namespace engine {

namespace {

// The time into an action of the given duration at progress t, the end exactly at t = 1.
float time_at(float t, float duration) { return t >= 1 ? duration : t * duration; }

// The slack absorbs rounding: with an end of 1, a time of 0.9999995 counts as reached.
bool reached(float time, float end) { return time + ActionInterval::kEndSlack >= end; }

// Parts of 1 and 3 s give 3 when the longest is asked for, otherwise their sum, 4.
float total_duration(const std::vector<FiniteTimeAction*>& actions, bool longest) {
  float total = 0;
  for (const FiniteTimeAction* a : actions) {
    if (longest) {
      total = a->getDuration() > total ? a->getDuration() : total;
    } else {
      total += a->getDuration();
    }
  }
  return total;
}

// New copies of the actions, owned by the returned list until handed on.
std::vector<FiniteTimeAction*> copies(const std::vector<FiniteTimeAction*>& actions) {
  std::vector<FiniteTimeAction*> out;
  for (const FiniteTimeAction* a : actions) out.push_back(static_cast<FiniteTimeAction*>(a->copyWithZone()));
  return out;
}

// A container made from owned copies, owned by the caller: the container
// retains them, the copies' own references go.
template <class T>
T* from_copies(const std::vector<FiniteTimeAction*>& actions) {
  auto* made = new T();
  made->initWithActions(actions);
  for (FiniteTimeAction* a : actions) a->release();
  return made;
}

// A group made with new: autoreleased, or null when init refuses the list.
template <class T>
T* make_group(const std::vector<FiniteTimeAction*>& actions) {
  auto* a = new T();
  if (!a->initWithActions(actions)) {
    a->release();
    return nullptr;
  }
  return autoreleased(a);
}

// The reverses of the actions, in the given order; empty when one has none.
std::vector<FiniteTimeAction*> reverses(const std::vector<FiniteTimeAction*>& actions, bool backwards) {
  std::vector<FiniteTimeAction*> out;
  for (std::size_t i = 0; i < actions.size(); ++i) {
    // Backwards, three actions are taken in the order 2, 1, 0.
    const FiniteTimeAction* a = actions[backwards ? actions.size() - 1 - i : i];
    auto* r = static_cast<FiniteTimeAction*>(a->reverse());
    // The reverses gathered so far are autoreleased, so they can be dropped here without a
    // release.
    if (!r) return {};
    out.push_back(r);
  }
  return out;
}

}  // namespace

// ActionInterval

bool ActionInterval::initWithDuration(float duration) {
  // setDuration turns a negative duration into 0.
  setDuration(duration);
  elapsed_ = 0;
  return true;
}

bool ActionInterval::isDone() const { return elapsed_ + kEndSlack >= getDuration(); }

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0;
}

void ActionInterval::step(float dt) {
  elapsed_ += dt;
  const float d = getDuration();
  // After 0.5 of 2 s t is 0.25. Past the end it is held at 1, so a long last step can't overshoot,
  // and a duration of 0 is never divided by.
  update(isDone() || d <= 0 ? 1.0f : float(elapsed_ / d));
}

// MoveTo and MoveBy

MoveTo* MoveTo::create(float duration, const Point& position) {
  auto* a = new MoveTo();
  a->initWithDuration(duration, position);
  return autoreleased(a);
}

bool MoveTo::initWithDuration(float duration, const Point& position) {
  ActionInterval::initWithDuration(duration);
  end_ = position;
  return true;
}

// Start and delta are left out of the copy, because startWithTarget works them out for the node it
// is given.
Action* MoveTo::copyWithZone() const {
  auto* a = new MoveTo();
  a->initWithDuration(getDuration(), end_);
  return a;
}

void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Read at the start and not at creation, so in a sequence a move begins where the one before it
  // left the node.
  start_ = target->getPosition();
  delta_ = end_ - start_;
}

void MoveTo::update(float t) {
  // The end is set as given, since start plus delta could miss it by a rounding error.
  if (Node* target = getTarget()) target->setPosition(t >= 1 ? end_ : start_ + delta_ * t);
}

MoveBy* MoveBy::create(float duration, const Point& delta) {
  auto* a = new MoveBy();
  a->initWithDuration(duration, delta);
  return autoreleased(a);
}

bool MoveBy::initWithDuration(float duration, const Point& delta) {
  ActionInterval::initWithDuration(duration);
  // end_ has to wait for startWithTarget, as it depends on where the node is then.
  delta_ = delta;
  return true;
}

Action* MoveBy::copyWithZone() const {
  auto* a = new MoveBy();
  a->initWithDuration(getDuration(), delta_);
  return a;
}

Action* MoveBy::reverse() const { return create(getDuration(), Point() - delta_); }

void MoveBy::startWithTarget(Node* target) {
  // Goes past MoveTo's version, which would work out delta_ from end_ and so overwrite the delta
  // given here. The inherited update then serves both classes.
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
  end_ = start_ + delta_;
}

// RotateBy

RotateBy* RotateBy::create(float duration, float degrees) {
  auto* a = new RotateBy();
  a->initWithDuration(duration, degrees);
  return autoreleased(a);
}

bool RotateBy::initWithDuration(float duration, float degrees) {
  ActionInterval::initWithDuration(duration);
  angle_ = degrees;
  return true;
}

Action* RotateBy::copyWithZone() const {
  auto* a = new RotateBy();
  a->initWithDuration(getDuration(), angle_);
  return a;
}

Action* RotateBy::reverse() const { return create(getDuration(), -angle_); }

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
}

void RotateBy::update(float t) {
  // From a rotation of 30, an angle of 90 gives 75 at t = 0.5 and 120 at the end; the sum isn't
  // wrapped to a full turn here.
  if (Node* target = getTarget()) target->setRotation(start_ + angle_ * t);
}

// ScaleTo

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  auto* a = new ScaleTo();
  a->initWithDuration(duration, scaleX, scaleY);
  return autoreleased(a);
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
  ActionInterval::initWithDuration(duration);
  endX_ = scaleX;
  endY_ = scaleY;
  return true;
}

Action* ScaleTo::copyWithZone() const {
  auto* a = new ScaleTo();
  a->initWithDuration(getDuration(), endX_, endY_);
  return a;
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
  Node* target = getTarget();
  if (!target) return;
  // From 1 to 3, t = 0.25 gives 1.5. As in MoveTo, the end value is set exactly.
  target->setScaleX(t >= 1 ? endX_ : startX_ + (endX_ - startX_) * t);
  target->setScaleY(t >= 1 ? endY_ : startY_ + (endY_ - startY_) * t);
}

// FadeIn

FadeIn* FadeIn::create(float duration) {
  auto* a = new FadeIn();
  a->initWithDuration(duration);
  return autoreleased(a);
}

Action* FadeIn::copyWithZone() const {
  auto* a = new FadeIn();
  a->initWithDuration(getDuration());
  return a;
}

// The fade out starts from the opacity the node has when it starts, which is 255 if it follows a
// finished fade in.
Action* FadeIn::reverse() const { return FadeOut::create(getDuration()); }

void FadeIn::update(float t) {
  // A null target, or a node without the protocol, gives null here, and the fade then does
  // nothing.
  auto* rgba = dynamic_cast<RGBAProtocol*>(getTarget());
  // The cast cuts the fraction, so 0.5 is added to round: t = 0.5 gives 127.5 + 0.5 = 128. t is
  // capped because a value above 255 doesn't fit the type.
  if (rgba) rgba->setOpacity(static_cast<unsigned char>(255 * (t > 1 ? 1 : t) + 0.5f));
}

// FadeOut

FadeOut* FadeOut::create(float duration) {
  // reverse comes from FadeTo and gives null, so a group that holds a FadeOut has no reverse
  // either.
  auto* a = new FadeOut();
  a->initWithDuration(duration);
  // Needed because FadeTo's end_ is 255 by default.
  a->end_ = 0;
  return autoreleased(a);
}

Action* FadeOut::copyWithZone() const {
  auto* a = new FadeOut();
  a->initWithDuration(getDuration());
  a->end_ = 0;
  return a;
}

// FadeTo

FadeTo* FadeTo::create(float duration, unsigned char opacity) {
  auto* a = new FadeTo();
  a->initWithDuration(duration);
  a->end_ = opacity;
  return autoreleased(a);
}

Action* FadeTo::copyWithZone() const {
  auto* a = new FadeTo();
  a->initWithDuration(getDuration());
  a->end_ = end_;
  return a;
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  auto* rgba = dynamic_cast<RGBAProtocol*>(target);
  start_ = rgba ? rgba->getOpacity() : 255;
}

void FadeTo::update(float t) {
  auto* rgba = dynamic_cast<RGBAProtocol*>(getTarget());
  // From 200 to 100, t = 0.5 gives 150 + 0.5, cut to 150.
  if (rgba) rgba->setOpacity(static_cast<unsigned char>(start_ + (end_ - start_) * (t > 1 ? 1 : t) + 0.5f));
}

// DelayTime

DelayTime* DelayTime::create(float duration) {
  auto* a = new DelayTime();
  a->initWithDuration(duration);
  return autoreleased(a);
}

Action* DelayTime::copyWithZone() const {
  auto* a = new DelayTime();
  a->initWithDuration(getDuration());
  return a;
}

Action* DelayTime::reverse() const { return create(getDuration()); }

// ActionGroup

ActionGroup::~ActionGroup() { keep({}); }

bool ActionGroup::keep(const std::vector<FiniteTimeAction*>& actions) {
  bool ok = !actions.empty();
  // One null refuses the whole list.
  for (FiniteTimeAction* a : actions) ok = ok && a;
  std::vector<FiniteTimeAction*> old;
  old.swap(actions_);
  if (ok) {
    actions_ = actions;
    // The new actions are retained before the old ones are released, so an action in both lists
    // survives even if this group holds its last reference. An action listed twice is retained
    // twice and later released twice.
    for (FiniteTimeAction* a : actions_) a->retain();
  }
  for (FiniteTimeAction* a : old) a->release();
  return ok;
}

// Sequence

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) { return make_group<Sequence>(actions); }

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
  if (!keep(actions)) return false;
  starts_.clear();
  // Durations of 1, 2 and 3 s give the starts 0, 1 and 3 and a total of 6. They are taken once, so
  // changing a part's duration later moves neither the starts nor the total.
  float start = 0;
  for (const FiniteTimeAction* a : actions_) {
    starts_.push_back(start);
    start += a->getDuration();
  }
  return ActionInterval::initWithDuration(total_duration(actions_, false));
}

Action* Sequence::copyWithZone() const { return from_copies<Sequence>(copies(actions_)); }

Action* Sequence::reverse() const {
  std::vector<FiniteTimeAction*> r = reverses(actions_, true);
  // A single part without a reverse, such as a MoveTo, leaves the whole sequence without one.
  return r.empty() ? nullptr : create(r);
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = 0;
  started_ = false;
}

void Sequence::stop() {
  // Only the part in progress needs a stop: update has stopped those before it, and those after it
  // haven't started.
  if (started_ && current_ < actions_.size()) actions_[current_]->stop();
  started_ = false;
  ActionInterval::stop();
}

void Sequence::update(float t) {
  const float time = time_at(t, getDuration());
  // One frame may end several parts. With parts of 1 and 2 s, a jump from 0.5 to 1.5 s gives the
  // first update(1), then starts the second and gives it (1.5 - 1) / 2 = 0.25.
  while (current_ < actions_.size()) {
    FiniteTimeAction* a = actions_[current_];
    const float start = starts_[current_];
    const float d = a->getDuration();
    if (!started_) {
      // At t = 1 the start time isn't checked, so rounding can't leave a last part unplayed, and
      // an instant action at the end still runs.
      if (t < 1 && !reached(time, start)) return;
      a->startWithTarget(getTarget());
      started_ = true;
    }
    if (t >= 1 || reached(time, start + d)) {
      // started_ and current_ still name this part during the call, so a stop of the sequence from
      // inside it reaches the part too.
      a->update(1);
      // The last step may have stopped this sequence (its node left with cleanup).
      if (!getTarget()) return;
      a->stop();
      started_ = false;
      ++current_;
      continue;
    }
    a->update(d > 0 ? (time - start) / d : 1);
    return;
  }
}

// Spawn

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return make_group<Spawn>(actions); }

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
  if (!keep(actions)) return false;
  ended_.assign(actions_.size(), false);
  // The longest part sets the duration.
  return ActionInterval::initWithDuration(total_duration(actions_, true));
}

Action* Spawn::copyWithZone() const { return from_copies<Spawn>(copies(actions_)); }

// Played backwards a shorter part ends with the spawn, so it waits first.
Action* Spawn::reverse() const {
  std::vector<FiniteTimeAction*> r = reverses(actions_, false);
  if (r.empty()) return nullptr;
  for (FiniteTimeAction*& a : r) {
    const float wait = getDuration() - a->getDuration();
    // In a spawn of 3 and 1 s, the reverse of the 1 s part gets a delay of 2 s in front, so both
    // end at 3 s. A difference within the slack needs no delay.
    if (wait > kEndSlack) a = Sequence::create({DelayTime::create(wait), a});
  }
  return create(r);
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  ended_.assign(actions_.size(), false);
  for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    // Parts that ended earlier were stopped in update; the flag keeps them from a second stop.
    if (!ended_[i]) actions_[i]->stop();
    ended_[i] = true;
  }
  ActionInterval::stop();
}

void Spawn::update(float t) {
  const float time = time_at(t, getDuration());
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    if (ended_[i]) continue;
    FiniteTimeAction* a = actions_[i];
    // Each part gets progress in its own duration: at 1.5 s of a 3 s spawn, a 2 s part is at 0.75.
    const float d = a->getDuration();
    if (t >= 1 || reached(time, d)) {
      a->update(1);
      // The part's update may have stopped this spawn, and stop has then ended the other parts as
      // well.
      if (!getTarget()) return;
      a->stop();
      ended_[i] = true;
    } else {
      // With t from 0 up, a part of 0 s takes the branch above, so d isn't 0 here.
      a->update(time / d);
      if (!getTarget()) return;
    }
  }
}

// RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
  if (!action) return nullptr;
  auto* a = new RepeatForever();
  assign_retained(a->inner_, action);
  return autoreleased(a);
}

RepeatForever::~RepeatForever() { assign_retained<ActionInterval>(inner_, nullptr); }

Action* RepeatForever::copyWithZone() const {
  auto* inner = static_cast<ActionInterval*>(inner_->copyWithZone());
  auto* a = new RepeatForever();
  a->inner_ = inner;  // the copy's own reference
  return a;
}

Action* RepeatForever::reverse() const {
  auto* inner = static_cast<ActionInterval*>(inner_->reverse());
  // Without a reverse of the inner action there is none for the repeat.
  return inner ? create(inner) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
  // The repeat's own duration and elapsed time play no part in its step; the inner action's clock
  // decides when a pass ends.
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  inner_->stop();
  ActionInterval::stop();
}

void RepeatForever::step(float dt) {
  inner_->step(dt);
  // The step may have stopped this action, which clears the target; a restart would then set a
  // removed action going again.
  if (!getTarget() || !inner_->isDone()) return;
  // Must be read before the restart, which sets the elapsed time to 0. An inner action of 1 s that
  // stands at 1.2 leaves 0.2 for the next pass.
  const double over = inner_->getElapsed() - inner_->getDuration();
  inner_->startWithTarget(getTarget());
  // Ending within the slack can make the rest negative, hence the 0. There is one restart per
  // step: if the rest is longer than a whole pass, what remains carries into the next step.
  inner_->step(over > 0 ? float(over) : 0.0f);
}

}  // namespace engine
