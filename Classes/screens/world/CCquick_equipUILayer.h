#pragma once
// The quick-equip dialog: puts on every unworn own item of templates 11000 to
// 11099. Nothing in the game opens it.
#include "Classes/screens/screen.h"

class CCquick_equipUILayer : public Screen<CCquick_equipUILayer> {
 public:
  static constexpr screen_descriptor kScreen{"CCquick_equipUILayer", 333};
  static void describe(screen_table<CCquick_equipUILayer>& t) {
    t.bind(0, &CCquick_equipUILayer::first_);
    t.bind(1, &CCquick_equipUILayer::second_);
    t.on_button(32174, &CCquick_equipUILayer::on_equip);
  }

 private:
  bool on_equip(long, long);
  engine::Node* first_ = nullptr;
  engine::Node* second_ = nullptr;
};
