#pragma once
// The world-boss damage ranking (template 414): eight rows (indexes 0 to 7)
// and the own row (index 8), each a ranking row.
#include "Classes/battle/panels/battle_panel.h"

class CCgame_rank_itemUILayer;

class CCgame_rankUILayer : public battle_panel {
 public:
  static constexpr int kTemplateId = 414;
  static constexpr int kRows = 8;
  static constexpr int kTagOwnRow = 8;

  static CCgame_rankUILayer* create();
  CCgame_rankUILayer() : battle_panel(kTemplateId) {}
  engine::Node* create_sub_layer(int template_id, int tag) override;
  const char* typeName() const override { return "CCgame_rankUILayer"; }

  // Rows 0 to 7, or the own row for kTagOwnRow; null for others.
  CCgame_rank_itemUILayer* row(int index) const;
};
