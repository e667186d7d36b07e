#include "Classes/flow/splashlayer.h"

engine::Scene* SplashLayer::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (SplashLayer* layer = create()) scene->addChild(layer);
  return scene;
}

SplashLayer* SplashLayer::create() { return engine::create_node<SplashLayer>(); }

bool SplashLayer::init() {
  if (!Layer::init()) return false;
  AddToMessageWnd();
  return true;
}
