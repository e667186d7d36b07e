#include "Classes/battle/BattleLayer2.h"

engine::Scene* BattleLayer2::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (BattleLayer2* layer = create()) scene->addChild(layer, 0, kTag);
  return scene;
}

BattleLayer2* BattleLayer2::create() { return engine::create_node<BattleLayer2>(); }

void BattleLayer2::on_pk_auto(const CGameNotifyRoleInfo* body) {
  if (body) ++pk_auto_calls_;
}
