#include "Classes/flow/loadinglayer.h"

#include <cstdio>

engine::Scene* LoadingLayer::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (LoadingLayer* layer = create()) scene->addChild(layer, 0, kTag);
  return scene;
}

LoadingLayer* LoadingLayer::create() { return engine::create_node<LoadingLayer>(); }

void LoadingLayer::set_context(int target, int source) {
  target_ = target;
  source_ = source;
}

std::string LoadingLayer::describe() const {
  char text[48];
  std::snprintf(text, sizeof text, "target %d source %d", target_, source_);
  return text;
}
