// The HUD's operations that the settlement, revive, information-panel and
// guide parts fill. Until they do, each records that it was asked for and
// does the least the frame needs to go on: the result is waited for, a result
// on screen lets the player leave, and a wave without its dialogue starts.
#include <cstdio>

#include "Classes/battle/BattleUILayer2.h"
#include "Classes/battle/battleman2.h"
#include "message_queue/package_header.h"

void BattleUILayer2::show_jipo() {
  note("show_jipo");
  if (hud_phase == kPhaseStart) hud_phase = kPhaseFight;
}

void BattleUILayer2::sync_battle_result() {
  note("sync_battle_result");
  in_fight = 0;
  reconnect_countdown = kReconnectDelay;
  start_timer(kTimerResultWait, 200);
}

void BattleUILayer2::onEndlessTimeout() { note("onEndlessTimeout"); }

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

void BattleUILayer2::wait_relife() { note("wait_relife"); }
void BattleUILayer2::play_result_sound() { note("play_result_sound"); }
void BattleUILayer2::player_be_killed(int) { note("player_be_killed"); }
void BattleUILayer2::showblood(CCRole*, bool) { note("showblood"); }
void BattleUILayer2::changeblood(CCRole*) { note("changeblood"); }

// The in-battle exchanges answer each sub-type; until they do, each arrival
// is recorded by its sub-type.
void BattleUILayer2::onGameInsideMessage(PHDR* header, CMessageBody*) {
  if (!header) return;
  note(("onGameInsideMessage " + std::to_string(header->id)).c_str());
}

// The story dialogue shows its parts and sends 1287 at its end; until it is
// built there is none to show, and the wave goes on at once.
bool BattleUILayer2::start_talk(int story_id, int talk_id) {
  note(("startTalk " + std::to_string(story_id) + " " + std::to_string(talk_id)).c_str());
  return false;
}

void BattleUILayer2::set_story_fade(float seconds) {
  char line[40];
  std::snprintf(line, sizeof line, "set_story_style_dt %.1f", double(seconds));
  note(line);
}
