#pragma once
// The town HUD as the guide panel meets it, until the HUD itself exists: the
// flag that the HUD set when it hid the guide finger for the panel, and the
// entrance and UI-root bits its initialiser sets.
#include "Classes/ui/templates/CCUILayer.h"

class gameuilayer2 : public CCUILayer {
 public:
  // Set while the panel the HUD opened keeps the finger hidden.
  static inline bool is_static_guide_info = false;

  gameuilayer2() : CCUILayer(0) {}
  bool init() override;
  const char* typeName() const override { return "gameuilayer2"; }
};
