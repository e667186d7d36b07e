/*
 * Adds up a bone's set-up pose, user offset and tween into a transform and applies it to the
 * sprite or nested armature the bone shows. init makes the tween and the offset, setData then
 * copies the bone data and builds the displays, and showDisplay puts one of them on the scene.
 * update advances the tween, works out the transforms, refreshes the display and then goes down to
 * the children, which build on their parent's childTransform_. Showing and refreshing go through
 * armature_, so the bone must belong to an armature by then.
 */
#include "Classes/ui/armature/Bone.h"

#include <algorithm>
#include <cmath>

#include "Classes/ui/armature/Animation.h"
#include "Classes/ui/armature/Armature.h"
#include "Classes/ui/armature/ArmatureDataManager.h"
#include "Classes/ui/armature/BatchNode.h"
#include "Classes/ui/armature/BatchNodeManager.h"
#include "Classes/ui/armature/Tween.h"
#include "message_queue/thread_log.h"
#include "platform/engine/node.h"
#include "platform/engine/sprite.h"

namespace SPArmature {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180;

unsigned char to_byte(float v) {
  // Written as a negated test so that NaN also gives 0. Values from 255 up give 255, and 127.9
  // gives 127.
  if (!(v > 0)) return 0;
  return v >= 255 ? 255 : static_cast<unsigned char>(v);
}

// The anchor that puts a sprite's pivot from its texture data on the bone.
void anchor_from_texture(engine::Sprite* sprite, const std::string& textureName) {
  const TextureData* texture = ArmatureDataManager::sharedArmatureDataManager()->getTextureData(textureName);
  // A zero size would be a division by zero below; the sprite keeps the anchor it has.
  if (!texture || texture->width == 0 || texture->height == 0) return;
  // The pivot is measured from the top and the anchor from the bottom. For a 100 by 80 texture
  // with pivot (50, 20) the anchor is (0.5, 0.75).
  sprite->setAnchorPoint(
      engine::Point(texture->pivotX / texture->width, (texture->height - texture->pivotY) / texture->height));
}

engine::Sprite* make_sprite(const DisplayData* display) {
  // The data names a display without an extension: sprite frames are looked up with .png added,
  // texture data by the bare name.
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(display->displayName + ".png");
  if (!sprite) {
    LOG_WARN("armature display %s has no sprite frame", display->displayName.c_str());
    return nullptr;
  }
  if (display->blend) sprite->setBlendFunc(engine::BlendFunc{1, 1});
  anchor_from_texture(sprite, display->displayName);
  return sprite;
}

}  // namespace

Bone* Bone::create() { return engine::create_node<Bone>(); }

Bone* Bone::create(const char* name) { return engine::create_node<Bone>(name); }

Bone::Bone() = default;

Bone::~Bone() {
  for (Bone* child : children_) {
    // A child may outlive this bone through another reference, so its back pointer is cleared
    // first.
    child->parentBone_ = nullptr;
    child->release();
  }
  children_.clear();
  // Dropping the reference alone would leave the node on its parent, still being drawn.
  removeDisplayNode();
  if (displayNode_) displayNode_->release();
  if (boneData_) boneData_->release();
  if (tween_) tween_->release();
  if (userNode_) userNode_->release();
}

bool Bone::init() { return init(""); }

bool Bone::init(const char* name) {
  name_ = rawName_ = name ? name : "";
  setTween(Tween::create(this));
  // Made with new and not autoreleased, so the bone owns this reference until its destructor
  // releases it.
  userNode_ = new Node();
  // The user offset adds nothing until it is set.
  userNode_->scaleX = userNode_->scaleY = 0;
  return tween_ != nullptr;
}

// tweenNode_ belongs to the tween and is not retained here, so it has to be fetched again whenever
// the tween changes.
void Bone::setTween(Tween* tween) {
  engine::assign_retained(tween_, tween);
  tweenNode_ = tween_ ? tween_->getNode() : nullptr;
}

// init must have run, since tweenNode_ is written here, and data must not be null. The copy is set
// before initDisplayList, which reads boneData_.
void Bone::setData(BoneData* data) {
  BoneData* copy = BoneData::create();
  copy->copy(data);
  setBoneData(copy);
  parentName_ = data->parentName;
  zOrder_ = data->z;
  tweenNode_->z = data->z;
  initDisplayList();
}

// Builds the displays up front, so that a later switch only has to attach a ready node. An entry
// that cannot be built keeps its place in the list, so the other indexes stay right.
void Bone::initDisplayList() {
  for (DisplayData* display : boneData_->getDisplayList()) {
    if (display->displayType == DisplayData::kSprite) {
      display->setDisplay(make_sprite(display));
      continue;
    }
    Armature* nested = Armature::create(display->displayName.c_str());
    if (!nested) {
      LOG_WARN("bone %s: nested armature %s cannot be built", name_.c_str(), display->displayName.c_str());
      continue;
    }
    nested->setParentArmature(armature_);
    // showDisplay later passes this name to removeBone2. Bone arm with display sword gives
    // armsword_child.
    nested->setName(name_ + display->displayName + "_child");
    display->setDisplay(nested);
  }
}

// Does nothing for the index already shown; addSpriteDisplay calls showDisplay directly because it
// has replaced the entry behind that index.
void Bone::changeDisplayByIndex(int index, int z) {
  if (index == displayIndex_) return;
  showDisplay(index, z);
}

// Shows one entry of the display list, or nothing for -1. The early returns leave displayNode_,
// displayIndex_ and currentDisplay_ as they were; the three change together once the new node is
// in place.
void Bone::showDisplay(int index, int z) {
  const std::vector<DisplayData*>& list = boneData_->getDisplayList();
  if (index < -1 || index >= static_cast<int>(list.size())) {
    LOG_WARN("bone %s has no display %d (%d displays), display kept", name_.c_str(), index,
             static_cast<int>(list.size()));
    return;
  }
  if (index == -1) {
    if (childArmature_) {
      armature_->removeBone2(childArmature_->getName());
      childArmature_ = nullptr;
    }
    removeDisplayNode();
    engine::assign_retained(displayNode_, static_cast<engine::Node*>(nullptr));
    displayIndex_ = -1;
    currentDisplay_ = nullptr;
    armature_->setBonesIndexChanged(true);
    return;
  }
  DisplayData* display = list[static_cast<std::size_t>(index)];
  // A z of 3 in an armature at 10 with an offset of 2 gives 15.
  const int batchZ = z + armature_->getZOrder() + zorderOffset_;
  const bool vertexZ = armature_->getDisPlayBatchNode() &&
                       armature_->getDisPlayBatchNode()->getRenderType() == BatchNode::kVertexZ;
  engine::Node* node = nullptr;
  if (display->displayType == DisplayData::kSprite) {
    engine::Sprite* sprite = dynamic_cast<engine::Sprite*>(display->getDisplay());
    if (!sprite) return;  // its frame was missing when the list was made
    sprite->setOpacity(to_byte(static_cast<float>(getParentFrameBone()->getOpacity())));
    // A display with a batch name goes into the current layer's batch of that texture; the others
    // join the node that holds the armature's own display.
    if (!display->batchName.empty()) {
      BatchNode* batch = BatchNodeManager::sharedBatchNodeManager()->getBatchNode(display->batchName);
      if (!batch) return;
      batch->addChild(sprite, batchZ);
      if (vertexZ && batch->getRenderType() != BatchNode::kVertexZ) {
        batch->setRenderType(BatchNode::kVertexZ);
        LOG_INFO("%s  change display and RenderType is BATCHNODE_VERTEXZ!", name_.c_str());
      }
    } else {
      engine::Node* batch = armature_->getDisplayNode()->getParent();
      if (!batch) return;  // the armature is off its batch: nowhere to show
      batch->addChild(sprite, batchZ);
    }
    // This comes after the checks that can return, so a switch that fails leaves the nested
    // armature in place.
    if (childArmature_) {
      armature_->removeBone2(childArmature_->getName());
      childArmature_ = nullptr;
    }
    node = sprite;
  } else {
    Armature* nested = dynamic_cast<Armature*>(display->getDisplay());
    if (!nested) return;  // it could not be built
    if (childArmature_) {
      armature_->removeBone2(childArmature_->getName());
      childArmature_ = nullptr;
    }
    nested->setZOrder(batchZ);
    nested->setParentArmature(armature_);
    nested->getAnimation()->playByIndex(armature_->childAnimationIndex(nested->getRawName()));
    armature_->addBone(nested, name_);
    childArmature_ = nested;
    node = nested->getDisplayNode();
    // Only a node without a parent is attached, as a node can have just one parent.
    if (!node->getParent() && nested->getDisPlayBatchNode()) nested->getDisPlayBatchNode()->addChild(node, 1);
  }
  engine::Node* old = displayNode_;
  if (!old) {
    armature_->setBonesIndexChanged(true);
  } else if (vertexZ) {
    // A vertex-z batch is drawn depth-tested, so the new node takes its depth from the z order of
    // the node it replaces.
    node->setVertexZ(static_cast<float>(old->getZOrder()));
  }
  // The new node is retained before the old one is released because both can be the same object
  // when an index is shown again. In that case it also stays on its parent.
  node->retain();
  if (old) {
    if (old != node && old->getParent()) old->removeFromParentAndCleanup(true);
    old->release();
  }
  displayNode_ = node;
  displayIndex_ = index;
  currentDisplay_ = display;
}

void Bone::addSpriteDisplay(const char* frameName, const char* batchName, int index) {
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName ? frameName : "");
  if (!sprite) {
    LOG_WARN("bone %s: no sprite frame %s", name_.c_str(), frameName ? frameName : "");
    return;
  }
  DisplayData* display = DisplayData::create();
  display->displayType = DisplayData::kSprite;
  display->displayName = frameName;
  display->batchName = batchName ? batchName : "";
  display->setDisplay(sprite);
  // Texture data goes by the name without its extension: hat.png looks up hat, and a name without
  // a dot is used whole.
  const std::string base = display->displayName.substr(0, display->displayName.rfind('.'));
  anchor_from_texture(sprite, base);
  const int count = static_cast<int>(boneData_->getDisplayList().size());
  // A negative index or one past the end means the end: with 3 displays, both -1 and 7 give 3.
  const int at = index < 0 || index > count ? count : index;
  boneData_->setDisplayData(at, display);
  // The shown entry was replaced: show the new one.
  if (at == displayIndex_) showDisplay(at, zOrder_);
}

void Bone::update(float dt) {
  tween_->update(dt);
  // A bone that shows nothing still advances its tween, but its transforms and its children are
  // not updated.
  if (displayIndex_ == -1) return;
  const float x = boneData_->x + userNode_->x + tweenNode_->x;
  const float y = boneData_->y + userNode_->y + tweenNode_->y;
  const float skewX = boneData_->skewX + userNode_->skewX + tweenNode_->skewX;
  const float skewY = boneData_->skewY + userNode_->skewY + tweenNode_->skewY;
  const float scaleX = userNode_->scaleX + tweenNode_->scaleX;
  const float scaleY = userNode_->scaleY + tweenNode_->scaleY;
  const float cx = std::cos(skewX), sx = std::sin(skewX), cy = std::cos(skewY), sy = std::sin(skewY);
  // A turn of 90 degrees has skewX at pi/2 and skewY at -pi/2, so at scale 1 the first four values
  // are 0, -1, 1, 0: a clockwise turn with y up.
  displayTransform_ = engine::AffineTransform::make(scaleX * cy, scaleX * sy, scaleY * sx, scaleY * cx, x, y);
  // Children take the bone's turn and place, not its scales.
  if (!children_.empty()) childTransform_ = engine::AffineTransform::make(cy, sy, sx, cx, x, y);
  if (parentBone_) {
    // The parent's childTransform_ is already up to date here, because update reaches the children
    // only after its own matrices are done.
    displayTransform_ = engine::affine_concat(displayTransform_, parentBone_->childTransform_);
    childTransform_ = engine::affine_concat(childTransform_, parentBone_->childTransform_);
  }
  if (displayNode_) updateDisplay();
  updateChildren(dt);
}

void Bone::updateChildren(float dt) {
  // The loop runs over a retained copy, so a child added or removed during an update neither
  // upsets the loop nor is freed in the middle of it.
  std::vector<Bone*> children(children_);
  for (Bone* child : children) child->retain();
  for (Bone* child : children) child->update(dt);
  for (Bone* child : children) child->release();
}

void Bone::updateDisplay() {
  displayNode_->setAdditionalTransform(displayTransform_);
  const float* plus = armature_->getPlusColor();
  if (childArmature_) {
    // Colours go down to a nested armature as factors: a red of 51 under a factor of 1 becomes 51
    // / 255 = 0.2.
    childArmature_->setPlusColor(plus[0] * tweenNode_->red / 255, plus[1] * tweenNode_->green / 255,
                                 plus[2] * tweenNode_->blue / 255);
    childArmature_->setPlusOpacity(armature_->getPlusOpacity() * tweenNode_->alpha / 255);
    return;
  }
  engine::Sprite* sprite = dynamic_cast<engine::Sprite*>(displayNode_);
  if (!sprite) return;
  const BatchNode* batch = armature_->getDisPlayBatchNode();
  // In a vertex-z batch the tween's opacity and colour are not applied to the sprite.
  if (!batch || batch->getRenderType() != BatchNode::kVertexZ) {
    sprite->setOpacity(to_byte(tweenNode_->alpha * armature_->getPlusOpacity()));
    sprite->setColor(engine::Color3B{to_byte(tweenNode_->red * plus[0]), to_byte(tweenNode_->green * plus[1]),
                                     to_byte(tweenNode_->blue * plus[2])});
  }
  const Bone* top = getParentFrameBone();
  // Comes last because an opacity set on the topmost bone replaces the tweened one instead of
  // scaling it.
  if (top->opacityValid_) sprite->setOpacity(to_byte(static_cast<float>(top->opacity_)));
}

void Bone::removeDisplayNode() {
  if (displayNode_ && displayNode_->getParent()) displayNode_->removeFromParentAndCleanup(true);
}

void Bone::addChildBone(Bone* child) {
  if (!child || child == this || std::find(children_.begin(), children_.end(), child) != children_.end()) return;
  // A bone has one parent at a time, so a child that already has one is moved.
  if (child->parentBone_) child->parentBone_->detachChild(child);
  if (children_.empty()) children_.reserve(8);
  child->retain();
  children_.push_back(child);
  child->parentBone_ = this;
}

void Bone::detachChild(Bone* child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  children_.erase(it);
  child->parentBone_ = nullptr;
  // Released last, since this may free the child.
  child->release();
}

void Bone::removeChildBone(Bone* child) {
  if (std::find(children_.begin(), children_.end(), child) == children_.end()) return;
  std::vector<Bone*> subtree{child};
  // The list grows while it is walked, which is why it goes by index: insert can move the elements
  // and would invalidate iterators. The whole subtree's display nodes leave the scene before the
  // child is detached.
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    subtree[i]->removeDisplayNode();
    subtree.insert(subtree.end(), subtree[i]->children_.begin(), subtree[i]->children_.end());
  }
  detachChild(child);
}

// Unlike removeChildBone, this switches the child's direct children to no display and leaves the
// child's own display node where it is.
void Bone::removeChildBone2(Bone* child) {
  if (std::find(children_.begin(), children_.end(), child) == children_.end()) return;
  std::vector<Bone*> grandchildren(child->children_);
  for (Bone* g : grandchildren) g->changeDisplayByIndex(-1, g->zOrder_);
  detachChild(child);
}

void Bone::removeFromParent() {
  if (parentBone_) parentBone_->removeChildBone(this);
}

void Bone::removeFromParent2() {
  if (parentBone_) parentBone_->removeChildBone2(this);
}

Bone* Bone::getParentFrameBone() {
  Bone* top = this;
  while (top->parentBone_) top = top->parentBone_;
  return top;
}

// Displays read the opacity of the topmost bone, so a value set on a bone with a parent does not
// affect them.
void Bone::setOpacity(int opacity) {
  opacity_ = opacity;
  opacityValid_ = true;
}

void Bone::setPlusColor(float r, float g, float b) {
  plusColor_[0] = r;
  plusColor_[1] = g;
  plusColor_[2] = b;
}

// An offset on top of the set-up pose and the tween, not a final place: with a set-up x of 10 and
// a tween x of 4, setting x to 5 gives 19 in the parent's space.
void Bone::setPosition(float x, float y) {
  userNode_->x = x;
  userNode_->y = y;
  dirty_ = true;
}

void Bone::setPositionX(float x) {
  userNode_->x = x;
  dirty_ = true;
}

void Bone::setPositionY(float y) {
  userNode_->y = y;
  dirty_ = true;
}

void Bone::setRotation(float degrees) {
  // Equal skews of opposite sign make a pure turn without shear: 30 degrees gives about 0.5236 and
  // -0.5236.
  userNode_->skewX = degrees * kDegreesToRadians;
  userNode_->skewY = -degrees * kDegreesToRadians;
  dirty_ = true;
}

// The scale is added to the tween's, not multiplied: with a tween scale of 1, setting 0.5 shows
// the bone at 1.5.
void Bone::setScale(float s) {
  userNode_->scaleX = userNode_->scaleY = s;
  dirty_ = true;
}

void Bone::setScaleX(float s) {
  userNode_->scaleX = s;
  dirty_ = true;
}

void Bone::setScaleY(float s) {
  userNode_->scaleY = s;
  dirty_ = true;
}

void Bone::setZOrder(int z) {
  if (z == zOrder_) return;
  zOrder_ = z;
  // Before the bone has joined an armature, only the number is stored.
  if (armature_) armature_->setBonesIndexChanged(true);
}

}  // namespace SPArmature
