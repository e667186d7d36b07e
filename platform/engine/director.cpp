/*
 * Runs the frame and the scene life cycle. replaceScene() only parks a retained scene in next_;
 * mainLoop() steps the scheduler, swaps the scene in, visits it and the notification node, then
 * drains the autorelease pool. end() merely sets a flag, so the teardown waits for the start of
 * the next mainLoop().
 */
#include "platform/engine/director.h"

#include <chrono>
#include <cstring>
#include <limits>

#include "engine_ext/CCDictionaryCache.h"
#include "platform/engine/autorelease_pool.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_dump.h"

namespace engine {

Director* Director::instance() {
  static Director* director = [] {
    auto* d = new Director();
    // The smallest priority puts the actions first. This runs once, and purge() keeps the same
    // director, so the registration survives it.
    d->scheduler_.scheduleUpdate(&d->actions_, std::numeric_limits<int>::min(), false);
    return d;
  }();
  return director;
}

void Director::setOpenGLView(GLView* view) {
  // Setting the current view again must not delete it.
  if (view_ == view) return;
  delete view_;
  view_ = view;
}

Size Director::getWinSize() const { return view_ ? view_->getDesignResolutionSize() : Size(); }

Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : Size(); }

Point Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Point(); }

void Director::startAnimation() {
  animating_ = true;
  lastTime_ = -1;  // the first frame after a pause has no delta
}

void Director::stopAnimation() { animating_ = false; }

void Director::runWithScene(Scene* scene) {
  replaceScene(scene);
  startAnimation();
}

// A second call before the swap drops the scene parked earlier, which then never enters through
// it; null cancels a pending change and leaves the running scene.
void Director::replaceScene(Scene* scene) { assign_retained(next_, scene); }

void Director::setNotificationNode(Node* node) { assign_retained(notification_, node); }

void Director::setNextScene() {
  Scene* old = running_;
  // The reference moves from next_ to running_ without a retain. Clearing next_ before the hooks
  // run lets a replaceScene() made inside them wait for the next frame.
  running_ = next_;
  next_ = nullptr;
  if (old) {
    old->onExit();
    old->cleanup();
    old->release();
  }
  if (running_) {
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
  }
}

float Director::computeDelta() {
  if (fixedStep_ > 0) return fixedStep_;
  const double now =
      std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  // Subtracted in double and narrowed afterwards: at 100000 seconds a float can only step by about
  // 0.008.
  const float dt = lastTime_ < 0 ? 0.0f : float(now - lastTime_);
  lastTime_ = now;
  return dt < 0 ? 0 : dt;
}

void Director::mainLoop() {
  if (purgePending_) {
    purge();
    return;
  }
  if (animating_) {
    delta_ = computeDelta();
    scheduler_.update(delta_);
    // Coming after the scheduler, a change requested by an update is entered and visited in this
    // same frame.
    if (next_) setNextScene();
    if (running_) running_->visit();
    if (notification_) notification_->visit();
    ++frames_;
  }
  // Drains even while the animation is stopped, so autoreleased objects do not pile up.
  AutoreleasePool::instance().drain();
}

void Director::purge() {
  purgePending_ = false;
  stopAnimation();
  if (running_) {
    running_->onExit();
    running_->cleanup();
  }
  assign_retained<Scene>(running_, nullptr);
  assign_retained<Scene>(next_, nullptr);
  if (notification_) {
    // Whoever entered the notification node, it leaves with the director.
    if (notification_->isRunning()) notification_->onExit();
    notification_->cleanup();
  }
  assign_retained<Node>(notification_, nullptr);
  touch_.reset();
  // Drained while the dictionary cache and the view still exist, for destructors that may use
  // them.
  AutoreleasePool::instance().drain();
  CCDictionaryCache::purgeSharedDictionaryCache();
  setOpenGLView(nullptr);
  contentScale_ = 1;
  interval_ = 1.0 / 60;
  stats_ = false;
  fixedStep_ = 0;
  delta_ = 0;
  frames_ = 0;
}

void Director::initKeyboardState() { std::memset(keyState_, 0, sizeof keyState_); }

std::string Director::dumpScene() const {
  std::string out = running_ ? dump_tree(running_) : std::string("(no scene)\n");
  if (notification_) out += "notification:\n" + dump_tree(notification_, 1);
  return out;
}

}  // namespace engine
