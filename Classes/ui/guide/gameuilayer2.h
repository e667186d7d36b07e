#pragma once
// The town HUD as the town scene and the guide panel meet it, until the HUD
// itself exists: creation with the entrance and UI-root bits, the walking
// layer's handle, the recovery screen request (counted), and the flag the HUD
// sets when it hides the guide finger for the panel.
#include "Classes/ui/templates/CCUILayer.h"

class gameuilayer2 : public CCUILayer {
 public:
  // Set while the panel the HUD opened keeps the finger hidden.
  static inline bool is_static_guide_info = false;

  static gameuilayer2* create();
  gameuilayer2() : CCUILayer(0) {}
  bool init() override;

  void set_gameplayerlayer_handle(int handle) { gameplayerlayer_handle_ = handle; }
  int gameplayerlayer_handle() const { return gameplayerlayer_handle_; }
  // Reopens the screen a battle interrupted, when one is pending.
  void open_recovery_ui() { ++recovery_requests_; }
  int recovery_requests() const { return recovery_requests_; }

  const char* typeName() const override { return "gameuilayer2"; }

 private:
  int gameplayerlayer_handle_ = 0;
  int recovery_requests_ = 0;
};
