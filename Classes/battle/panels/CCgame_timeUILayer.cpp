/*
 * Creates the time panel through the shared battle panel factory.
 */
#include "Classes/battle/panels/CCgame_timeUILayer.h"

CCgame_timeUILayer* CCgame_timeUILayer::create() { return create_battle_panel<CCgame_timeUILayer>(); }
