#pragma once
// A display: a layer that owns one skeletal armature, steps it with the
// armature step action and hears its movement events. The layer is the
// armature's batch layer (its batch nodes are the layer's children), so the
// figure draws wherever the layer is placed.
#include <string>

#include "Classes/ui/armature/ArmatureAnimationCallback.h"
#include "platform/engine/layer.h"

namespace SPArmature {
class Armature;
class CCBoneAnimate;
}

class ArmatureDisplay : public engine::Layer, public SPArmature::ArmatureAnimationCallback {
 public:
  // Armature table flags.
  static constexpr int kCacheable = 0x10;
  static constexpr int kStopOnExit = 0x20;
  static constexpr int kPlayOnEnter = 0x40;
  // The tag of the step action on the armature's display node.
  static constexpr int kStepActionTag = 0x5A41;

  // Autoreleased; without a name there is no armature.
  static ArmatureDisplay* create();
  static ArmatureDisplay* create(const char* name);
  ArmatureDisplay();
  ~ArmatureDisplay() override;
  bool init() override;
  // Registers the layer as a batch layer under a new id and builds the
  // armature; an empty name builds none. False when the armature cannot be built.
  bool createArmature(const char* name);

  void onMovementEvent(SPArmature::Armature* armature, const char* event, const char* movement) override;
  virtual void play(const char* name);
  virtual void playByIndex(int index);
  virtual void pause();
  virtual void resume();
  virtual void stop();
  // Above 254 the bones' own opacities apply again; otherwise every bone takes o.
  virtual void setOpacity(int o);
  // The armature's x scale: -1 mirrors the figure.
  virtual void set_dir(int dir);
  void set_high(float h);
  void set_animationscale(float s);
  void set_bone_animation(const char* bone, const char* movement);
  void set_bone_animation(const char* bone, int index);
  // Forgets the armature and the step action.
  void reset();

  void onEnter() override;
  void onExit() override;
  void cleanup() override;

  SPArmature::Armature* getArmature() const { return armature_; }
  SPArmature::CCBoneAnimate* getStepAction() const { return step_; }
  const std::string& getArmatureName() const { return name_; }
  int getFlags() const { return flags_; }
  void setFlags(int flags) { flags_ = flags; }
  const char* typeName() const override { return "ArmatureDisplay"; }
  std::string describe() const override;

  static int m_s_layer_id;
  static int m_s_alloc;
  static int m_s_dealloc;

 protected:
  // The step action, made by the first play, run again when a clean-up stopped it.
  void ensure_step_action();

  SPArmature::Armature* armature_ = nullptr;  // retained
  SPArmature::CCBoneAnimate* step_ = nullptr;  // retained
  std::string name_;
  int flags_ = 0;
  bool registered_ = false;  // a batch layer of the batch-node manager
};
