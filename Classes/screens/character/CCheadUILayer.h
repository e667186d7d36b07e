#pragma once
// The head of a general in the head strips of the equipment list, wing
// description and skill enhancement screens: the embedding screen fills its
// two children.
#include "Classes/screens/screen.h"

class CCheadUILayer : public Screen<CCheadUILayer> {
 public:
  static constexpr screen_descriptor kScreen{"CCheadUILayer", 339};
  static void describe(screen_table<CCheadUILayer>& t) {
    t.bind(0, &CCheadUILayer::first_);
    t.bind(1, &CCheadUILayer::second_);
  }
  engine::Node* first() const { return first_; }
  engine::Node* second() const { return second_; }

 private:
  engine::Node* first_ = nullptr;
  engine::Node* second_ = nullptr;
};
