/*
 * Hands its template id to battle_panel and adds little more than the tag of its text.
 */
#pragma once
// The stage name over the battle (template 443).
#include "Classes/battle/panels/battle_panel.h"

class CCgame_mapUILayer : public battle_panel {
 public:
  static constexpr int kTemplateId = 443;
  enum : int { kTagText = 1 };

  static CCgame_mapUILayer* create();
  CCgame_mapUILayer() : battle_panel(kTemplateId) {}
  const char* typeName() const override { return "CCgame_mapUILayer"; }
};
