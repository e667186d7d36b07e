#pragma once
// The own role's information in battle (template 168): portrait, level, HP
// and MP with their bars, and the menu that holds the quit button and the
// place of the hide-other-players toggle. The HUD fills it every tick.
#include "Classes/battle/panels/battle_panel.h"

class CCZhanDouJueSeXinXiUILayer : public battle_panel {
 public:
  static constexpr int kTemplateId = 168;
  enum : int { kTagHpText = 2, kTagMpText = 3, kTagLevel = 4, kTagPortrait = 5, kTagHpBar = 6, kTagMpBar = 7, kTagMenu = 10 };
  // The menu's child that marks where the toggle goes.
  static constexpr int kTagPlaceholder = 0;

  static CCZhanDouJueSeXinXiUILayer* create() { return create_battle_panel<CCZhanDouJueSeXinXiUILayer>(); }
  CCZhanDouJueSeXinXiUILayer() : battle_panel(kTemplateId) {}
  // The two bar sprites become full horizontal bars in their place.
  void onEnter() override;
  const char* typeName() const override { return "CCZhanDouJueSeXinXiUILayer"; }

  engine::ProgressTimer* hp_bar() const { return hp_bar_; }
  engine::ProgressTimer* mp_bar() const { return mp_bar_; }

 private:
  engine::ProgressTimer* hp_bar_ = nullptr;
  engine::ProgressTimer* mp_bar_ = nullptr;
};
