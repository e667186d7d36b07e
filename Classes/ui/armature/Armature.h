#pragma once
// An armature: the bones of a named armature of the loaded data, built into a
// tree, shown through the batch node of its sheet's texture and moved by its
// animation. Its display node, an empty sprite on that batch node, carries
// the armature's position, rotation and scale.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Classes/ui/armature/ArmatureAnimationCallback.h"
#include "Classes/ui/armature/Bone.h"
#include "Classes/ui/armature/RefDict.h"
#include "platform/engine/color.h"

namespace SPArmature {

class Animation;
class BatchNode;

class Armature : public Bone {
 public:
  // Autoreleased; null when no loaded file defines the armature or no batch
  // layer is current.
  static Armature* create(const char* name);
  // Purges the batch-node manager and shuts the armature data manager down.
  static void shutdown();

  Armature() = default;
  ~Armature() override;
  using Bone::init;
  bool init(const char* name) override;
  void update(float dt) override;
  // An armature's own display does not change.
  void changeDisplayByIndex(int, int) override {}

  virtual Animation* getAnimation() const { return animation_; }
  virtual void setAnimation(Animation* animation);
  virtual BatchNode* getDisPlayBatchNode() const { return batchNode_; }
  virtual void setDisPlayBatchNode(BatchNode* batch) { batchNode_ = batch; }
  virtual bool getBonesIndexChanged() const { return bonesIndexChanged_; }
  virtual void setBonesIndexChanged(bool changed) { bonesIndexChanged_ = changed; }
  virtual ArmatureData* getArmatureData() const { return armatureData_; }
  virtual void setArmatureData(ArmatureData* data) { engine::assign_retained(armatureData_, data); }
  virtual ArmatureAnimationCallback* getAnimationCallback() const { return callback_; }
  virtual void setAnimationCallback(ArmatureAnimationCallback* callback) { callback_ = callback; }

  Bone* getBone(const std::string& name) const { return bones_.get(name); }
  const RefDict<Bone>& getBoneDic() const { return bones_; }
  const std::vector<Bone*>& getBoneList() const { return boneList_; }
  // Under the parent bone of that name, or under the armature when there is none.
  void addBone(Bone* bone, const std::string& parentName);
  void removeBone(const std::string& name);
  void removeBone2(const std::string& name);
  Bone* createBone(const std::string& name);

  void setPosition(float x, float y) override;
  void setPositionX(float x) override;
  void setPositionY(float y) override;
  void setRotation(float degrees) override;
  void setScale(float s) override;
  void setScaleX(float s) override;
  void setScaleY(float s) override;
  void setColor(const engine::Color3B& color);
  engine::Point getPosition() const;
  float getRotation() const;
  float getScaleX() const;
  float getScaleY() const;
  void setZOrder(int z) override { zOrderF_ = static_cast<float>(z); }
  int getZOrder() const override { return static_cast<int>(zOrderF_); }

  void onMovementEvent(const char* event, const char* movementName);
  // Nested armatures of that raw name, anywhere in the tree, play movement
  // `index`; the setting stays for those shown later.
  void set_bone_animation(const char* name, int index);
  // The same with the index of the movement name in this armature's list.
  void set_bone_animation(const char* name, const char* movementName);
  void update_bone_animation(const std::string& name, int index);
  // The movement index set for nested armatures of that raw name here or in
  // an armature around this one (the outermost setting wins); 0 without one.
  int childAnimationIndex(const std::string& rawName) const;

  Armature* getParentArmature() const { return parentArmature_; }
  void setParentArmature(Armature* parent) { parentArmature_ = parent; }

 private:
  // Takes the bone out of the dictionary and list (not out of the tree).
  void forget(Bone* bone);
  void forgetDescendants(Bone* bone);

  Animation* animation_ = nullptr;
  BatchNode* batchNode_ = nullptr;
  bool bonesIndexChanged_ = false;
  ArmatureData* armatureData_ = nullptr;
  ArmatureAnimationCallback* callback_ = nullptr;
  RefDict<Bone> bones_;
  std::vector<Bone*> boneList_;
  float zOrderF_ = 0;
  std::map<std::string, int> childAnimations_;
  Armature* parentArmature_ = nullptr;
  std::set<std::string> creating_;  // bones whose parents are being made
};

}  // namespace SPArmature
