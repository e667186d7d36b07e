/*
 * Fills the stage tip from the stage's configuration and the day's counters, and passes the chosen
 * way in to the notify handle. set_map_id drives it: the id is kept and refresh writes captions,
 * rewards, counter and the buttons that suit the stage's group. point_guide and the button
 * commands work from that kept id, so the map must be set before them. Since the tip can return
 * from the layer cache, its background is swapped on entering and restored on leaving.
 */
#include "Classes/screens/world/CCcopy_infoUILayer.h"

#include <string>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/screens/screen_texts.h"
#include "Classes/data/player_counters.h"
#include "Classes/screens/world/stage_tip_parts.h"
#include "Classes/screens/world/stage_visuals.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "Classes/ui/widgets/CCMyitemSprite.h"
#include "message_queue/singleton.h"
#include "platform/engine/sprite.h"

namespace {

constexpr char kBackground[] = "ui72_guanqiaxinxiBG.png";
// The item id whose icon stands for coins; the stage's coin reward is passed as its count.
constexpr int kCoin = 12901;
constexpr int kThreeStars = 3;

// Captions: tag, text.
constexpr int kCaptions[][2] = {{1, 21842}, {13, 21142}, {15, 12903}, {17, 21311}, {19, 12904}, {10, 21832}};
constexpr int kTagTime = 11, kTagHitPoints = 12, kTagStamina = 14, kTagExp = 16, kTagCounterCaption = 17,
              kTagCounter = 18, kTagHonour = 20, kTagName = 21;
constexpr int kTextTime = 21833, kTextHitPoints = 21834;

std::string number(int n) { return std::to_string(n); }
std::string ratio(int a, int b) { return number(a) + "/" + number(b); }

engine::Sprite* background(engine::Node* tip) {
  return dynamic_cast<engine::Sprite*>(tip->getChildByTag(CCUITemplate::kBackgroundTag));
}

}  // namespace

CCcopy_infoUILayer* CCcopy_infoUILayer::create() { return create_ui_screen<CCcopy_infoUILayer>(kTemplateId); }

// The id is kept even if the configuration has no such stage; refresh then returns early and the
// earlier contents stay on show.
void CCcopy_infoUILayer::set_map_id(int map) {
  if (map == 0) return;
  map_ = map;
  refresh();
}

CCMyitemSprite* CCcopy_infoUILayer::reward_icon() const {
  return dynamic_cast<CCMyitemSprite*>(getChildByTag(kTagDropIcon));
}

void CCcopy_infoUILayer::point_guide(int owner) {
  CCNotificationLayer* overlay = CCNotificationLayer::instance();
  if (stage_visuals::stage_stars(map_) == kThreeStars) {
    overlay->show_indicate(false);
    return;
  }
  const player_doc& d = *singleton_t<player_doc>::instance();
  const bool repeat = map_ == d.portal_stage && d.task_stage_twice == 1;
  engine::Node* button = getChildByTag(repeat ? kTagRepeat : kTagStart);
  if (!button) return;
  const engine::Size& size = button->getContentSize();
  // The centre is taken in the button's own coordinates and then converted to world space: a
  // button of 120 by 40 gives the local point (60, 20).
  overlay->show_indicate(button->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2)), owner, 0, 0);
}

void CCcopy_infoUILayer::refresh() {
  const map_item* stage = singleton_t<global_config_t>::instance()->get_map_item(unsigned(map_));
  if (!stage) return;
  for (const auto& caption : kCaptions) stage_tip::text(this, caption[0], screens::str(caption[1]));
  // Two reward rows are mixed on purpose of display: coins and the drop come from row 0,
  // experience and honour from row 2.
  const stage_reward& first = stage->rewards[0];
  const stage_reward& best = stage->rewards[2];
  stage_tip::text(this, kTagTime, screens::fill(kTextTime, number(stage->targets[0].tm)));
  stage_tip::text(this, kTagHitPoints, screens::fill(kTextHitPoints, number(stage->targets[0].combo)));
  stage_tip::icon(this, kTagCoinIcon, kCoin, first.coin);
  stage_tip::icon(this, kTagDropIcon, first.dict, 1);
  stage_tip::text(this, kTagName, screens::stage_name(map_));
  stage_tip::text(this, kTagStamina, number(stage->tl));
  stage_tip::text(this, kTagExp, number(best.exp));
  stage_tip::text(this, kTagHonour, number(best.honor1));
  const stage_counters counters = read_stage_counters();
  // Other groups have no daily counter, so its caption and value are hidden together and the
  // label's old text does not matter.
  const bool counted = stage->group == stage_group_jinyin || stage->group == stage_group_mowang;
  stage_tip::show(this, kTagCounterCaption, counted);
  stage_tip::show(this, kTagCounter, counted);
  if (stage->group == stage_group_jinyin) {
    // Shows purchases made against their limit, such as 1/3. The stage guide shows the same
    // counters as what is left, which would be 2.
    stage_tip::text(this, kTagCounter, ratio(counters.jinyin_bought, counters.jinyin_limit));
  } else if (stage->group == stage_group_mowang) {
    stage_tip::text(this, kTagCounter, ratio(counters.mowang_bought, counters.mowang_limit));
  }
  // Exactly one of these two buttons shows: mowang stages offer the group rooms, all other groups
  // the repeated battles.
  stage_tip::show(this, kTagRepeat, stage->group != stage_group_mowang);
  stage_tip::show(this, kTagRooms, stage->group == stage_group_mowang);
}

// The picture has to be set on each entering, because onExit puts the template's own one back.
void CCcopy_infoUILayer::onEnter() {
  CCTipsLayer::onEnter();
  show_ui_frame(background(this), kBackground);
}

void CCcopy_infoUILayer::onExit() {
  // A tip back from the layer cache starts from the template's picture.
  show_ui_frame(background(this), CCUITemplate::shareTemplate()->common_sprite[0]);
  CCTipsLayer::onExit();
}

long CCcopy_infoUILayer::onButtonClicked(long command, long tag) {
  switch (command) {
    case kCmdStart:
      stage_tip::hand_over(this, kStageStart, map_);
      return 1;
    case kCmdRepeat:
      // The stars are looked up at the click, not kept from refresh. With fewer than three the
      // player gets a message and nothing is handed over, so this branch does not close the tip.
      if (stage_visuals::stage_stars(map_) == kThreeStars) {
        stage_tip::hand_over(this, kStageRepeat, map_);
      } else {
        singleton_t<player_doc>::instance()->show_float_message(kTextNotThreeStars);
      }
      return 1;
    case kCmdRooms:
      stage_tip::hand_over(this, kStageRooms, map_);
      return 1;
    // Commands the tip does not know go to the base class, whose result is returned unchanged.
    default:
      return CCTipsLayer::onButtonClicked(command, tag);
  }
}
