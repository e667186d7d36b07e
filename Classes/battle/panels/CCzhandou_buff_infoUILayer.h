#pragma once
// The buffs of the own role (template 606): up to four values kept in the
// panel, each above 1000 shown by its icon and the percent it adds. It
// listens to the broadcasts and refreshes itself on the revive answer.
// Nothing in the battle builds one or gives it values yet.
#include "Classes/battle/panels/battle_panel.h"

class CCzhandou_buff_infoUILayer : public battle_panel {
 public:
  static constexpr int kTemplateId = 606;
  static constexpr int kBuffs = 4;
  // Buff i (0 to 3): icon tag 1 + i, value label tag 5 + i.
  static constexpr int kTagIcon = 1, kTagValue = 5;
  static constexpr unsigned kMsgServer = 1284, kReviveAnswer = 0x20d9;

  static CCzhandou_buff_infoUILayer* create();
  CCzhandou_buff_infoUILayer() : battle_panel(kTemplateId) {}
  bool init() override;
  long OnWndMsg(unsigned message, long wparam, long lparam) override;
  const char* typeName() const override { return "CCzhandou_buff_infoUILayer"; }

  // Buff i's value in tenths of a percent over 1000; out of range is ignored.
  void set_value(int index, int value);
  void refresh();

 private:
  int values_[kBuffs] = {};
};
