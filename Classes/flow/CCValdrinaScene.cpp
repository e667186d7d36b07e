#include "Classes/flow/CCValdrinaScene.h"

engine::Scene* CCValdrinaScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (CCValdrinaScene* layer = create()) scene->addChild(layer, 0, kTag);
  return scene;
}

CCValdrinaScene* CCValdrinaScene::create() { return engine::create_node<CCValdrinaScene>(); }

CCValdrinaScene* CCValdrinaScene::to(engine::Node* node) { return dynamic_cast<CCValdrinaScene*>(node); }
