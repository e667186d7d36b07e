#pragma once
// The generals fighting beside a side (template 586): three rows, each
// showing one general (own side: the own player's generals in map order;
// opponent's side: the other player's generals, filled from the last row).
#include "Classes/battle/panels/battle_panel.h"

class battleman2;
class CCwujiang_info_itemUILayer;

class CCwujang_infoUILayer : public battle_panel {
 public:
  static constexpr int kTemplateId = 586;
  static constexpr int kRows = 3;
  enum : int { kSideOwn = 0, kSideOpponent = 1 };

  static CCwujang_infoUILayer* create(int side) { return create_battle_panel<CCwujang_infoUILayer>(side); }
  explicit CCwujang_infoUILayer(int side) : battle_panel(kTemplateId), side_(side) {}
  // The rows (template 585 at indexes 1 to 3).
  engine::Node* create_sub_layer(int template_id, int tag) override;
  const char* typeName() const override { return "CCwujang_infoUILayer"; }

  void set_battleman(battleman2* bm) {
    bm_ = bm;
    init_wujiang();
  }
  // Fills at most the three rows from the simulation's roles; rows not used are hidden.
  void init_wujiang();
  // Row 0 to 2; null beyond.
  CCwujiang_info_itemUILayer* row(int index) const;
  int side() const { return side_; }

 private:
  int side_;
  battleman2* bm_ = nullptr;
};
