// The HUD's requests to the game server while a battle runs, and its answers
// to the in-battle sub-messages: the other clients' samples, the AI-master
// and hosting notices, the world boss's ranking, activity state and players.
#include <cmath>

#include "Classes/battle/BattleUILayer2.h"
#include "Classes/battle/battleman2.h"
#include "Classes/data/player_doc.h"
#include "Classes/protocol/messages_battle.h"
#include "Classes/protocol/messages_group.h"
#include "message_queue/package_header.h"
#include "message_queue/singleton.h"
#include "message_queue/thread_log.h"

namespace {

player_doc* doc() { return singleton_t<player_doc>::instance(); }
unsigned own_uid() { return doc()->data.own.kernel.uid; }

constexpr unsigned kGameStateNotice = 0x204a, kGameStateActivityEnds = 5;
constexpr unsigned kRandPlayersWanted = 10;

// Gives null, with a warning in the log, for a missing body as well as for one of another type, so
// callers test the result before using it.
template <class T>
const T* body_as(CMessageBody* body) {
  const T* typed = dynamic_cast<const T*>(body);
  if (!typed) LOG_WARN("battle HUD: sub-message without its %s body", typeid(T).name());
  return typed;
}

}  // namespace

// Packs one sub-message into the common envelope: the body is encoded into the payload and the
// envelope is then handed to post_envelope. A body that does not encode is logged and nothing is
// sent.
void BattleUILayer2::post_inside(unsigned sub_type, CMessageBody& body) {
  // One envelope at a time: the HUD posts from the frame thread only.
  static CGameInsideRequest envelope;
  envelope.sub_type = sub_type;
  // Goes into encode as the room available and is afterwards stored as the payload's length.
  unsigned length = kGameInsidePayloadCapacity;
  if (body.encode(envelope.payload, length) != 0) {
    LOG_ERROR("battle HUD: sub-type %u does not encode", sub_type);
    return;
  }
  envelope.length = static_cast<unsigned short>(length);
  post_envelope(envelope);
}

// A battle with its own post hook gets the envelope; otherwise it goes out through player_doc.
// Message id and arguments are the same on both ways.
void BattleUILayer2::post_envelope(CGameInsideRequest& envelope) {
  if (bm_ && bm_->post) {
    bm_->post(MSGID_GAME_INSIDE_REQUEST, &envelope, 1);
  } else {
    doc()->PostServerMessage(MSGID_GAME_INSIDE_REQUEST, &envelope, 1);
  }
}

// Reports the own figure as damage dealt since the last report, current HP, and HP lost since
// then. The hurt_ members hold the previous figures. Mode 10, or a missing own figure, sends
// nothing and leaves them unchanged.
void BattleUILayer2::sync_hurt_data() {
  if (!bm_ || bm_->mode == 10) return;
  const CCRole* me = bm_->get_role(bm_->me);
  if (!me) return;
  CGIGameHurtSyncRequest request;
  // Negative values are raised to 0 first, as converting them to unsigned is undefined. If 500 was
  // reported and the counter is now 800, word1 is 300; if the counter was cleared and stands at
  // 50, the whole 50 is sent.
  const unsigned dealt = static_cast<unsigned>(std::max(0.0, me->stats.damage_dealt));
  const double hp = std::max(0.0, me->stats.hp);
  // Since the last report: the group sync clears the role's own taken counter.
  request.hurt.word1 = dealt >= hurt_sent_dealt_ ? dealt - hurt_sent_dealt_ : dealt;
  request.hurt.word2 = static_cast<unsigned>(hp);
  // A fall from 1000 to 850 HP sends 150. Healing sends 0, as the field is unsigned.
  request.hurt.word3 = hurt_last_hp_ > hp ? static_cast<unsigned>(hurt_last_hp_ - hp) : 0;
  hurt_sent_dealt_ = dealt;
  hurt_last_hp_ = hp;
  post_inside(GI_GAME_HURT_SYNC_REQUEST, request);
}

void BattleUILayer2::get_hurt_rank_data() {
  if (!bm_ || bm_->mode != 3) return;
  CGIGameGetRankRequest request;
  request.role_id = unsigned(bm_->me);
  post_inside(GI_GAME_GET_RANK_REQUEST, request);
}

// Unlike the ranking and reward requests this one has no mode check, but onGameInsideMessage uses
// the answer in mode 3 only.
void BattleUILayer2::get_game_state_info() {
  CGIGameGetActivityStateRequest request;
  post_inside(GI_GAME_GET_ACTIVITY_STATE_REQUEST, request);
}

void BattleUILayer2::get_game_rand_player_info() {
  CGIGameGetRandPlayerRequest request;
  request.count = kRandPlayersWanted;
  post_inside(GI_GAME_GET_RAND_PLAYER_REQUEST, request);
}

void BattleUILayer2::get_game_activity_reward() {
  if (!bm_ || bm_->mode != 3) return;
  CGIGameGetActivityRewardRequest request;
  request.role_id = unsigned(bm_->me);
  post_inside(GI_GAME_GET_ACTIVITY_REWARD_REQUEST, request);
}

// Entry point for in-battle sub-messages. on_result_inside gets each one first, and what it
// accepts goes no further. The world boss messages are dropped silently outside mode 3, which also
// guarantees their handlers a valid bm_.
void BattleUILayer2::onGameInsideMessage(PHDR* header, CMessageBody* body) {
  if (!header) return;
  if (on_result_inside(header, body)) return;
  const bool boss = bm_ && bm_->mode == 3;
  switch (header->id) {
    case GI_GAME_SYNC_NOTIFY:
      if (auto* notice = body_as<CGIGameSyncNotify>(body)) on_sync_notify(*notice);
      // Runs even if the body had the wrong type; the function limits its own rate.
      update_group_atk_rank();
      break;
    case GI_GAME_GET_RANK_RESPONSE:
      if (!boss) break;
      // Set before the body is checked, so an answer that cannot be read still resets the
      // watchdog.
      rank_watchdog = 5.0f;
      if (auto* answer = body_as<CGIGameGetRankResponse>(body)) onGameGetRankResponse(*answer);
      break;
    case GI_GAME_GET_ACTIVITY_STATE_RESPONSE:
      if (!boss) break;
      if (auto* answer = body_as<CGIGameGetActivityStateResponse>(body)) on_activity_answer(*answer);
      break;
    case GI_GAME_PLAYER_STATE_NOTIFY:
      if (!boss) break;
      if (auto* notice = body_as<CGIGamePlayerStateNotify>(body)) on_player_joined(notice->player);
      break;
    case GI_GAME_GET_RAND_PLAYER_RESPONSE:
      if (!boss) break;
      if (auto* answer = body_as<CGIGameGetRandPlayerResponse>(body)) on_rand_players(*answer);
      break;
    case GI_GAME_AI_MASTER_NOTIFY:
      if (auto* notice = body_as<CGIGameAiMasterNotify>(body); notice && bm_) {
        // The server chose: the wait for a master that never came is over.
        master_wait_armed = 0;
        // One client is named master, and a client with any other uid becomes a slave.
        if (notice->uid == own_uid()) {
          bm_->switch_me_master();
        } else {
          bm_->switch_me_slave();
        }
      }
      break;
    case GI_GAME_ROLE_DISCONNECT_NOTIFY:
    case GI_GAME_ROLE_DISCONNECT_NOTIFY2:
    case GI_GAME_ROLE_RECONNECT_NOTIFY:
      // A disconnected player's figures are hosted here until the owner is back.
      if (auto* notice = body_as<CGIGameAiMasterNotify>(body); notice && bm_) {
        // The flag is true for a reconnect and false for both disconnect ids.
        bm_->deposit_role(notice->uid, header->id == GI_GAME_ROLE_RECONNECT_NOTIFY);
      }
      break;
    case GI_GAME_ACTIVITY_STATE_NOTIFY:
      if (!boss) break;
      if (auto* notice = body_as<CGIGameActivityStateNotify>(body)) on_activity_notice(*notice);
      break;
    default:
      LOG_INFO("battle HUD: sub-type %u not handled", header->id);
      break;
  }
}

// Applies another client's samples in two passes, first the role states and then the hurts. Both
// counts arrive with the message and are capped at kSyncCapacity before they bound a loop.
void BattleUILayer2::on_sync_notify(const CGIGameSyncNotify& notice) {
  if (!bm_) return;
  const unsigned me = own_uid();
  const unsigned roles = std::min<unsigned>(notice.role_count, battleman2::kSyncCapacity);
  for (unsigned i = 0; i < roles; ++i) bm_->sync_ai1(&notice.roles[i]);
  const unsigned hurts = std::min<unsigned>(notice.hurt_count, battleman2::kSyncCapacity);
  const bool endless = doc()->endless_battle != 0;
  for (unsigned i = 0; i < hurts; ++i) {
    const game_hurt_once& h = notice.hurts[i];
    // Narrowed to a signed 16-bit id, so 65535 is looked up as -1.
    const int id = static_cast<short>(h.half1);
    // The own figure and generals take damage from the local simulation only:
    // another client's view of them must not overwrite it.
    const CCRole* role = bm_->get_role(id);
    if (!role || role->uid == me) continue;
    // The endless battle sets the absolute HP from word2, whoever sent the notice. Elsewhere word3
    // is applied as a change, and a notice carrying the own uid is skipped.
    if (endless) {
      bm_->sync_role_hp(id, h.word2);
      bm_->sync_role_hurt(id, h.word1);
    } else if (notice.uid != me) {
      bm_->sync_role_hp_dlt(id, h.word3);
      bm_->sync_role_hurt(id, h.word1);
    }
  }
}

// Handles only the notice that the activity is ending, and only in mode 3. Other states are
// ignored.
void BattleUILayer2::on_game_state_notice(PHDR* header, CMessageBody* body) {
  if (!header || header->id != kGameStateNotice || !bm_ || bm_->mode != 3) return;
  auto* notice = body_as<CGameNotifyGameState>(body);
  if (!notice || notice->state != kGameStateActivityEnds) return;
  start_timer(kTimerReviveA, 30);
  // For this state the group_id field carries the remaining seconds.
  activity_seconds = float(notice->group_id);
  activity_state = kActivityEnding;
}
