#pragma once
// Told of an armature's movement events: "start", "loopComplete", "complete".

namespace SPArmature {

class Armature;

class ArmatureAnimationCallback {
 public:
  virtual ~ArmatureAnimationCallback() = default;
  virtual void onMovementEvent(Armature* armature, const char* event, const char* movementName) = 0;
};

}  // namespace SPArmature
