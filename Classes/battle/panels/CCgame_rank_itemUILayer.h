/*
 * Names the tags of a row's four cells; the ranking panel compares kTemplateId with a nested
 * template's id to decide when to create this class.
 */
#pragma once
// One row of the world-boss damage ranking (template 415).
#include "Classes/battle/panels/battle_panel.h"

class CCgame_rank_itemUILayer : public battle_panel {
 public:
  static constexpr int kTemplateId = 415;
  enum : int { kTagName = 0, kTagDamage = 1, kTagShare = 2, kTagLevel = 3 };

  static CCgame_rank_itemUILayer* create();
  CCgame_rank_itemUILayer() : battle_panel(kTemplateId) {}
  const char* typeName() const override { return "CCgame_rank_itemUILayer"; }
};
