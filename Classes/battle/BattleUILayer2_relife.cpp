// The revive offer: when the own figure dies (or the own side is wiped out)
// the HUD offers a paid revive with a countdown, asks the game server for it
// and brings the figure back or gives up, which lets the battle end. World-boss
// and activity battles (mode 3) also revive for free after the wait.
#include <algorithm>
#include <cstdio>
#include <string>

#include "Classes/battle/BattleUILayer2.h"
#include "Classes/battle/CCrelifeUILayer.h"
#include "Classes/battle/battleman2.h"
#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/protocol/messages_group.h"
#include "Classes/ui/tips/tip_fill.h"
#include "message_queue/package_header.h"
#include "message_queue/singleton.h"
#include "message_queue/time_helpers.h"
#include "platform/engine/director.h"

namespace {

constexpr int kTextPaid = 21739, kTextPaidOrWait = 21738, kTextWait = 21737;
constexpr int kPrice = 20;
constexpr float kOfferSeconds = 10.0f, kWaitSeconds = 16.0f;
constexpr unsigned kRelifeAnswer = 0x20d9;
constexpr int kNoMoreRevives = 100;

player_doc* doc() { return singleton_t<player_doc>::instance(); }

// Revives the VIP level allows in one battle.
int vip_allowance() {
  const vip_item* row = singleton_t<global_config_t>::instance()->get_vip_item(doc()->data.own.kernel.vip_level);
  return row ? row->relife : 0;
}

}  // namespace

void BattleUILayer2::player_be_killed(int role_id) {
  if (!bm_ || role_id != bm_->me) return;
  relife_offer();
  show_low_hp_warning(false);
}

void BattleUILayer2::wait_relife() {
  if (relife_layer) return;
  start_timer(kTimerReviveOffer, 1000);
  relife_countdown = kWaitSeconds;
}

// World-boss and activity fights always offer (their revive is free after the
// wait), whether the own figure's fall or the wiped-out side's timer comes first.
void BattleUILayer2::relife_offer() {
  if (bm_ && (bm_->mode == 3 || vip_allowance() - relife_used > 0)) {
    show_relife(0, kOfferSeconds);
  } else {
    delay_skip_relife();
  }
}

void BattleUILayer2::delay_skip_relife() {
  if (!relife_layer && bm_) bm_->skip_relife();
}

void BattleUILayer2::show_relife(int kind, float seconds) {
  if (relife_layer || !bm_) return;
  const int mode = bm_->mode;
  if (mode != 0 && mode != 3) {
    bm_->skip_relife();
    return;
  }
  show_low_hp_warning(false);
  // No revive in the endless tower.
  if (doc()->endless_battle) {
    bm_->skip_relife();
    return;
  }
  relife_countdown = seconds;
  if (seconds <= 0) {
    relife(kind == 0 ? 4 : kind);
    return;
  }
  relife_layer = CCrelifeUILayer::create();
  if (!relife_layer) {
    // Without its screen the offer cannot be answered: the battle goes on to its end.
    relife_countdown = 0;
    bm_->skip_relife();
    return;
  }
  const engine::Size win = window();
  const engine::Size size = relife_layer->getContentSize();
  relife_layer->setPosition((win.width - size.width) / 2, (win.height - size.height) / 2 - 60);
  top_layer_->addChild(relife_layer, 4);
  if (mode == 3 && kind == 0) {
    relife_countdown = kWaitSeconds;
    kind = 1;
  }
  relife_kind = kind;
  const int price = mode == 3 ? kPrice : kPrice * (relife_used + 1);
  const int text_id = kind == 0 ? kTextPaid : kind == 1 ? kTextPaidOrWait : kTextWait;
  relife_layer->set_text(tip_fill::text_with(text_id, std::to_string(kind == 2 ? kPrice : price)));
  // The paid offer shows its revive; giving up is offered outside mode 3;
  // the waiting offers and mode 3 revive through the other button.
  const bool paid = kind == 0 && mode != 3;
  relife_layer->show(CCrelifeUILayer::kTagRevive, paid);
  relife_layer->show(CCrelifeUILayer::kTagGiveUp, mode != 3);
  relife_layer->show(CCrelifeUILayer::kTagReviveAlt, !paid);
  update_relife_dt();
}

void BattleUILayer2::update_relife_dt() {
  if (!relife_layer) return;
  char text[16];
  format_second(int(relife_countdown), text, sizeof text, 1);
  relife_layer->set_countdown(text);
}

void BattleUILayer2::tick_relife(float t) {
  if (relife_countdown <= 0) return;
  relife_countdown -= t;
  if (relife_countdown > 0) {
    update_relife_dt();
    return;
  }
  relife_countdown = 0;
  relife(relife_kind == 0 ? 4 : relife_kind);
}

void BattleUILayer2::relife(int kind) {
  relife_request_kind = kind;
  switch (kind) {
    case 0:
      doc()->relife(0, 0);
      break;
    case 1:
      if (bm_ && bm_->mode == 3) bm_->relife();
      relife_countdown = 0;
      break;
    case 2:
      start_timer(kTimerReviveA, 200);
      relife_countdown = 0;
      break;
    case 3:
      start_timer(kTimerReviveRequest, 60);
      break;
    case 4:
      if (bm_) bm_->skip_relife();
      relife_countdown = 0;
      if (!bm_ || bm_->mode != 3) relife_used = kNoMoreRevives;
      break;
    default:
      break;
  }
  remove_relife_screen();
}

void BattleUILayer2::give_up_relife() {
  if (bm_) bm_->skip_relife();
  remove_relife_screen();
  relife_used = kNoMoreRevives;
}

void BattleUILayer2::remove_relife_screen() {
  if (!relife_layer) return;
  relife_layer->removeFromParentAndCleanup(true);
  relife_layer = nullptr;
}

void BattleUILayer2::on_relife_answer(PHDR* header, CMessageBody* body) {
  if (!header || header->id != kRelifeAnswer) return;
  const auto* answer = dynamic_cast<const CGameRelifeResponse*>(body);
  if (!answer) return;
  // The server's count of revives used; anything above "no more" counts as no more.
  relife_used = int(std::min<unsigned>(answer->word2, unsigned(kNoMoreRevives)));
  if (answer->result != 0) {
    doc()->show_float_message(int(answer->result));
    if (bm_ && bm_->mode == 0) bm_->skip_relife();
    if (bm_ && bm_->mode == 3) show_relife(relife_kind, relife_countdown);
    return;
  }
  if (relife_request_kind == 0 && bm_) bm_->relife();
  if (relife_request_kind == 3) start_timer(kTimerReviveA, 30);
  // The offer is settled: its countdown running out later must not give up
  // (and block every later revive of the battle).
  relife_countdown = 0;
  remove_relife_screen();
}
