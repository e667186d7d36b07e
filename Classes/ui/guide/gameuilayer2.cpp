/*
 * Creates the HUD layer, adding its style bits once the base init succeeds.
 */
#include "Classes/ui/guide/gameuilayer2.h"

gameuilayer2* gameuilayer2::create() { return engine::create_node<gameuilayer2>(); }

bool gameuilayer2::init() {
  if (!CCUILayer::init()) return false;
  ModifyStyle(0, WS_ENTRANCE | WS_TOP);
  AddToMessageWnd();
  return true;
}
