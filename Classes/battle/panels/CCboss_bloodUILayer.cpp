/*
 * Draws a health bar whose HP is split into stacked layers. set_role fixes the layer size from the
 * maximum HP and has to come before show_hp, which splits the current HP by that size and updates
 * frames, texts and both bars. The bars are made in onEnter; before that show_hp updates just the
 * rest.
 */
#include "Classes/battle/panels/CCboss_bloodUILayer.h"

#include <cstdio>

#include "Classes/battle/battle_role.h"
#include "Classes/data/global_config.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "message_queue/singleton.h"
#include "platform/engine/action_instant.h"
#include "platform/engine/action_progress.h"
#include "platform/engine/progress_timer.h"
#include "platform/engine/sprite.h"

namespace {

constexpr const char* kLayerFrame = "ui07_boss-xuecao%lld.png";
constexpr float kTrailDelay = 0.1f, kTrailTime = 0.1f;

}  // namespace

void CCboss_bloodUILayer::onEnter() {
  battle_panel::onEnter();
  if (!front_) front_ = replace_with_bar(kTagFrontBar, engine::Point(1, 0), engine::Point(1, 0), 100);
  if (!trail_) trail_ = replace_with_bar(kTagTrailBar, engine::Point(1, 0), engine::Point(1, 0), 100);
}

void CCboss_bloodUILayer::reset() {
  shown_role_ = -1;
  layers_ = -1;
  hp_ = 0;
  layer_size_ = 0;
}

void CCboss_bloodUILayer::set_role(const CCRole& role) {
  reset();
  global_config_t* config = singleton_t<global_config_t>::instance();
  const role_base_item* base = config->get_role_base_item(unsigned(role.cfg));
  set_text(kTagName, base ? config->get_string(unsigned(base->n)) : "");
  shown_role_ = role.id;
  // The size is rounded up so that seven layers cover the maximum: 1000 HP gives 1006 / 7 = 143,
  // and the topmost layer holds the remaining 142.
  layers_ = 0;
  // Seven layers, the last one possibly shorter.
  layer_size_ = std::max(1LL, ((long long)role.combat.max_hp + kLayerCount - 1) / kLayerCount);
}

long long CCboss_bloodUILayer::show_hp(long long current, long long maximum, bool trail) {
  // The size is 0 after reset, and the lower bound of 1 prevents a division by zero.
  const long long s = std::max(1LL, layer_size_);
  // The full layers above the one in view: n layers of s, then r (0 < r <= s) in view.
  const long long n = current > 0 ? (current - 1) / s : 0;
  // Subtracting 1 before dividing keeps an exact multiple in view as a full layer: with s = 143,
  // 286 HP gives n = 1 and r = 143, not n = 2 and r = 0. At 0 HP both are 0.
  const long long r = current - n * s;
  hp_ = current;
  layers_ = n;
  char text[64];
  std::snprintf(text, sizeof text, kLayerFrame, n);
  if (n >= 1) {
    // The back bar is the sprite of tag 0.
    set_frame(kTagBackBar, text);
  }
  // In the last layer nothing lies beneath, so the back bar is hidden.
  show(kTagBackBar, n >= 1);
  // The front uses the picture one above the back's, so when a layer empties the front takes over
  // the picture that was behind it.
  std::snprintf(text, sizeof text, kLayerFrame, n + 1);
  if (front_) {
    if (engine::SpriteFrame* frame = ui_sprite_frame(text)) front_->getSprite()->setDisplayFrame(frame);
  }
  std::snprintf(text, sizeof text, "%lld/%lld", current, maximum);
  set_text(kTagHpText, text);
  std::snprintf(text, sizeof text, "x%lld", n + 1);
  set_text(kTagLayers, text);
  // At the maximum the topmost layer may be short, and 142 * 100 / 143 would show 99, so full HP
  // is set to 100 directly.
  const float percent = current == maximum ? 100.0f : float(r * 100 / s);
  if (front_) front_->setPercentage(percent);
  if (trail_) {
    // A trail still running from an earlier hit would keep overwriting the percentage set below.
    trail_->stopActionByTag(kTrailAction);
    if (trail) {
      engine::Action* follow = engine::Sequence::create(
          {engine::DelayTime::create(kTrailDelay),
           engine::ProgressFromTo::create(kTrailTime, trail_->getPercentage(), percent)});
      follow->setTag(kTrailAction);
      trail_->runAction(follow);
    } else {
      trail_->setPercentage(percent);
    }
  }
  return r;
}

void CCboss_bloodUILayer::show_head(int role_cfg, bool flip) {
  char frame[40];
  std::snprintf(frame, sizeof frame, "ui02_rb%d_r.png", role_cfg);
  set_frame(kTagPortrait, frame);
  engine::Node* head = getChildByTag(kTagPortrait);
  engine::Node* bar_frame = getChildByTag(kTagFrame);
  if (!head || !bar_frame) return;
  // The head stands on the right end of the bar frame; a figure whose hurt
  // point sits high on its body lifts its head by that share of the head.
  const engine::Size head_size = head->getContentSize();
  const engine::Size frame_size = bar_frame->getContentSize();
  const armature_item* record = singleton_t<global_config_t>::instance()->get_armature_item(role_cfg);
  // With hpt 90 and h 180 the head rises by half its height; a missing record or a zero height
  // gives no lift.
  const float lift = record && record->h > 0 ? head_size.height * float(record->hpt) / float(record->h) : 0;
  head->setAnchorPoint(engine::Point(0.5f, 0));
  head->setPosition(bar_frame->getPosition().x + frame_size.width / 2,
                    bar_frame->getPosition().y - frame_size.height / 2 + lift);
  head->setScaleX(flip ? -1.0f : 1.0f);
}
