#pragma once
// The older stage tip (template 160), which nothing opens: the stage's name,
// stamina cost and the three star rows' rewards, with the same three ways in
// as the stage information tip (18190 start, 18191 repeat, 18189 rooms), each
// handed to the notify handle before the tip closes.
#include "Classes/ui/tips/CCTipsLayer.h"

class CCCopyInfoUILayer : public CCTipsLayer {
 public:
  static constexpr int kTemplateId = 160;
  CCCopyInfoUILayer() : CCTipsLayer(kTemplateId) {}
  static CCCopyInfoUILayer* create();
  // In the panel (child 1): 1 the name, 2 the stamina cost, then for star row
  // lv 0-2 from tag 3 + 4 lv on: exp, coin, honour and the drop item's name.
  static constexpr int kTagPanel = 1, kTagName = 1, kTagStamina = 2, kTagFirstRow = 3, kRowTags = 4;

  void set_map_id(int map);
  int map_id() const { return map_; }
  long onButtonClicked(long command, long tag) override;
  const char* typeName() const override { return "CCCopyInfoUILayer"; }

 private:
  int map_ = 0;
};
