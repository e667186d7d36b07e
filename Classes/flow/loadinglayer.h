#pragma once
// The loading scene's layer, shown between two scenes. Until its loading steps
// are built, it only records the change it was asked for (and shows it in the
// scene dump) so that the scenes that leave through it can be followed.
#include <string>

#include "platform/engine/layer.h"
#include "platform/engine/scene.h"

class LoadingLayer : public engine::Layer {
 public:
  enum { kTag = 0 };
  // A new scene holding one new loading layer (tag 0), autoreleased.
  static engine::Scene* scene();
  static LoadingLayer* create();
  // The scene kinds: 0 login, 1 town, 2 battle, 3 arena fight, 4 world boss or
  // activity, 5 opening battle.
  void set_context(int target, int source);
  int target() const { return target_; }
  int source() const { return source_; }

  const char* typeName() const override { return "LoadingLayer"; }
  std::string describe() const override;

 private:
  int target_ = -1;
  int source_ = -1;
};
