/*
 * Builds the panel through the factory shared by the result panels.
 */
#include "Classes/battle/CCpk_auto_jiesuanUILayer.h"

#include "Classes/battle/battle_result_resources.h"

CCpk_auto_jiesuanUILayer* CCpk_auto_jiesuanUILayer::create() { return create_result_panel<CCpk_auto_jiesuanUILayer>(); }
