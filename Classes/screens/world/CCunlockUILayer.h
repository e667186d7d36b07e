#pragma once
// The frame that presents a newly opened feature: the HUD moves the unlocked
// menu button into it at the anchor's place and keeps it in `presented`.
#include "Classes/screens/screen.h"

class CCunlockUILayer : public Screen<CCunlockUILayer> {
 public:
  static constexpr screen_descriptor kScreen{"CCunlockUILayer", 272, screen_cache::never, false, 0, true};
  static void describe(screen_table<CCunlockUILayer>& t) {
    t.bind(0, &CCunlockUILayer::anchor_);
    t.bind(1, &CCunlockUILayer::first_);
    t.bind(2, &CCunlockUILayer::second_);
  }
  bool init() override;
  // Centred; then it stops acting as a frame for its children.
  void onEnter() override;

  engine::Node* anchor() const { return anchor_; }
  engine::Node* presented = nullptr;

 private:
  engine::Node* anchor_ = nullptr;
  engine::Node* first_ = nullptr;
  engine::Node* second_ = nullptr;
};
