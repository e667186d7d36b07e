#pragma once
// One row of the activity ranking (template 420): rank, name, damage, share,
// a further value, the reward text, level and job, each a label (tags 0 to 7).
// Rows come from the layer cache when an idle one exists.
#include <string>

#include "Classes/ui/templates/CCUILayer.h"
#include "platform/engine/color.h"

struct game_rank_reward_item;

class CCactivity_result_itemUILayer : public CCUILayer {
 public:
  static constexpr int kTemplateId = 420;
  enum : int {
    kCellRank = 0,
    kCellName = 1,
    kCellDamage = 2,
    kCellShare = 3,
    kCellValue = 4,
    kCellReward = 5,
    kCellLevel = 6,
    kCellJob = 7,
    kCells = 8,
  };

  static CCactivity_result_itemUILayer* create();
  CCactivity_result_itemUILayer() : CCUILayer(kTemplateId) {}

  void set_cell(int cell, const char* text);
  // The item's cells, with the reward text given.
  void show_item(const game_rank_reward_item& item, const std::string& reward);
  // Every cell emptied.
  void clear();
  void set_colour(const engine::Color3B& colour);
  const char* typeName() const override { return "CCactivity_result_itemUILayer"; }
};
