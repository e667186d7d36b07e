/*
 * Passes straight on to role creation: scene() wraps one layer, and when that layer is entered,
 * onEnter has the director replace the running scene with chooserolelayer's.
 */
#include "Classes/flow/opening_battle_layer.h"

#include "Classes/flow/chooserolelayer.h"
#include "platform/engine/director.h"

engine::Scene* OpeningBattleLayer::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (OpeningBattleLayer* layer = create()) scene->addChild(layer, 0, kTag);
  return scene;
}

OpeningBattleLayer* OpeningBattleLayer::create() { return engine::create_node<OpeningBattleLayer>(); }

void OpeningBattleLayer::onEnter() {
  Layer::onEnter();
  engine::Director::instance()->replaceScene(chooserolelayer::scene());
}
