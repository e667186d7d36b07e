#pragma once
// The global notification overlay: one process-wide layer that the application
// shell installs as the engine's notification node, so it is drawn above every
// scene and survives every scene change. The director never enters the
// notification node: the shell runs its scene-entry handling itself. Its parts
// (floating texts, marquee, spinner, guide finger) come with the toolkit.
#include "platform/engine/layer.h"

class CCNotificationLayer : public engine::Layer {
 public:
  // The one overlay, created on the first call and kept for the process.
  static CCNotificationLayer* instance();
  static CCNotificationLayer* create();

  // The engine's entry, then the UI-root bit, the per-frame update and the keypad.
  void onEnter() override;
  const char* typeName() const override { return "CCNotificationLayer"; }
};
