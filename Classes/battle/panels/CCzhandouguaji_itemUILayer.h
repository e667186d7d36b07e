#pragma once
// An entry of the idle menu (template 588): its label. Nothing builds one yet.
#include "Classes/battle/panels/battle_panel.h"

class CCzhandouguaji_itemUILayer : public battle_panel {
 public:
  static constexpr int kTemplateId = 588;
  enum : int { kTagLabel = 1 };

  static CCzhandouguaji_itemUILayer* create();
  CCzhandouguaji_itemUILayer() : battle_panel(kTemplateId) {}
  const char* typeName() const override { return "CCzhandouguaji_itemUILayer"; }
};
