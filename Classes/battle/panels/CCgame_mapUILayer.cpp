/*
 * Creates the panel through the factory helper shared by battle panels.
 */
#include "Classes/battle/panels/CCgame_mapUILayer.h"

CCgame_mapUILayer* CCgame_mapUILayer::create() { return create_battle_panel<CCgame_mapUILayer>(); }
