#include "Classes/battle/CCbutton_controlUILayer.h"

CCbutton_controlUILayer* CCbutton_controlUILayer::create() {
  auto* panel = new CCbutton_controlUILayer();
  if (!panel->init() || !panel->getChildByTag(kTagAttack)) {
    ui_discard_screen(panel);
    return nullptr;
  }
  panel->autorelease();
  return panel;
}
