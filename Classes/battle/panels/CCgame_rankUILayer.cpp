/*
 * Builds the ranking panel, supplying its own row class for nested row templates and leaving other
 * templates to the base.
 */
#include "Classes/battle/panels/CCgame_rankUILayer.h"

#include "Classes/battle/panels/CCgame_rank_itemUILayer.h"

CCgame_rankUILayer* CCgame_rankUILayer::create() { return create_battle_panel<CCgame_rankUILayer>(); }

engine::Node* CCgame_rankUILayer::create_sub_layer(int template_id, int tag) {
  if (template_id == CCgame_rank_itemUILayer::kTemplateId) return CCgame_rank_itemUILayer::create();
  return battle_panel::create_sub_layer(template_id, tag);
}

CCgame_rank_itemUILayer* CCgame_rankUILayer::row(int index) const {
  // The cast gives null for a missing child or one of another class.
  return dynamic_cast<CCgame_rank_itemUILayer*>(getChildByTag(index));
}
