// The battle result: the request to the game server when the simulation says
// the battle is over (or the endless tower's time runs out), and the server's
// verdict (the game-over notice, the reward notice, the arena result) that
// makes the result ready to be shown.
#include <algorithm>
#include <cstring>

#include "Classes/battle/BattleUILayer2.h"
#include "Classes/battle/battleman2.h"
#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/protocol/messages_battle.h"
#include "Classes/protocol/messages_group.h"
#include "Classes/protocol/messages_items.h"
#include "message_queue/package_header.h"
#include "message_queue/singleton.h"
#include "message_queue/thread_log.h"

namespace {

// Bit 0x4 of the group word: the result carries neither a win nor scores.
constexpr int kGroupNoScores = 0x4;
// The ways-to-get-stronger dialog, opened by the town after a lost dungeon.
constexpr int kCommandStronger = 10075;
constexpr unsigned kMsgRewardNotify = 0x2028, kMsgPkResult = 0x20c7;
// The endless floor's time-limit kind that a time-out wins.
constexpr int kEndlessSurvive = 2;

player_doc* doc() { return singleton_t<player_doc>::instance(); }

unsigned u32_of(double value) { return value <= 0 ? 0u : unsigned(std::min(value, 4294967295.0)); }

// The own role, or a player's own figure (no general, an owner).
bool scored(const CCRole& role, int me) { return role.id == me || (role.general == 0 && role.uid != 0); }

}  // namespace

void BattleUILayer2::sync_battle_result() {
  in_fight = 0;
  reconnect_countdown = kReconnectDelay;
  if (!bm_) return;
  switch (bm_->mode) {
    case 0:
    case 1:
      post_result(bm_->win);
      break;
    case 2:
      // A client that does not run the AI waits for the master's result.
      if (bm_->group_word & GROUP_AI_MASTER) post_result(bm_->win);
      break;
    case 3:
      start_timer(kTimerActivityReward, 600);
      break;
    default:
      break;
  }
  if (bm_->mode >= 0 && bm_->mode <= 2) start_timer(kTimerResultWait, 200);
  if (bm_->mode == 0 && bm_->win == 0) doc()->recovery_command = kCommandStronger;
}

void BattleUILayer2::onEndlessTimeout() {
  if (!bm_ || !doc()->endless_battle) return;
  const endless_config& cfg = singleton_t<global_config_t>::instance()->endless;
  const unsigned floor = doc()->data.endless.word2;
  const int kind = floor < cfg.floor_count && floor < unsigned(endless_floor_capacity) ? cfg.floors[floor].mode : 0;
  bm_->enable_enemy_ai(false);
  if (bm_->auto_fight) bm_->switch_ai();
  post_result(kind == kEndlessSurvive ? 1 : 0);
  start_timer(kTimerResultWait, 200);
}

void BattleUILayer2::post_result(int win) {
  static CGameInsideRequest envelope;
  if (result_payload_.empty()) {
    static CGIGameOverRequest body;
    body = CGIGameOverRequest();
    const bool no_scores = bm_->group_word & kGroupNoScores;
    body.win = static_cast<unsigned short>(no_scores ? 0 : std::max(win, 0));
    body.battle_time = static_cast<unsigned short>(elapsed_seconds);
    body.battle_type = static_cast<unsigned short>(doc()->battle_type);
    body.room_id = unsigned(bm_->map_id);
    if (!no_scores) add_scores(body);
    if (bm_->map_loaded) std::snprintf(body.map, sizeof body.map, "%s", bm_->map.md5);
    unsigned length = kGameInsidePayloadCapacity;
    if (body.encode(envelope.payload, length) != 0) {
      LOG_ERROR("battle result of map %d does not encode; not sent", bm_->map_id);
      return;
    }
    result_payload_.assign(envelope.payload, length);
  }
  envelope.sub_type = GI_GAME_OVER_REQUEST;
  envelope.length = static_cast<unsigned short>(result_payload_.size());
  std::memcpy(envelope.payload, result_payload_.data(), result_payload_.size());
  doc()->PostServerMessage(MSGID_GAME_INSIDE_REQUEST, &envelope, 1);
}

void BattleUILayer2::add_scores(CGIGameOverRequest& body) {
  const int mode = bm_->mode;
  for (auto& [id, role] : bm_->roles) {
    if (!scored(*role, bm_->me)) continue;
    if (body.score_count >= std::size(body.scores)) {
      LOG_WARN("battle result: more than %zu scored roles, role %d left out", std::size(body.scores), id);
      break;
    }
    role_stats& s = role->stats;
    // The hit counters run with every hit; only the best combo waits for its chain to end.
    if (mode != 1) s.best_combo = std::max(s.best_combo, s.combo);
    player_score_t& entry = body.scores[body.score_count++];
    entry.word1 = unsigned(role->id);
    entry.word2 = unsigned(std::max<short>(s.best_combo, 0));
    entry.word3 = unsigned(std::max(s.hits_taken, 0));
    if (mode == 0) {
      // A role without a maximum has no share of it.
      entry.word4 = role->combat.max_hp > 0 ? u32_of(s.hp * 100 / role->combat.max_hp) : 0;
      entry.word5 = u32_of(bm_->ai_clock);
    }
    entry.role = role->server_record;
  }
}

void BattleUILayer2::wait_result() { start_timer(kTimerResultWait, 200); }

void BattleUILayer2::on_result_answer(PHDR* header, CMessageBody* body) {
  if (!header || !body) return;
  if (header->id == kMsgRewardNotify) {
    on_reward_notify(*static_cast<const CRewardNotify*>(body));
  } else if (header->id == kMsgPkResult) {
    const auto& answer = *static_cast<const CPlayerPKAutoResultResponse*>(body);
    stars = int(answer.word2);
    result_id = answer.word5;
    wait_result();
  }
}

bool BattleUILayer2::on_result_inside(PHDR* header, CMessageBody* body) {
  if (!header || !body) return false;
  if (header->id == GI_GAME_OVER_NOTIFY) {
    on_game_over_notify(*static_cast<const CGIGameOverNotify*>(body));
    return true;
  }
  if (header->id == GI_GAME_GET_ACTIVITY_REWARD_RESPONSE) {
    if (bm_ && bm_->mode == 3) on_activity_reward(body);
    return true;
  }
  return false;
}

void BattleUILayer2::on_game_over_notify(const CGIGameOverNotify& notice) {
  // More than three stars has no star frame and no sound: it counts as three.
  stars = int(std::min(notice.score, 3u));
  result_id = notice.word9;
  if (stars == 0) result_ready = 1;
  const int mode = bm_ ? bm_->mode : 0;
  if (mode == 3) {
    bm_->enable_enemy_ai(false);
    stars = 0;
    show_pingfen();
  } else if (mode == 0 && bm_) {
    // An unknown map leaves the default rewards at 0.
    const map_item* item = singleton_t<global_config_t>::instance()->get_map_item(unsigned(bm_->map_id));
    reward_exp = item ? item->rewards[0].exp : 0;
    reward_coin = item ? item->rewards[0].coin : 0;
    reward_honor = item ? item->rewards[0].honor1 : 0;
  }
}

void BattleUILayer2::on_reward_notify(const CRewardNotify& notice) {
  if (notice.word1 != result_id) return;
  result_ready = int(notice.word1);
  reward_coin = int(notice.word2);
  reward_exp = int(notice.word4);
  reward_honor = int(notice.word5);
  reward_extra = int(notice.word6);
  reward_item_count = static_cast<unsigned short>(std::min<unsigned>(notice.count, kRewardItemCapacity));
  for (unsigned i = 0; i < reward_item_count; ++i) {
    reward_items[i].dict = notice.items[i].base_id;
    reward_items[i].amount = notice.items[i].word1;
  }
}
