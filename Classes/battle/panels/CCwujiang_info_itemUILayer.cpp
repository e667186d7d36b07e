/*
 * Shows one general's lost HP and marks it once it falls. setRole stores the id and starts a
 * one-second timer; its messages arrive in OnWndMsg, which calls refresh to look the role up
 * again. The first refresh that finds no HP or no role sets the defeated state, which ends the
 * cycle.
 */
#include "Classes/battle/panels/CCwujiang_info_itemUILayer.h"

#include <cstdio>

#include "Classes/battle/battleman2.h"
#include "platform/engine/progress_timer.h"

double hp_percent(const CCRole& role) {
  // Avoids dividing by zero; a role without a maximum therefore counts as defeated.
  if (role.combat.max_hp <= 0) return 0;
  return role.stats.hp * 100 / role.combat.max_hp;
}

CCwujiang_info_itemUILayer* CCwujiang_info_itemUILayer::create() {
  CCwujiang_info_itemUILayer* row = create_battle_panel<CCwujiang_info_itemUILayer>();
  if (row) {
    row->setVisible(false);
    row->show(kTagDefeated, false);
  }
  return row;
}

void CCwujiang_info_itemUILayer::onEnter() {
  battle_panel::onEnter();
  // The swap removes the template's sprite, so a second entry keeps the bar already made.
  if (!hp_bar_) hp_bar_ = replace_with_bar(kTagHpBar, engine::Point(0, 1), engine::Point(0, 1), 0);
}

void CCwujiang_info_itemUILayer::onExit() {
  KillTimer(kTimerRefresh);
  battle_panel::onExit();
}

long CCwujiang_info_itemUILayer::OnWndMsg(unsigned message, long wparam, long lparam) {
  if (message != WM_TIMER_MSG) return battle_panel::OnWndMsg(message, wparam, lparam);
  if (wparam == kTimerRefresh) refresh();
  return 1;
}

void CCwujiang_info_itemUILayer::setRole(battleman2* bm, const CCRole* role) {
  if (!role) return;
  bm_ = bm;
  role_id_ = role->id;
  char frame[32];
  std::snprintf(frame, sizeof frame, "wj%d.png", role->cfg);
  set_frame(kTagPortrait, frame);
  SetTimer(kTimerRefresh, 1000, &panel_timer_proc);
}

void CCwujiang_info_itemUILayer::refresh() {
  if (defeated_) return;
  const CCRole* role = bm_ ? bm_->get_role(role_id_) : nullptr;
  const double percent = role ? hp_percent(*role) : 0;
  // The bar grows with the loss: 30 of 120 HP is 25 percent left, so it stands at 75.
  if (hp_bar_) hp_bar_->setPercentage(float(100 - (long long)percent));
  if (percent <= 0) set_defeated();
}

void CCwujiang_info_itemUILayer::set_defeated() {
  defeated_ = true;
  show(kTagDefeated, true);
  KillTimer(kTimerRefresh);
}
