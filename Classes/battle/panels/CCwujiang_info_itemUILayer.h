#pragma once
// One general's row in a generals panel (template 585): its head, the bar of
// the HP it lost and the defeated mark. The row keeps the general's role id
// and looks the role up in the simulation at every refresh, so a role the
// simulation dropped is never read: it counts as defeated.
#include "Classes/battle/panels/battle_panel.h"

class battleman2;
struct CCRole;

class CCwujiang_info_itemUILayer : public battle_panel {
 public:
  static constexpr int kTemplateId = 585;
  enum : int { kTagPortrait = 1, kTagHpBar = 2, kTagDefeated = 3 };
  static constexpr long kTimerRefresh = 1;

  // Hidden until it gets a role.
  static CCwujiang_info_itemUILayer* create();
  CCwujiang_info_itemUILayer() : battle_panel(kTemplateId) {}
  // The bar becomes a vertical bar at 0 % lost.
  void onEnter() override;
  void onExit() override;
  long OnWndMsg(unsigned message, long wparam, long lparam) override;
  const char* typeName() const override { return "CCwujiang_info_itemUILayer"; }

  // Shows the general's head and refreshes the row every second.
  void setRole(battleman2* bm, const CCRole* role);
  // The lost share of the general's HP; a general at 0 HP or gone is defeated.
  void refresh();
  // The mark shows and the refreshing stops.
  void set_defeated();

  int role_id() const { return role_id_; }
  bool defeated() const { return defeated_; }
  engine::ProgressTimer* hp_bar() const { return hp_bar_; }

 private:
  battleman2* bm_ = nullptr;
  int role_id_ = -1;
  bool defeated_ = false;
  engine::ProgressTimer* hp_bar_ = nullptr;
};

// The share of a role's HP left, in percent (0 when the maximum is not above 0).
double hp_percent(const CCRole& role);
