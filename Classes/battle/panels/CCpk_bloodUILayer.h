#pragma once
// The arena opponent's bars (template 409): its portrait and name, and the
// shares of its HP and MP that it lost, with the values as texts.
#include "Classes/battle/panels/battle_panel.h"

struct CCRole;

class CCpk_bloodUILayer : public battle_panel {
 public:
  static constexpr int kTemplateId = 409;
  enum : int { kTagPortrait = 0, kTagHpBar = 1, kTagMpBar = 2, kTagHpText = 3, kTagMpText = 4, kTagName = 5, kTagFrame = 8 };

  static CCpk_bloodUILayer* create();
  CCpk_bloodUILayer() : battle_panel(kTemplateId) {}
  const char* typeName() const override { return "CCpk_bloodUILayer"; }

  void reset();
  // The opponent's name, portrait (when it is another role than before) and lost HP and MP.
  void show_role(const CCRole& role);
  // The portrait of a role configuration id at its template place, mirrored with flip.
  void show_head(int role_cfg, bool flip);

  int shown_role() const { return shown_role_; }
  engine::ProgressTimer* hp_bar() const { return hp_bar_; }
  engine::ProgressTimer* mp_bar() const { return mp_bar_; }
  // The width of the HP bar, by which the opponent's generals are placed.
  float bar_width() const;

 private:
  int shown_role_ = -1;
  engine::ProgressTimer* hp_bar_ = nullptr;
  engine::ProgressTimer* mp_bar_ = nullptr;
};
