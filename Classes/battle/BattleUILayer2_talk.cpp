// The story dialogue layer of the HUD: the guide and the opening script start
// its dialogues; its end (1287) lets the waiting wave go on.
#include "Classes/battle/BattleTalkLayer.h"
#include "Classes/battle/BattleUILayer2.h"

void BattleUILayer2::initTalkLayer() {
  talk_layer = BattleTalkLayer::create();
  talk_layer->setVisible(false);
  addChild(talk_layer, kZTalk);
}
