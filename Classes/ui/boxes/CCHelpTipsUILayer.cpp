/*
 * The dialog comes from the engine's shared node-creation helper, engine::create_node.
 */
#include "Classes/ui/boxes/CCHelpTipsUILayer.h"

CCHelpTipsUILayer* CCHelpTipsUILayer::create() { return engine::create_node<CCHelpTipsUILayer>(); }
