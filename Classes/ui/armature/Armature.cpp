/*
 * Builds an armature from the data store and keeps its bones in both a tree and flat records, a
 * dictionary by name and a list. init finds the file, its texture and batch node, makes the
 * display sprite, then creates the bones, parents first. Position, rotation and scale live on the
 * display sprite; the setters mark the armature dirty and the next update turns them into the
 * transform for the bones. Movement choices for nested armatures are stored by name and looked up
 * through the chain of parent armatures.
 */
#include "Classes/ui/armature/Armature.h"

#include <algorithm>

#include "Classes/ui/armature/Animation.h"
#include "Classes/ui/armature/ArmatureDataManager.h"
#include "Classes/ui/armature/BatchNode.h"
#include "Classes/ui/armature/BatchNodeManager.h"
#include "Classes/ui/armature/Tween.h"
#include "message_queue/thread_log.h"
#include "platform/engine/sprite.h"
#include "platform/engine/sprite_frame_cache.h"
#include "platform/engine/texture_cache.h"

namespace SPArmature {

namespace {

// Armatures being built, outermost first: one that shows itself inside
// itself would never finish.
std::vector<std::string>& building() {
  static std::vector<std::string> names;
  return names;
}

}  // namespace

Armature* Armature::create(const char* name) { return engine::create_node<Armature>(name); }

void Armature::shutdown() {
  BatchNodeManager::purgeBatchNodeManager();
  ArmatureDataManager::shutdown();
}

Armature::~Armature() {
  if (animation_) animation_->release();
  if (armatureData_) armatureData_->release();
}

bool Armature::init(const char* name) {
  if (!Bone::init(name)) return false;
  setAnimation(Animation::create(this));
  ArmatureDataManager* store = ArmatureDataManager::sharedArmatureDataManager();
  const _ArmatureFileInfo* file = store->getArmatureFileInfo(name_);
  if (!file) {
    LOG_WARN("armature %s: no loaded file defines it", name_.c_str());
    return false;
  }
  std::vector<std::string>& inProgress = building();
  // When A shows B and B shows A, the list holds A and B as the inner A starts; it is found here
  // and fails, which ends the recursion.
  if (std::find(inProgress.begin(), inProgress.end(), name_) != inProgress.end()) {
    LOG_WARN("armature %s shows itself inside itself, not built", name_.c_str());
    return false;
  }
  // The sheet is loaded only if its texture has left the cache, and before the batch node for the
  // same image path is asked for.
  if (!engine::TextureCache::instance()->textureForKey(file->imagePath)) {
    engine::SpriteFrameCache::instance()->addSpriteFramesWithFile(file->plistPath, file->imagePath);
  }
  batchNode_ = BatchNodeManager::sharedBatchNodeManager()->getBatchNode(file->imagePath);
  if (!batchNode_) {
    LOG_WARN("armature %s: no batch layer is current, or no texture %s", name_.c_str(), file->imagePath.c_str());
    return false;
  }
  engine::Sprite* display = engine::Sprite::create();
  // A batch node draws its children with one texture, so even this empty sprite must carry it. The
  // retain further down is the armature's own reference, besides the batch node's.
  display->setTexture(batchNode_->getTexture());
  batchNode_->addChild(display, 1);
  display->retain();
  displayNode_ = display;
  // Animation data may be missing: the armature is still built, but play finds no movement.
  // Missing armature data ends init.
  animation_->setData(store->getAnimationData(name_));
  setArmatureData(store->getArmatureData(name_));
  if (!armatureData_) return false;
  // The name is listed only while the bones are made, so several armatures of one name can exist
  // side by side.
  inProgress.push_back(name_);
  for (const auto& entry : armatureData_->getBones()) createBone(entry.first);
  inProgress.pop_back();
  zOrderF_ = 0;
  return true;
}

void Armature::setAnimation(Animation* animation) { engine::assign_retained(animation_, animation); }

Bone* Armature::createBone(const std::string& name) {
  // The bones arrive in the data's order, not parents first. If "arm" comes before its parent
  // "body", the call for "arm" makes "body" too, and the later call for "body" returns it from
  // here.
  if (Bone* existing = getBone(name)) return existing;
  BoneData* data = armatureData_ ? armatureData_->getBoneData(name) : nullptr;
  if (!data) return nullptr;
  // Guards against a loop of parents. If a names b and b names a, the inner call for a returns
  // null, b goes under the armature and a under b.
  if (!creating_.insert(name).second) {
    LOG_WARN("armature %s: the parents of bone %s lead back to it", name_.c_str(), name.c_str());
    return nullptr;
  }
  Bone* parent = data->parentName.empty() ? nullptr : createBone(data->parentName);
  Bone* bone = Bone::create(name.c_str());
  // Added first, so the bone already has its parent and armature when its data is set.
  addBone(bone, parent ? parent->getName() : std::string());
  bone->setData(data);
  creating_.erase(name);
  return bone;
}

void Armature::addBone(Bone* bone, const std::string& parentName) {
  // The first bone of a name stays; a later one is ignored. An unknown parent name puts the bone
  // directly under the armature.
  if (!bone || bones_.contains(bone->getName())) return;
  Bone* parent = parentName.empty() ? nullptr : getBone(parentName);
  (parent ? parent : this)->addChildBone(bone);
  bone->setArmature(this);
  bones_.set(bone->getName(), bone);
  boneList_.push_back(bone);
}

void Armature::forget(Bone* bone) {
  boneList_.erase(std::remove(boneList_.begin(), boneList_.end(), bone), boneList_.end());
  // Another bone may hold the name, so the entry goes only if it is this very bone.
  if (bones_.get(bone->getName()) == bone) bones_.erase(bone->getName());
}

void Armature::forgetDescendants(Bone* bone) {
  std::vector<Bone*> children(bone->getChildren());
  for (Bone* child : children) {
    forgetDescendants(child);
    forget(child);
  }
}

void Armature::removeBone(const std::string& name) {
  Bone* bone = getBone(name);
  if (!bone) return;
  // Held until the end, because leaving the parent and the records may drop the last references
  // while the bone is still in use.
  bone->retain();
  forgetDescendants(bone);
  bone->removeFromParent();
  forget(bone);
  bone->release();
}

// Unlike removeBone, this leaves the bone's descendants in the dictionary and the list.
void Armature::removeBone2(const std::string& name) {
  Bone* bone = getBone(name);
  if (!bone) return;
  bone->retain();
  bone->removeFromParent2();
  forget(bone);
  bone->release();
}

void Armature::update(float dt) {
  // A nested armature reads its transform every frame, others only after a setter ran. The
  // animation goes before the children, so a movement started by an event already applies to them
  // in this frame.
  if (dirty_ || parentArmature_) {
    childTransform_ = displayNode_->nodeToParentTransform();
    dirty_ = false;
  }
  animation_->update(dt);
  updateChildren(dt);
}

// The bones do not follow at once; they see the new place at the next update. Like the other
// setters and getters, this needs the display node that init makes.
void Armature::setPosition(float x, float y) {
  dirty_ = true;
  displayNode_->setPosition(x, y);
}

void Armature::setPositionX(float x) { setPosition(x, displayNode_->getPosition().y); }

void Armature::setPositionY(float y) { setPosition(displayNode_->getPosition().x, y); }

void Armature::setRotation(float degrees) {
  dirty_ = true;
  displayNode_->setRotation(degrees);
}

void Armature::setScale(float s) {
  dirty_ = true;
  displayNode_->setScale(s);
}

void Armature::setScaleX(float s) {
  dirty_ = true;
  displayNode_->setScaleX(s);
}

void Armature::setScaleY(float s) {
  dirty_ = true;
  displayNode_->setScaleY(s);
}

void Armature::setColor(const engine::Color3B& color) {
  dirty_ = true;
  static_cast<engine::Sprite*>(displayNode_)->setColor(color);
}

engine::Point Armature::getPosition() const { return displayNode_->getPosition(); }

float Armature::getRotation() const { return displayNode_->getRotation(); }

float Armature::getScaleX() const { return displayNode_->getScaleX(); }

float Armature::getScaleY() const { return displayNode_->getScaleY(); }

void Armature::onMovementEvent(const char* event, const char* movementName) {
  // The callback is held as a plain pointer, so its owner must clear it before it goes away.
  if (callback_) callback_->onMovementEvent(this, event, movementName);
}

void Armature::set_bone_animation(const char* name, int index) {
  if (!name) return;
  childAnimations_[name] = index;
  update_bone_animation(name, index);
}

void Armature::set_bone_animation(const char* name, const char* movementName) {
  if (!name || !movementName) return;
  // The name is looked up in this armature's own list, but nested armatures use the resulting
  // index in theirs. If the name is third here, the index is 2, and a nested armature with only
  // two movements plays its movement 0.
  const std::vector<std::string>& names = animation_->getMovmentNames();
  auto it = std::find(names.begin(), names.end(), movementName);
  if (it == names.end()) return;
  set_bone_animation(name, static_cast<int>(it - names.begin()));
}

void Armature::update_bone_animation(const std::string& name, int index) {
  // Works on a copy, since playing a movement may change the bone list during the walk.
  std::vector<Bone*> bones(boneList_);
  for (Bone* bone : bones) {
    if (!bone->getBoneData()) continue;  // a nested armature among the bones
    for (DisplayData* display : bone->getBoneData()->getDisplayList()) {
      Armature* nested = display->displayType == DisplayData::kArmature
                             ? dynamic_cast<Armature*>(display->getDisplay())
                             : nullptr;
      if (!nested) continue;
      if (nested->getRawName() == name) nested->getAnimation()->playByIndex(index);
      // Goes deeper whether or not this one matched, so the name is found at any depth.
      nested->update_bone_animation(name, index);
    }
  }
}

int Armature::childAnimationIndex(const std::string& rawName) const {
  int index = 0;
  for (const Armature* a = this; a; a = a->parentArmature_) {
    auto it = a->childAnimations_.find(rawName);
    // Climbing outward, each setting replaces the one before: 1 here and 3 two levels up gives 3.
    if (it != a->childAnimations_.end()) index = it->second;
  }
  return index;
}

}  // namespace SPArmature
