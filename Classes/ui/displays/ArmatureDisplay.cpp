/*
 * Plays one skeletal figure inside a layer. createArmature ties the layer to the batch-node
 * manager, builds the figure and takes a reference to it. The play methods then pick a movement
 * and make sure the step action runs on the figure's display node. stop drops that action, and
 * reset drops the figure as well, so that another can take its place.
 */
#include "Classes/ui/displays/ArmatureDisplay.h"

#include <string>

#include "Classes/ui/armature/Animation.h"
#include "Classes/ui/armature/Armature.h"
#include "Classes/ui/armature/BatchNodeManager.h"
#include "Classes/ui/armature/CCBoneAnimate.h"

int ArmatureDisplay::m_s_layer_id = 0;
int ArmatureDisplay::m_s_alloc = 0;
int ArmatureDisplay::m_s_dealloc = 0;

ArmatureDisplay* ArmatureDisplay::create() { return engine::create_node<ArmatureDisplay>(); }

ArmatureDisplay* ArmatureDisplay::create(const char* name) {
  ArmatureDisplay* display = create();
  if (display) display->createArmature(name);
  return display;
}

ArmatureDisplay::ArmatureDisplay() { ++m_s_alloc; }

ArmatureDisplay::~ArmatureDisplay() {
  ++m_s_dealloc;
  // The action has to come off the figure's display node while armature_ is still held, so this
  // precedes the release.
  stop();
  if (armature_) armature_->release();
  // A purged manager has forgotten every layer; none is made again here (at
  // process exit the engine objects a new one needs may be gone).
  SPArmature::BatchNodeManager* batches = SPArmature::BatchNodeManager::existingBatchNodeManager();
  if (registered_ && batches) batches->removeLayer(this);
}

bool ArmatureDisplay::init() {
  if (!Layer::init()) return false;
  setAnchorPoint(engine::Point(0, 0));
  return true;
}

bool ArmatureDisplay::createArmature(const char* name) {
  if (!name || !*name) return false;
  SPArmature::BatchNodeManager* batches = SPArmature::BatchNodeManager::sharedBatchNodeManager();
  if (!registered_) {
    // Registration happens once per display, under the next number of a process-wide counter: the
    // first gets "1", the second "2". Later calls only select the layer again.
    batches->initWithLayer(this, std::to_string(++m_s_layer_id));
    registered_ = true;
  } else {
    batches->selectLayer(this);
  }
  SPArmature::Armature* armature = SPArmature::Armature::create(name);
  // A failed build leaves the current figure, its name and its step action in place, because reset
  // runs only after this check.
  if (!armature) return false;
  reset();
  armature->retain();
  armature_ = armature;
  armature_->setAnimationCallback(this);
  name_ = name;
  return true;
}

void ArmatureDisplay::onMovementEvent(SPArmature::Armature*, const char*, const char*) {}

void ArmatureDisplay::ensure_step_action() {
  if (!armature_) return;
  engine::Node* node = armature_->getDisplayNode();
  // The action is bound to this figure and kept by its own reference, so it outlives being taken
  // off the node.
  if (!step_) {
    step_ = SPArmature::CCBoneAnimate::create(armature_);
    if (!step_) return;
    step_->retain();
    step_->setTag(kStepActionTag);
  }
  // The lookup by tag tells whether the action is still on the node, so repeated plays never run
  // it twice.
  if (node->getActionByTag(kStepActionTag) != step_) node->runAction(step_);
}

void ArmatureDisplay::play(const char* name) {
  if (!armature_ || !name) return;
  armature_->getAnimation()->play(name);
  ensure_step_action();
}

void ArmatureDisplay::playByIndex(int index) {
  if (!armature_) return;
  armature_->getAnimation()->playByIndex(index);
  ensure_step_action();
}

void ArmatureDisplay::pause() {
  if (armature_) armature_->getAnimation()->pause();
}

void ArmatureDisplay::resume() {
  if (armature_) armature_->getAnimation()->resume();
}

void ArmatureDisplay::stop() {
  if (!step_) return;
  if (armature_) armature_->getDisplayNode()->stopAction(step_);
  step_->release();
  // With the pointer null, the next play makes a new action instead of running the released one.
  step_ = nullptr;
}

void ArmatureDisplay::setOpacity(int o) {
  if (!armature_) return;
  // Every bone's sprite takes the opacity of its top-most ancestor, the armature.
  if (o > 254) {
    armature_->setOpacityValid(false);
  } else {
    armature_->setOpacity(o < 0 ? 0 : o);
  }
}

void ArmatureDisplay::set_dir(int dir) {
  if (armature_) armature_->setScaleX(static_cast<float>(dir));
}

void ArmatureDisplay::set_high(float h) {
  if (armature_) armature_->setPosition(0, h);
}

void ArmatureDisplay::set_animationscale(float s) {
  // Makes the action if needed, so a speed can be set before the first play.
  ensure_step_action();
  if (step_) step_->setSpeedRate(s);
}

void ArmatureDisplay::set_bone_animation(const char* bone, const char* movement) {
  if (armature_) armature_->set_bone_animation(bone, movement);
}

void ArmatureDisplay::set_bone_animation(const char* bone, int index) {
  if (armature_) armature_->set_bone_animation(bone, index);
}

void ArmatureDisplay::reset() {
  // stop needs armature_ to take the action off its node, so it runs before the figure is let go.
  stop();
  if (armature_) {
    armature_->setAnimationCallback(nullptr);
    armature_->release();
    armature_ = nullptr;
  }
  name_.clear();
}

void ArmatureDisplay::onEnter() {
  Layer::onEnter();
  if (flags_ & kPlayOnEnter) playByIndex(0);
}

void ArmatureDisplay::onExit() {
  if (flags_ & kStopOnExit) stop();
  setZOrder(0);
  Layer::onExit();
}

void ArmatureDisplay::cleanup() {
  // step_ stays retained here, so a later play can run the same action again.
  if (armature_) armature_->getDisplayNode()->stopAllActions();
  Layer::cleanup();
}

std::string ArmatureDisplay::describe() const {
  if (!armature_) return name_;
  const std::string& movement = armature_->getAnimation()->getCurrentMovementName();
  return movement.empty() ? name_ : name_ + " " + movement;
}
