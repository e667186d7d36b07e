#pragma once
// Makes a node copy one bone of an armature every frame: its place plus an
// offset, its scales and skews, and a sprite's opacity. The action never ends
// by itself; it runs until it is stopped or its node goes.
#include <string>

#include "platform/engine/action.h"
#include "platform/engine/geometry.h"

namespace SPArmature {
class Armature;
}

class CCopyBoneAction : public engine::Action {
 public:
  // Flag bit 0: hide the node while the bone shows nothing.
  static constexpr int kHideWithBone = 0x1;

  static CCopyBoneAction* create(SPArmature::Armature* armature, const char* bone, const engine::Point& offset,
                                 int flags);
  ~CCopyBoneAction() override;
  engine::Action* copyWithZone() const override { return nullptr; }
  engine::Action* reverse() const override { return nullptr; }
  bool isDone() const override { return false; }
  void step(float dt) override;

 private:
  std::string bone_;
  SPArmature::Armature* armature_ = nullptr;  // retained
  engine::Point offset_;
  int flags_ = 0;
};
