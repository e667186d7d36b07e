/*
 * Puts a HUD on a fresh scene, gives it the simulation before it joins that scene, and hands the
 * scene to the director.
 */
#include "tests/Classes/battle/hud_fixture.h"

#include "Classes/battle/BattleUILayer2.h"
#include "platform/engine/director.h"
#include "platform/engine/scene.h"

namespace battle_test {

BattleUILayer2* show_battle_hud(battleman2* bm) {
  engine::Scene* scene = engine::Scene::create();
  BattleUILayer2* hud = BattleUILayer2::create();
  hud->set_battle_man(bm);
  scene->addChild(hud);
  engine::Director::instance()->replaceScene(scene);
  return hud;
}

}  // namespace battle_test
