#include "Classes/flow/GamePlayerLayer.h"

GamePlayerLayer* GamePlayerLayer::create() { return engine::create_node<GamePlayerLayer>(); }
