/*
 * Watches a time limit and a hit point threshold through two timers whose ticks arrive as window
 * messages. set_map_id has to come before refresh and start_count, which use the limits it stores,
 * and set_role before the hit point ticks have anything to read. A missed condition stays missed:
 * the ticks show its mark and hide its text, and nothing here turns that back.
 */
#include "Classes/battle/CCfuben_startipUILayer.h"

#include "Classes/battle/battle_hud_resources.h"

#include <cstdio>

#include "Classes/battle/battleman2.h"
#include "Classes/battle/panels/battle_panel.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/data/global_config.h"
#include "engine_ext/window_functions.h"
#include "message_queue/singleton.h"
#include "platform/engine/progress_timer.h"
#include "platform/engine/protocols.h"
#include "platform/engine/sprite.h"

namespace {

constexpr unsigned kMsgTimer = 275;

// Passes the tick on as a message to the window of that handle, with the timer's id as wparam, by
// which OnWndMsg tells the two timers apart.
void timer_proc(int handle, long id, unsigned long interval_ms, long) {
  CCSendMessage(handle, kMsgTimer, id, long(interval_ms));
}

}  // namespace

CCfuben_startipUILayer* CCfuben_startipUILayer::create() {
  if (!load_battle_hud_resources(kTemplateId)) return nullptr;
  auto* panel = new_ui_screen<CCfuben_startipUILayer>();
  if (!panel) return nullptr;
  // The marks show only once a condition is missed.
  for (int tag : {kTagTimeFailed, kTagHpFailed, kTagClearFailed}) panel->show(tag, false);
  return panel;
}

// An unknown map sets both limits to 0, so no values of an earlier map remain.
void CCfuben_startipUILayer::set_map_id(int map_id) {
  if (map_id == 0) return;
  map_id_ = map_id;
  const map_item* item = singleton_t<global_config_t>::instance()->get_map_item(unsigned(map_id));
  time_limit_ = item ? item->targets[0].tm : 0;
  threshold_ = item ? item->targets[0].combo : 0;
}

engine::ProgressTimer* CCfuben_startipUILayer::replace_bar(int tag) {
  return replace_sprite_with_bar(this, tag, engine::Point(0, 0), engine::Point(1, 0), 100);
}

// The bars take the place of template sprites, which can happen only once; entering again keeps
// the bars already made.
void CCfuben_startipUILayer::onEnter() {
  CCUILayer::onEnter();
  if (!time_bar_) time_bar_ = replace_bar(kTagTimeBar);
  if (!hp_bar_) hp_bar_ = replace_bar(kTagHpBar);
  refresh();
}

// Entering again does not restart the timers here; that takes another start_count.
void CCfuben_startipUILayer::onExit() {
  KillTimer(kTimerTime);
  KillTimer(kTimerHp);
  CCUILayer::onExit();
}

void CCfuben_startipUILayer::refresh() {
  char text[32];
  // Minutes and seconds: 125 shows as 02:05.
  std::snprintf(text, sizeof text, "%02d:%02d", time_limit_ / 60, time_limit_ % 60);
  if (auto* label = dynamic_cast<engine::LabelProtocol*>(getChildByTag(kTagTimeText))) label->setString(text);
  std::snprintf(text, sizeof text, "%d%%", threshold_);
  if (auto* label = dynamic_cast<engine::LabelProtocol*>(getChildByTag(kTagHpText))) label->setString(text);
}

void CCfuben_startipUILayer::start_count() {
  remaining_ = float(time_limit_);
  SetTimer(kTimerTime, 1000, &timer_proc);
  SetTimer(kTimerHp, 300, &timer_proc);
}

long CCfuben_startipUILayer::OnWndMsg(unsigned message, long wparam, long lparam) {
  if (message != kMsgTimer) return CCUILayer::OnWndMsg(message, wparam, lparam);
  if (wparam == kTimerTime) on_time_tick();
  if (wparam == kTimerHp) on_hp_tick();
  return 1;
}

void CCfuben_startipUILayer::show(int tag, bool visible) {
  if (engine::Node* node = getChildByTag(tag)) node->setVisible(visible);
}

void CCfuben_startipUILayer::on_time_tick() {
  remaining_ -= 1.0f;
  // With a limit of 60, 45 seconds left fill 75 percent of the bar. A limit of 0 gives -1 on the
  // first tick and skips this branch, so the division never sees a zero limit.
  if (remaining_ > 0) {
    if (time_bar_) time_bar_->setPercentage(remaining_ / float(time_limit_) * 100);
    return;
  }
  KillTimer(kTimerTime);
  if (time_bar_) time_bar_->setPercentage(0);
  show(kTagTimeFailed, true);
  show(kTagTimeText, false);
}

void CCfuben_startipUILayer::on_hp_tick() {
  const CCRole* role = bm_ ? bm_->get_role(role_id_) : nullptr;
  if (!role) return;
  const double max_hp = role->combat.max_hp;
  // Without a maximum there is no share to show: bar and mark stay as they are.
  if (max_hp <= 0) return;
  const double percent = role->stats.hp / max_hp * 100;
  if (hp_bar_) hp_bar_->setPercentage(float(percent));
  // Only a share strictly below the threshold misses: with 50, 500 of 1000 points still hold and
  // 499 (49.9 percent) do not. The timer runs on afterwards, so the bar keeps following the hit
  // points.
  if (percent < threshold_) {
    show(kTagHpFailed, true);
    show(kTagHpText, false);
  }
}

void CCfuben_startipUILayer::fail() {
  show(kTagTimeFailed, true);
  show(kTagHpFailed, true);
  show(kTagClearFailed, true);
  show(kTagTimeText, false);
  show(kTagHpText, false);
  show(kTagClear, false);
}
