/*
 * Creates one ranking row through the shared battle panel factory.
 */
#include "Classes/battle/panels/CCgame_rank_itemUILayer.h"

CCgame_rank_itemUILayer* CCgame_rank_itemUILayer::create() { return create_battle_panel<CCgame_rank_itemUILayer>(); }
