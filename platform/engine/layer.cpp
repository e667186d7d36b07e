/*
 * Keeps a layer's entries in the director's touch and keypad dispatchers in step with its enabled
 * flags and with whether it is in the running scene. The setters record a change at once but go to
 * a dispatcher only while the node is running; onEnter and onExit then add or withdraw what was
 * recorded. Touch registration passes through a virtual pair of methods, so a subclass can replace
 * how it is done.
 */
#include "platform/engine/layer.h"

#include "platform/engine/director.h"

namespace engine {

Layer* Layer::create() { return create_node<Layer>(); }

Layer::Layer() { SetStyle(WS_FRAME); }

Layer::~Layer() { Director::instance()->getKeypadDispatcher()->removeDelegate(this); }

bool Layer::init() {
  // While the anchor is ignored, the position names the layer's corner, and scaling and rotation
  // act about that corner too; the centred anchor counts only once this flag is cleared.
  ignoreAnchorPointForPosition(true);
  setAnchorPoint(Point(0.5f, 0.5f));
  setContentSize(Director::instance()->getWinSize());
  return true;
}

void Layer::setTouchEnabled(bool enabled) {
  if (touchEnabled_ == enabled) return;
  touchEnabled_ = enabled;
  if (isRunning()) {
    if (enabled) {
      registerWithTouchDispatcher();
    } else {
      unregisterWithTouchDispatcher();
    }
  }
}

void Layer::setTouchPriority(int priority) {
  if (touchPriority_ == priority) return;
  touchPriority_ = priority;
  if (touchEnabled_ && isRunning()) {
    // The dispatcher is told the priority only at registration, so passing on a new one takes a
    // fresh registration.
    unregisterWithTouchDispatcher();
    registerWithTouchDispatcher();
  }
}

void Layer::setTouchMode(TouchMode mode) {
  if (touchMode_ == mode) return;
  // Withdrawn while touchMode_ still names the mode it was registered in, which an overriding
  // unregister may need to read.
  if (touchEnabled_ && isRunning()) unregisterWithTouchDispatcher();
  touchMode_ = mode;
  if (touchEnabled_ && isRunning()) registerWithTouchDispatcher();
}

void Layer::registerWithTouchDispatcher() {
  TouchDispatcher* touches = Director::instance()->getTouchDispatcher();
  if (touchMode_ == TouchMode::OneByOne) {
    touches->addTargetedDelegate(this, touchPriority_, true);
  } else {
    touches->addStandardDelegate(this, touchPriority_);
  }
}

void Layer::unregisterWithTouchDispatcher() {
  TouchDispatcher* touches = Director::instance()->getTouchDispatcher();
  // Both delegate roles are withdrawn whatever the mode, so this works without knowing how the
  // layer was added.
  touches->removeDelegate(static_cast<TargetedTouchDelegate*>(this));
  touches->removeDelegate(static_cast<StandardTouchDelegate*>(this));
}

void Layer::setKeypadEnabled(bool enabled) {
  if (keypadEnabled_ == enabled) return;
  keypadEnabled_ = enabled;
  if (isRunning()) {
    if (enabled) {
      Director::instance()->getKeypadDispatcher()->addDelegate(this);
    } else {
      Director::instance()->getKeypadDispatcher()->removeDelegate(this);
    }
  }
}

void Layer::onEnter() {
  if (touchEnabled_) registerWithTouchDispatcher();
  Node::onEnter();
  if (keypadEnabled_) Director::instance()->getKeypadDispatcher()->addDelegate(this);
}

void Layer::onExit() {
  if (touchEnabled_) unregisterWithTouchDispatcher();
  if (keypadEnabled_) Director::instance()->getKeypadDispatcher()->removeDelegate(this);
  Node::onExit();
}

}  // namespace engine
