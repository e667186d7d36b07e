// The HUD's operations that the revive, information-panel and guide parts
// fill. Until they do, each records that it was asked for and does the least
// the frame needs to go on: a wave without its dialogue starts.
#include "Classes/battle/BattleUILayer2.h"
#include "Classes/battle/battleman2.h"
#include "message_queue/package_header.h"

void BattleUILayer2::wait_input() {
  note("wait_input");
  if (bm_ && !dialogue_pending) bm_->key_enter(0);
}

void BattleUILayer2::wait_relife() { note("wait_relife"); }
void BattleUILayer2::player_be_killed(int) { note("player_be_killed"); }
void BattleUILayer2::showblood(CCRole*, bool) { note("showblood"); }
void BattleUILayer2::changeblood(CCRole*) { note("changeblood"); }

// The in-battle exchanges answer each sub-type; until they do, each arrival
// is recorded by its sub-type.
void BattleUILayer2::onGameInsideMessage(PHDR* header, CMessageBody* body) {
  if (!header) return;
  if (on_result_inside(header, body)) return;
  note(("onGameInsideMessage " + std::to_string(header->id)).c_str());
}
