#pragma once
// The idle menu (template 589): its menu holds the place of the auto-fight
// toggle, which the HUD moves there.
#include "Classes/battle/panels/battle_panel.h"

class CCzhandouguaji_menuUILayer : public battle_panel {
 public:
  static constexpr int kTemplateId = 589;
  enum : int { kTagMenu = 1 };
  // The menu's child that marks the toggle's place.
  static constexpr int kTagPlaceholder = 1;

  static CCzhandouguaji_menuUILayer* create();
  CCzhandouguaji_menuUILayer() : battle_panel(kTemplateId) {}
  const char* typeName() const override { return "CCzhandouguaji_menuUILayer"; }

  // Moves the item from wherever it is into the menu at the placeholder, under
  // the tag, and hides the placeholder. False (nothing moved) without a menu.
  bool place_item(engine::Node* item, int tag);
};
