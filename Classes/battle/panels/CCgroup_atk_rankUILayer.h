#pragma once
// A group battle's damage rank (template 442): a header row (index 10) and
// three rows (indexes 0 to 2) of group rank rows, with the players it ranks.
#include <string>

#include "Classes/battle/panels/battle_panel.h"

class CCgroup_rank_itemUILayer;

// One ranked player.
struct group_rank_record {
  unsigned uid = 0;
  long long max_hp = 0, hp = 0, damage = 0;
  std::string name;
};

// Orders the records by damage, the larger first.
struct atk_rank_param {
  bool operator()(const group_rank_record& a, const group_rank_record& b) const { return a.damage > b.damage; }
};

class CCgroup_atk_rankUILayer : public battle_panel {
 public:
  static constexpr int kTemplateId = 442;
  static constexpr int kRows = 3;
  static constexpr int kTagHeader = 10;

  static CCgroup_atk_rankUILayer* create();
  CCgroup_atk_rankUILayer() : battle_panel(kTemplateId) {}
  engine::Node* create_sub_layer(int template_id, int tag) override;
  const char* typeName() const override { return "CCgroup_atk_rankUILayer"; }

  // Rows 0 to 2, or the header for kTagHeader; null for others.
  CCgroup_rank_itemUILayer* row(int index) const;

  // The cache clock's time of the last update, and the players shown.
  double last_update = 0;
  group_rank_record records[kRows];
};
