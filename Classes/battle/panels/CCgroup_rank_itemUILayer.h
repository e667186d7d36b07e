#pragma once
// One row of a group battle's damage rank (template 441).
#include "Classes/battle/panels/battle_panel.h"

class CCgroup_rank_itemUILayer : public battle_panel {
 public:
  static constexpr int kTemplateId = 441;
  enum : int { kTagRank = 5, kTagName = 6, kTagDamage = 7, kTagShare = 8, kTagHp = 9 };

  static CCgroup_rank_itemUILayer* create();
  CCgroup_rank_itemUILayer() : battle_panel(kTemplateId) {}
  const char* typeName() const override { return "CCgroup_rank_itemUILayer"; }
};
