#pragma once
// The director runs one scene at a time and drives the frame: scheduled updates
// (and with them actions), the pending scene change, visiting the scene and the
// notification node, and draining the autorelease pool. Its frame clock is the
// only clock the engine reads; tests give it a fixed step.
#include <string>

#include "platform/engine/action_manager.h"
#include "platform/engine/gl_view.h"
#include "platform/engine/keypad.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/touch_dispatcher.h"

namespace engine {

class Node;
class Scene;

class Director {
 public:
  static Director* instance();

  GLView* getOpenGLView() const { return view_; }
  // The director owns the view from here on.
  void setOpenGLView(GLView* view);

  // The design resolution (the frame size until one is set).
  Size getWinSize() const;
  Size getVisibleSize() const;
  Point getVisibleOrigin() const;
  float getContentScaleFactor() const { return contentScale_; }
  void setContentScaleFactor(float scale) { contentScale_ = scale; }

  void setAnimationInterval(double seconds) { interval_ = seconds; }
  double getAnimationInterval() const { return interval_; }
  void startAnimation();
  void stopAnimation();
  bool isAnimating() const { return animating_; }
  void setDisplayStats(bool on) { stats_ = on; }
  bool isDisplayStats() const { return stats_; }

  // The scene enters in the next frame.
  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return running_; }

  // Visited above every scene, never entered by the director.
  void setNotificationNode(Node* node);
  Node* getNotificationNode() const { return notification_; }

  // One frame.
  void mainLoop();
  // Ends at the next frame: the scene exits, everything is released.
  void end() { purgePending_ = true; }
  // Ends now.
  void purge();

  Scheduler* getScheduler() { return &scheduler_; }
  // Stepped by the scheduler before every other update.
  ActionManager* getActionManager() { return &actions_; }
  KeypadDispatcher* getKeypadDispatcher() { return &keypad_; }
  TouchDispatcher* getTouchDispatcher() { return &touch_; }

  // The 128-byte key-state table.
  void initKeyboardState();
  const unsigned char* getKeyboardState() const { return keyState_; }

  // 0: the frame step is the real time since the last frame.
  void setFixedStep(float seconds) { fixedStep_ = seconds; }
  float getDeltaTime() const { return delta_; }
  unsigned getTotalFrames() const { return frames_; }

  // The running scene and the notification node as an indented text tree.
  std::string dumpScene() const;

 private:
  Director() = default;
  void setNextScene();
  float computeDelta();

  GLView* view_ = nullptr;
  float contentScale_ = 1;
  double interval_ = 1.0 / 60;
  bool animating_ = false;
  bool stats_ = false;
  bool purgePending_ = false;
  Scene* running_ = nullptr;
  Scene* next_ = nullptr;
  Node* notification_ = nullptr;
  Scheduler scheduler_;
  ActionManager actions_;
  KeypadDispatcher keypad_;
  TouchDispatcher touch_;
  unsigned char keyState_[128] = {};
  float fixedStep_ = 0;
  float delta_ = 0;
  unsigned frames_ = 0;
  double lastTime_ = -1;
};

}  // namespace engine
