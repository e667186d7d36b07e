/*
 * Shows an opponent's HP and MP as bars of what is lost, so the percentages run opposite to the
 * values. create installs both bars at 0, and show_role refreshes texts and bars on each call but
 * the portrait only when the role id changes.
 */
#include "Classes/battle/panels/CCpk_bloodUILayer.h"

#include <cstdio>

#include "Classes/battle/battle_role.h"
#include "Classes/battle/battleman2.h"
#include "platform/engine/progress_timer.h"

CCpk_bloodUILayer* CCpk_bloodUILayer::create() {
  CCpk_bloodUILayer* bar = create_battle_panel<CCpk_bloodUILayer>();
  if (!bar) return nullptr;
  // The lost shares grow from the right end, over the frame.
  bar->hp_bar_ = bar->replace_with_bar(kTagHpBar, engine::Point(1, 0), engine::Point(1, 0), 0);
  bar->mp_bar_ = bar->replace_with_bar(kTagMpBar, engine::Point(1, 0), engine::Point(1, 0), 0);
  return bar;
}

// Forgetting the id makes the next show_role set the portrait again.
void CCpk_bloodUILayer::reset() { shown_role_ = -1; }

float CCpk_bloodUILayer::bar_width() const { return hp_bar_ ? hp_bar_->getContentSize().width : 0; }

void CCpk_bloodUILayer::show_role(const CCRole& role) {
  set_text(kTagName, role.name);
  if (role.id != shown_role_) {
    show_head(role.cfg, true);
    shown_role_ = role.id;
  }
  const long long hp = (long long)role.stats.hp, max_hp = (long long)role.combat.max_hp;
  const int mp = int(role.stats.mp);
  char text[64];
  std::snprintf(text, sizeof text, "%lld/%lld", hp, max_hp);
  set_text(kTagHpText, text);
  std::snprintf(text, sizeof text, "%d/%d", mp, int(g_mp_max));
  set_text(kTagMpText, text);
  // What is lost: nothing at full HP or without a maximum.
  const float hp_lost = hp == max_hp || max_hp <= 0 ? 0.0f : float(100 - hp * 100 / max_hp);
  // Integer division rounds the remaining share down, so the smallest loss is visible: 999 of 1000
  // leaves 99 and shows 1 lost.
  if (hp_bar_) hp_bar_->setPercentage(hp_lost);
  // Half the MP counts as the percentage left: 150 MP shows 25 lost, 200 shows none.
  if (mp_bar_) mp_bar_->setPercentage(100.0f - float(mp) / 2);
}

void CCpk_bloodUILayer::show_head(int role_cfg, bool flip) {
  char frame[40];
  std::snprintf(frame, sizeof frame, "ui02_rb%d_r.png", role_cfg);
  set_frame(kTagPortrait, frame);
  if (engine::Node* head = getChildByTag(kTagPortrait)) head->setScaleX(flip ? -1.0f : 1.0f);
}
