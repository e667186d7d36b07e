#include "Classes/flow/ServerLayer.h"

engine::Scene* ServerLayer::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (ServerLayer* layer = create()) scene->addChild(layer);
  return scene;
}

ServerLayer* ServerLayer::create() { return engine::create_node<ServerLayer>(); }

bool ServerLayer::init() {
  if (!Layer::init()) return false;
  AddToMessageWnd();
  return true;
}
