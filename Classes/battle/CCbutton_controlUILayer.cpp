/*
 * Builds the panel and hands it out only with an attack button among its children; otherwise it is
 * discarded.
 */
#include "Classes/battle/CCbutton_controlUILayer.h"

#include "Classes/battle/battle_hud_resources.h"

CCbutton_controlUILayer* CCbutton_controlUILayer::create() {
  if (!load_battle_hud_resources(kTemplateId)) return nullptr;
  auto* panel = new CCbutton_controlUILayer();
  if (!panel->init() || !panel->getChildByTag(kTagAttack)) {
    ui_discard_screen(panel);
    return nullptr;
  }
  panel->autorelease();
  return panel;
}
