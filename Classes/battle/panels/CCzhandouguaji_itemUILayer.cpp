/*
 * Builds the entry through the shared panel factory, null on failure.
 */
#include "Classes/battle/panels/CCzhandouguaji_itemUILayer.h"

CCzhandouguaji_itemUILayer* CCzhandouguaji_itemUILayer::create() { return create_battle_panel<CCzhandouguaji_itemUILayer>(); }
