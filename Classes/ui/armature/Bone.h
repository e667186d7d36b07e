#pragma once
// A bone of an armature: its set-up pose, the pose its tween moves it to and
// a user offset, composed with its parent's transform and applied to the
// display it shows (a sprite of a sheet, or a nested armature).
#include <string>
#include <vector>

#include "Classes/ui/armature/Datas.h"
#include "engine_ext/object_pool.h"
#include "platform/engine/affine_transform.h"

namespace engine {
class Node;
}

namespace SPArmature {

class Armature;
class Tween;

class Bone : public engine::Object {
  CC_POOLED_CLASS(Bone)

 public:
  static Bone* create();
  static Bone* create(const char* name);
  Bone();
  ~Bone() override;

  void update(float dt) override;
  virtual bool init();
  virtual bool init(const char* name);
  // The displays of the bone's data, made once: sprites of "<name>.png" and
  // nested armatures.
  virtual void initDisplayList();
  virtual int getzorderOffset() const { return zorderOffset_; }
  virtual void setzorderOffset(int offset) { zorderOffset_ = offset; }
  virtual const std::string& getName() const { return name_; }
  virtual void setName(const std::string& name) { name_ = name; }
  virtual const std::string& getRawName() const { return rawName_; }
  virtual void setRawName(const std::string& name) { rawName_ = name; }
  virtual const std::string& getParentName() const { return parentName_; }
  virtual void setParentName(const std::string& name) { parentName_ = name; }
  virtual BoneData* getBoneData() const { return boneData_; }
  virtual void setBoneData(BoneData* data) { engine::assign_retained(boneData_, data); }
  virtual Armature* getArmature() const { return armature_; }
  virtual void setArmature(Armature* armature) { armature_ = armature; }
  virtual Armature* getChildArmature() const { return childArmature_; }
  virtual void setChildArmature(Armature* armature) { childArmature_ = armature; }
  virtual Tween* getTween() const { return tween_; }
  virtual void setTween(Tween* tween);
  virtual bool getDirty() const { return dirty_; }
  virtual void setDirty(bool dirty) { dirty_ = dirty; }

  // A copy of data becomes the bone's; its display list is built.
  void setData(BoneData* data);
  // Shows display `index` of the list (-1: none) at z in the batch.
  virtual void changeDisplayByIndex(int index, int z);
  void addSpriteDisplay(const char* frameName, const char* batchName, int index);
  int getDisplayIndex() const { return displayIndex_; }
  engine::Node* getDisplayNode() const { return displayNode_; }

  void addChildBone(Bone* child);
  // The child leaves with every display node of its subtree.
  void removeChildBone(Bone* child);
  // The child leaves; its children's displays are switched off.
  void removeChildBone2(Bone* child);
  void removeFromParent();
  void removeFromParent2();
  const std::vector<Bone*>& getChildren() const { return children_; }
  void setParentBone(Bone* parent) { parentBone_ = parent; }
  Bone* getParentBone() const { return parentBone_; }
  // The top-most ancestor bone (the bone itself at the top).
  Bone* getParentFrameBone();

  void setOpacity(int opacity);
  void setOpacityValid(bool valid) { opacityValid_ = valid; }
  bool isOpacityValid() const { return opacityValid_; }
  int getOpacity() const { return opacity_; }
  void setPlusColor(float r, float g, float b);
  const float* getPlusColor() const { return plusColor_; }
  void setPlusOpacity(float o) { plusOpacity_ = o; }
  float getPlusOpacity() const { return plusOpacity_; }

  // The user offset added to the pose.
  virtual void setPosition(float x, float y);
  virtual void setPositionX(float x);
  virtual void setPositionY(float y);
  virtual void setRotation(float degrees);
  virtual void setScale(float s);
  virtual void setScaleX(float s);
  virtual void setScaleY(float s);
  virtual void setZOrder(int z);
  virtual int getZOrder() const { return zOrder_; }

  const engine::AffineTransform& getDisplayTransform() const { return displayTransform_; }
  const engine::AffineTransform& getChildTransform() const { return childTransform_; }

 protected:
  // Children's updates, on a copy: an update may change the tree.
  void updateChildren(float dt);
  void updateDisplay();
  // changeDisplayByIndex without its same-index shortcut.
  void showDisplay(int index, int z);
  // Takes the display node shown out of the batch.
  void removeDisplayNode();
  void detachChild(Bone* child);

  std::string name_, rawName_, parentName_;
  BoneData* boneData_ = nullptr;
  Tween* tween_ = nullptr;
  FrameData* tweenNode_ = nullptr;
  Node* userNode_ = nullptr;
  int displayIndex_ = -1;
  DisplayData* currentDisplay_ = nullptr;
  engine::Node* displayNode_ = nullptr;
  std::vector<Bone*> children_;
  Bone* parentBone_ = nullptr;
  Armature* armature_ = nullptr;
  Armature* childArmature_ = nullptr;
  int zOrder_ = 0;
  int zorderOffset_ = 0;
  engine::AffineTransform displayTransform_;
  engine::AffineTransform childTransform_;
  float plusColor_[3] = {1, 1, 1};
  float plusOpacity_ = 1;
  int opacity_ = 255;
  bool opacityValid_ = false;
  bool dirty_ = true;
};

}  // namespace SPArmature
