/*
 * Hides the anchor node at creation and drops the frame style bit after entry.
 */
#include "Classes/screens/world/CCunlockUILayer.h"

bool CCunlockUILayer::init() {
  if (!Screen::init()) return false;
  if (anchor_) anchor_->setVisible(false);
  return true;
}

void CCunlockUILayer::onEnter() {
  Screen::onEnter();
  ModifyStyle(WS_FRAME, 0);
}
