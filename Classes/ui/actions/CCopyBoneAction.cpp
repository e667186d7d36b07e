/*
 * Makes a node mimic one bone of an armature: each step looks the bone up by name and copies its
 * display's position, scale, skew and, for sprites, opacity. The armature is retained from
 * creation until the action is destroyed.
 */
#include "Classes/ui/actions/CCopyBoneAction.h"

#include "Classes/ui/armature/Armature.h"
#include "Classes/ui/armature/TransformHelp.h"
#include "platform/engine/node.h"
#include "platform/engine/protocols.h"
#include "platform/engine/sprite.h"

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
}

CCopyBoneAction* CCopyBoneAction::create(SPArmature::Armature* armature, const char* bone,
                                         const engine::Point& offset, int flags) {
  auto* a = new CCopyBoneAction();
  a->bone_ = bone ? bone : "";
  a->armature_ = armature;
  if (armature) armature->retain();
  a->offset_ = offset;
  a->flags_ = flags;
  return engine::autoreleased(a);
}

CCopyBoneAction::~CCopyBoneAction() {
  if (armature_) armature_->release();
}

void CCopyBoneAction::step(float) {
  engine::Node* node = getTarget();
  if (!node || !armature_) return;
  SPArmature::Bone* bone = armature_->getBone(bone_);
  // With no such bone the node is left as it is, even when the hide flag is set.
  if (!bone) return;
  engine::Node* display = bone->getDisplayNode();
  if (!display || bone->getDisplayIndex() < 0) {
    // Without the flag the node stays visible in its last pose.
    if (flags_ & kHideWithBone) node->setVisible(false);
    return;
  }
  SPArmature::Node pose;
  SPArmature::TransformHelp::matrixToNode(bone->getDisplayTransform(), pose);
  node->setPosition(engine::Point(pose.x, pose.y) + offset_);
  node->setScaleX(pose.scaleX);
  node->setScaleY(pose.scaleY);
  // The pose's skew is in radians and the node takes degrees: 0.5 becomes about 28.65.
  node->setSkewX(pose.skewX * kDegreesPerRadian);
  node->setSkewY(pose.skewY * kDegreesPerRadian);
  // Undoes an earlier hide once the bone has a display again.
  node->setVisible(true);
  auto* shown = dynamic_cast<engine::RGBAProtocol*>(display);
  if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sprite && shown) sprite->setOpacity(shown->getOpacity());
}
