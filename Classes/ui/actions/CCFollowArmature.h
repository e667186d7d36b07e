#pragma once
// Keeps a node at an armature's position plus an offset for the duration. The
// armature is held while the action runs, so it cannot go from under it.
#include "platform/engine/action_interval.h"
#include "platform/engine/geometry.h"

namespace SPArmature {
class Armature;
}

class CCFollowArmature : public engine::ActionInterval {
 public:
  static CCFollowArmature* create(float duration, const engine::Point& offset, SPArmature::Armature* armature);
  // The offset is the node's position when the action starts.
  static CCFollowArmature* create(float duration, SPArmature::Armature* armature);
  bool initWithDuration(float duration, const engine::Point& offset, bool offsetGiven,
                        SPArmature::Armature* armature);
  ~CCFollowArmature() override;
  engine::Action* copyWithZone() const override;
  engine::Action* reverse() const override { return nullptr; }
  void startWithTarget(engine::Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  void hold(bool on);

  engine::Point offset_;
  bool offsetGiven_ = false;
  SPArmature::Armature* armature_ = nullptr;
  bool held_ = false;
};
