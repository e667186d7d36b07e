// The HUD's operations that the settlement, revive, information-panel and
// guide parts fill. Until they do, each records that it was asked for and
// does the least the frame needs to go on: the result is waited for, a result
// on screen lets the player leave, and a wave without its dialogue starts.
#include "Classes/battle/BattleUILayer2.h"
#include "Classes/battle/battleman2.h"
#include "message_queue/package_header.h"

void BattleUILayer2::show_jipo() {
  note("show_jipo");
  if (hud_phase == kPhaseStart) hud_phase = kPhaseFight;
}

void BattleUILayer2::show_pingfen() {
  note("show_pingfen");
  hud_phase = kPhaseResult;
  after_result_seconds = 0;
}

void BattleUILayer2::show_pk_result() {
  note("show_pk_result");
  hud_phase = kPhaseResult;
  after_result_seconds = 0;
}

void BattleUILayer2::wait_input() {
  note("wait_input");
  if (bm_ && !dialogue_pending) bm_->key_enter(0);
}

void BattleUILayer2::wait_relife() { note("wait_relife"); }
void BattleUILayer2::play_result_sound() { note("play_result_sound"); }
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
