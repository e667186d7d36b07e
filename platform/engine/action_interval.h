#pragma once
// Actions that run over a duration. Every step adds its dt to the elapsed time
// (the first step too); update(t) gets t = elapsed / duration, from 0 up to
// exactly 1 at the end, and a duration of 0 ends at the first step with t = 1.
// Times within a microsecond of the end count as the end, so a step count that
// adds up to the duration ends the action in that step.
#include <functional>
#include <vector>

#include "platform/engine/action.h"
#include "platform/engine/geometry.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
 public:
  static constexpr float kEndSlack = 1e-6f;

  bool initWithDuration(float duration);
  bool isDone() const override;
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  double getElapsed() const { return elapsed_; }

 private:
  // Summed in double: thirty steps of a float 1/30 s add up to at least 1 s.
  double elapsed_ = 0;
};

class MoveTo : public ActionInterval {
 public:
  static MoveTo* create(float duration, const Point& position);
  bool initWithDuration(float duration, const Point& position);
  Action* copyWithZone() const override;
  Action* reverse() const override { return nullptr; }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  Point start_;
  Point delta_;
  Point end_;
};

class MoveBy : public MoveTo {
 public:
  static MoveBy* create(float duration, const Point& delta);
  bool initWithDuration(float duration, const Point& delta);
  Action* copyWithZone() const override;
  Action* reverse() const override;
  void startWithTarget(Node* target) override;
};

class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float degrees);
  bool initWithDuration(float duration, float degrees);
  Action* copyWithZone() const override;
  Action* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float angle_ = 0;
  float start_ = 0;
};

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  bool initWithDuration(float duration, float scaleX, float scaleY);
  Action* copyWithZone() const override;
  Action* reverse() const override { return nullptr; }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float endX_ = 1, endY_ = 1;
  float startX_ = 1, startY_ = 1;
};

// Opacity from 0 up to 255 (targets in the colour and opacity protocol).
class FadeIn : public ActionInterval {
 public:
  static FadeIn* create(float duration);
  Action* copyWithZone() const override;
  Action* reverse() const override;
  void update(float t) override;
};

// Opacity from the target's own to a given value (targets in the colour and opacity protocol).
class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, unsigned char opacity);
  Action* copyWithZone() const override;
  Action* reverse() const override { return nullptr; }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  float start_ = 255;
  float end_ = 255;
};

// Opacity from the target's own down to 0 (targets in the colour and opacity protocol).
class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  Action* copyWithZone() const override;
};

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
  Action* copyWithZone() const override;
  Action* reverse() const override;
  void update(float) override {}
};

// What Sequence and Spawn share: their actions, each retained.
class ActionGroup : public ActionInterval {
 public:
  ~ActionGroup() override;
  const std::vector<FiniteTimeAction*>& getActions() const { return actions_; }

 protected:
  // Keeps the actions; false, keeping none, when the list is empty or holds a null.
  bool keep(const std::vector<FiniteTimeAction*>& actions);

  std::vector<FiniteTimeAction*> actions_;
};

// The actions one after another; each ends (update(1)) before the next starts.
class Sequence : public ActionGroup {
 public:
  // Null when the list is empty or holds a null.
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
  Action* copyWithZone() const override;
  Action* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  std::vector<float> starts_;
  std::size_t current_ = 0;  // the first action not yet ended
  bool started_ = false;     // whether actions_[current_] has started
};

// The actions together; the spawn lasts as long as the longest, and each ends
// at its own duration.
class Spawn : public ActionGroup {
 public:
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
  Action* copyWithZone() const override;
  Action* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  std::vector<bool> ended_;
};

// The inner action again and again; the time past its end carries into the next pass.
class RepeatForever : public ActionInterval {
 public:
  static RepeatForever* create(ActionInterval* action);
  ~RepeatForever() override;
  Action* copyWithZone() const override;
  Action* reverse() const override;
  bool isDone() const override { return false; }
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  ActionInterval* getInnerAction() const { return inner_; }

 private:
  ActionInterval* inner_ = nullptr;  // retained
};

}  // namespace engine
