/*
 * Sends a group request through the player document, remembers its kind and target, and starts the
 * game when a successful answer matches both. A new request overwrites the remembered one, so just
 * the latest can start a game. The armed flag limits each request to one start, while kind and
 * target stay set for the pending queries.
 */
#include "Classes/screens/world/battle_starter.h"

#include "Classes/data/config_stage_records.h"
#include "Classes/data/player_doc.h"
#include "Classes/protocol/messages_group.h"
#include "Classes/screens/screen_texts.h"
#include "Classes/screens/world/stage_counters.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "message_queue/singleton.h"
#include "message_queue/thread_log.h"

namespace {

player_doc& doc() { return *singleton_t<player_doc>::instance(); }

void wait_for_game_state() {
  CCNotificationLayer::instance()->wait_response(int(battle_starter::kGameStateNotice), battle_starter::kBusySeconds,
                                                 battle_starter::kGiveUpSeconds);
}

}  // namespace

void battle_starter::ask(how kind, int target) {
  how_ = kind;
  target_ = target;
  armed_ = true;
}

void battle_starter::new_group(int kind, int map, bool wait) {
  doc().new_group(kind, map);
  if (wait) wait_for_game_state();
  ask(how::new_group, map);
}

void battle_starter::enter_group(int group) {
  // The document waits for the group answer; the wait for the game state replaces it.
  doc().enter_group(group);
  wait_for_game_state();
  ask(how::enter_group, group);
}

bool battle_starter::start_stage(const map_item& stage) {
  if (!screens::bag_full(kTextBagFull)) return false;
  bool wait = true;
  // A level 10 player on a level 12 stage goes on only if debug0() is true, and then without the
  // input wait.
  if (doc().quick.m_level < stage.lv) {
    if (!screens::debug0()) {
      doc().show_float_message(kTextLevel);
      return false;
    }
    wait = false;
  }
  if (read_stage_counters().stamina < stage.tl) {
    doc().show_float_message(kTextStamina);
    return false;
  }
  new_group(kStage, stage.id, wait);
  return true;
}

bool battle_starter::answered(const CGameNewGroupResponse& answer) {
  // The kind is compared as well as the number, since a map and a group may share a value.
  if (answer.result != 0 || how_ != how::new_group || int(answer.map) != target_) return false;
  return start_game();
}

bool battle_starter::answered(const CGameEnterGroupResponse& answer) {
  if (answer.result != 0 || how_ != how::enter_group || int(answer.group_id) != target_) return false;
  return start_game();
}

bool battle_starter::start_game() {
  if (!armed_) {
    LOG_INFO("battle starter: a repeated group answer for %d, started already", target_);
    return false;
  }
  // Cleared before the hook runs, so a request made inside the hook stays armed for its own
  // answer.
  armed_ = false;
  if (hook_) {
    hook_();
    return true;
  }
  doc().set_game_state(kStateStart);
  // With 0 the document keeps the command it already has.
  if (recovery_) doc().recovery_command = recovery_;
  return true;
}
