#pragma once
// The full player tip (template 262): a player's name and level, the values
// of the main general's game role and its figure. Its detail button (13162)
// asks the notify window to open the role (273 with 13101); every button
// closes the tip.
#include "Classes/ui/tips/CCTipsLayer.h"

class ArmatureDisplay;
struct player_cache_data;

class CCrolefull_tipsUILayer : public CCTipsLayer {
 public:
  static constexpr int kTemplateId = 262;
  enum : int { kCmdDetail = 13162, kCmdOpenRole = 13101, kTagStand = 0, kTagValues = 1, kTagDetail = 100 };

  CCrolefull_tipsUILayer() : CCTipsLayer(kTemplateId) {}
  static CCrolefull_tipsUILayer* create();
  // Shows the tip with the player's data; mode 1 hides the detail button.
  void show_with_data(player_cache_data* data, int mode);
  // Once per tip: the general's figure on the stand (child 0), playing its
  // default movement.
  void set_general_dict(int general);
  ArmatureDisplay* figure() const { return m_figure; }
  long onButtonClicked(long command, long tag) override;
  const char* typeName() const override { return "CCrolefull_tipsUILayer"; }

 private:
  ArmatureDisplay* m_figure = nullptr;  // a child of the stand
};
