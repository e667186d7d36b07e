#pragma once
// The time panel of timed battles (template 413): the time, a title and an icon.
#include "Classes/battle/panels/battle_panel.h"

class CCgame_timeUILayer : public battle_panel {
 public:
  static constexpr int kTemplateId = 413;
  enum : int { kTagTime = 0, kTagTitle = 1, kTagIcon = 2 };

  static CCgame_timeUILayer* create();
  CCgame_timeUILayer() : battle_panel(kTemplateId) {}
  const char* typeName() const override { return "CCgame_timeUILayer"; }
};
