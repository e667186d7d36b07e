#pragma once
// One bone's way through a movement: blends from wherever the bone is into the
// movement, then walks its key frames and interpolates between them.
#include "Classes/ui/armature/Datas.h"
#include "Classes/ui/armature/ProcessBase.h"
#include "engine_ext/object_pool.h"

namespace SPArmature {

class Bone;

class Tween : public ProcessBase {
  CC_POOLED_CLASS(Tween)

 public:
  // Autoreleased; null without a bone.
  static Tween* create(Bone* bone);
  Tween() = default;
  ~Tween() override;
  virtual bool init(Bone* bone);

  // Starts the bone on its part of a movement.
  void play(MovementBoneData* movementBone, int durationTo, int durationTween, int loop, int tweenEasing);
  void updateHandler() override;

  // The bone's current pose.
  FrameData* getNode() const { return node_; }
  MovementBoneData* getMovementBoneData() const { return movementBone_; }

  // The eased progress p (0..1) under easing e: e > 1 in and out, weighted by
  // e - 1; 0 < e <= 1 out; e < 0 in; 0 linear.
  static float getEaseValue(float p, float e);

 private:
  using ProcessBase::play;

  // The key-frame progress at movement progress p; activating hands the key
  // frame entered on to be applied.
  float updateFrameData(float p, bool activate);
  void setBetween(const FrameData* from, const FrameData* to);
  // The segment from the bone's current pose to `to`.
  void blendTo(const FrameData* to);
  void tweenNodeTo(float p, FrameData* node) const;
  void completeAt(float p);

  FrameData* node_ = nullptr;
  FrameData* from_ = nullptr;
  FrameData* between_ = nullptr;
  FrameData* target_ = nullptr;  // scratch pose for a delayed start
  MovementBoneData* movementBone_ = nullptr;
  Bone* bone_ = nullptr;
  float frameTweenEasing_ = FrameData::kNoTween;
  FrameData* pendingFrame_ = nullptr;
  FrameData* currentKeyFrame_ = nullptr;
  bool keyFrameEntered_ = false;
  int frameDuration_ = 0;
  long long segmentEnd_ = 0;
};

}  // namespace SPArmature
