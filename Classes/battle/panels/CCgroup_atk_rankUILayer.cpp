/*
 * Builds the group damage rank, creating its row class for nested row templates and passing others
 * to the base.
 */
#include "Classes/battle/panels/CCgroup_atk_rankUILayer.h"

#include "Classes/battle/panels/CCgroup_rank_itemUILayer.h"

CCgroup_atk_rankUILayer* CCgroup_atk_rankUILayer::create() { return create_battle_panel<CCgroup_atk_rankUILayer>(); }

engine::Node* CCgroup_atk_rankUILayer::create_sub_layer(int template_id, int tag) {
  if (template_id == CCgroup_rank_itemUILayer::kTemplateId) return CCgroup_rank_itemUILayer::create();
  return battle_panel::create_sub_layer(template_id, tag);
}

CCgroup_rank_itemUILayer* CCgroup_atk_rankUILayer::row(int index) const {
  // A missing child or one of another class gives null, so callers need to check the result.
  return dynamic_cast<CCgroup_rank_itemUILayer*>(getChildByTag(index));
}
