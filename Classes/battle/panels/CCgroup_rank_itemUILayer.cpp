/*
 * Creates one group rank row through the shared battle panel factory.
 */
#include "Classes/battle/panels/CCgroup_rank_itemUILayer.h"

CCgroup_rank_itemUILayer* CCgroup_rank_itemUILayer::create() { return create_battle_panel<CCgroup_rank_itemUILayer>(); }
