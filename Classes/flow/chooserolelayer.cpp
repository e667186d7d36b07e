#include "Classes/flow/chooserolelayer.h"

engine::Scene* chooserolelayer::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (chooserolelayer* layer = create()) scene->addChild(layer);
  return scene;
}

chooserolelayer* chooserolelayer::create() { return engine::create_node<chooserolelayer>(); }
