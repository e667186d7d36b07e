// The story dialogue layer of the HUD: the guide and the opening script start
// its dialogues; its end (1287) lets the waiting wave go on.
#include "Classes/battle/BattleTalkLayer.h"
#include "Classes/battle/BattleUILayer2.h"

void BattleUILayer2::initTalkLayer() {
  talk_layer = BattleTalkLayer::create();
  talk_layer->setVisible(false);
  addChild(talk_layer, kZTalk);
}

bool BattleUILayer2::start_talk(int story_id, int talk_id) {
  if (!talk_layer || (story_id == 0 && talk_id == 0)) return false;
  talk_layer->startTalk(story_id, talk_id);
  return true;
}

void BattleUILayer2::set_story_fade(float seconds) {
  if (talk_layer) talk_layer->set_story_style_dt(seconds);
}
