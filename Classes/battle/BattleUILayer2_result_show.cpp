// The result as the player sees it: the finishing strike, the star result
// with its rewards, the defeat, the arena result, the back hint, the ranking
// of an activity battle and the result music.
#include <cstdio>
#include <string>

#include "Classes/battle/BattleUILayer2.h"
#include "Classes/battle/CCactivity_resultUILayer.h"
#include "Classes/battle/CCfuben_startipUILayer.h"
#include "Classes/battle/CCjiesuan2UILayer.h"
#include "Classes/battle/CCpk_auto_jiesuanUILayer.h"
#include "Classes/battle/battleman2.h"
#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/runtime/sound_manager.h"
#include "Classes/ui/actions/CCNumberAnimation.h"
#include "Classes/ui/actions/CCopyBoneAction.h"
#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "Classes/ui/widgets/CCMyitemSprite.h"
#include "message_queue/singleton.h"
#include "platform/engine/action_instant.h"
#include "platform/engine/action_interval.h"
#include "platform/engine/director.h"
#include "platform/engine/layer_color.h"
#include "platform/engine/protocols.h"
#include "platform/engine/sprite.h"

namespace {

constexpr int kArmJipo = 54156, kArmBackHint = 54903;
constexpr int kCoinItem = 12901;
constexpr int kEmptyStar = 59, kFullStar = 60;
constexpr int kMusicVictory = 11, kMusicDefeat = 12, kVictorySound = 18;
// Elite and demon-king stages always show the finishing strike.
constexpr int kGroupElite = 1, kGroupDemonKing = 2;
constexpr int kBossGroup = 0x4;
constexpr int kZJipo = 1, kZStarPanel = 5, kZBackHint = 5, kZPkPanel = 2;
// Rows go by star count minus one, columns by star, and a zero means no sound. Two stars use row
// 1, so the sounds come at 1485 and 1716 ms and the third entry is skipped.
constexpr unsigned kStarSoundMs[3][3] = {{1485, 0, 0}, {1485, 1716, 0}, {1398, 1698, 1964}};

player_doc* doc() { return singleton_t<player_doc>::instance(); }

// Lower left corner of a centred 960 by 640 design area. A window of 1136 by 640 gives (88, 0),
// and a window smaller than the design gives negative offsets.
engine::Point design_origin(const engine::Size& win) { return engine::Point((win.width - 960) / 2, (win.height - 640) / 2); }

// The node is moved by an action that copies the named bone, so the call is needed once per node
// and not per frame. A missing node, display or armature leaves the node where it is.
void follow_bone(engine::Node* node, ArmatureDisplay* display, const char* bone) {
  if (!node || !display || !display->getArmature()) return;
  if (engine::Action* copy = CCopyBoneAction::create(display->getArmature(), bone, engine::Point(0, 0), 0)) {
    node->runAction(copy);
  }
}

// Hidden, then after `delay` shown and counted from 0 to `value` in 0.6 s.
void count_up(engine::Node* label, float delay, int value) {
  if (!label) return;
  label->setVisible(false);
  label->runAction(engine::Sequence::create(
      {engine::DelayTime::create(delay), engine::CallFuncN::create([](engine::Node* n) { n->setVisible(true); }),
       CCNumberAnimation::create(0.6f, 0, value)}));
}

// Takes null, so callers can pass widgets that were not created.
void show(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

}  // namespace

// The strike plays for an elite or demon-king stage, or when a group of the loaded map carries the
// boss bit. The fight phase is set before that choice, so a battle without a strike gets it too.
void BattleUILayer2::show_jipo() {
  show(auto_fight_, false);
  hud_phase = kPhaseFight;
  if (!bm_) return;
  const map_item* item = singleton_t<global_config_t>::instance()->get_map_item(unsigned(bm_->map_id));
  bool strike = item && (item->group == kGroupElite || item->group == kGroupDemonKing);
  for (const step_item& step : bm_->map.steps) {
    // The flag is tested per group, so the steps of a map that is not loaded cannot ask for a
    // strike.
    for (const group_item_ex& group : step.groups) strike = strike || (bm_->map_loaded && (group.c & kBossGroup));
  }
  if (!strike) return;
  // Made once and kept: show_pingfen hides it and a later strike plays it again. If creation
  // fails, neither the dimming nor the timers start.
  if (!jipo_) {
    jipo_ = createArmature(kArmJipo);
    if (!jipo_) return;
    const engine::Size win = window();
    jipo_->setPosition(win.width / 2, win.height / 2);
    top_layer_->addChild(jipo_, kZJipo);
  }
  jipo_->setVisible(true);
  jipo_->play("jipo");
  dim_mask_->setColor(engine::Color3B(0, 0, 0));
  dim_mask_->setOpacity(200);
  dim_mask_->setVisible(true);
  const unsigned at[] = {650, 950, 1200, 1400};
  // Timers 18 to 21 fire at 650, 950, 1200 and 1400 ms, so their ids must stay consecutive.
  for (long i = 0; i < 4; ++i) start_timer(18 + i, at[i]);
}

// Chooses the ending by stars alone, where zero or less means defeat. The branch starts its
// movement on result_ first, and only then is result_ made visible.
void BattleUILayer2::show_pingfen() {
  show(jipo_, false);
  if (stars > 0) {
    show_stars();
  } else {
    show_defeat();
  }
  show(result_, true);
  resetInput();
  // In mode 3 this timer runs beside those of the star or defeat branch.
  if (bm_ && bm_->mode == 3) start_timer(kTimerActivityReward, 1600);
}

// Expects stars to be at least 1, as show_pingfen ensures: n - 1 serves as an index below, and
// zero would read in front of the sound table. More than three stars count as three.
void BattleUILayer2::show_stars() {
  const int n = std::min(stars, 3);
  top_layer_->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 0)));
  dim_mask_->setColor(engine::Color3B(28, 28, 31));
  dim_mask_->setOpacity(255);
  dim_mask_->setVisible(true);
  if (result_light_) {
    result_light_->play("jiesuan_zhuan");
    result_light_->setVisible(true);
  }
  if (result_) result_->play("jiesuan");
  star_flag = 1;
  // The star bone holds an armature of one movement per star count; the choice stays with it.
  if (result_) result_->set_bone_animation("xingxing-001", n - 1);
  for (long i = 0; i < n; ++i) {
    // Timers 15 to 17 belong to the first to third star.
    if (kStarSoundMs[n - 1][i]) start_timer(15 + i, kStarSoundMs[n - 1][i]);
  }
  // The panel is built once and reused, while the block after it refreshes its stars, labels and
  // portrait on each call. Without a battle the map id is 0.
  if (!star_result_) {
    star_result_ = CCjiesuan2UILayer::create();
    if (star_result_) {
      star_result_->set_map_id(bm_ ? bm_->map_id : 0);
      star_result_->setPosition(design_origin(window()));
      top_layer_->addChild(star_result_, kZStarPanel);
    }
  }
  if (star_result_) {
    const char* const frames[2] = {CCUITemplate::shareTemplate()->common_sprite[kEmptyStar],
                                   CCUITemplate::shareTemplate()->common_sprite[kFullStar]};
    char bone[16];
    for (int i = 1; i <= 3; ++i) {
      // With n = 2, stars 1 and 2 get the full frame and a white condition text, while star 3 gets
      // the empty frame and a grey text.
      const bool won = n >= i;
      if (auto* star = dynamic_cast<engine::Sprite*>(star_result_->getChildByTag(CCjiesuan2UILayer::kTagFirstStar + i - 1))) {
        // A frame that cannot be found leaves the picture the star already has.
        if (engine::SpriteFrame* frame = ui_sprite_frame(frames[won ? 1 : 0])) star->setDisplayFrame(frame);
        star->setVisible(true);
        std::snprintf(bone, sizeof bone, "xing_e_%d", i);
        follow_bone(star, result_, bone);
      }
      engine::Node* condition = star_result_->getChildByTag(CCjiesuan2UILayer::kTagTitle + i - 1);
      // The cast gives null for a missing child as well, so condition is valid inside the block.
      if (auto* rgba = dynamic_cast<engine::RGBAProtocol*>(condition)) {
        rgba->setColor(won ? engine::Color3B(255, 255, 255) : engine::Color3B(125, 125, 125));
        condition->setVisible(true);
        std::snprintf(bone, sizeof bone, "lable_e_%d", i);
        follow_bone(condition, result_, bone);
      }
    }
    if (engine::Sprite* portrait = star_result_->portrait()) {
      char frame[40];
      std::snprintf(frame, sizeof frame, "ui73_role_%d.png", doc()->hero_config_id);
      if (engine::SpriteFrame* f = ui_sprite_frame(frame)) portrait->setDisplayFrame(f);
      portrait->setAnchorPoint(engine::Point(0.5f, 0.3f));
      portrait->setVisible(true);
      follow_bone(portrait, result_, "dian");
    }
    // Honour and experience stay hidden for 2 s and finish counting at 2.6 s.
    count_up(star_result_->getChildByTag(CCjiesuan2UILayer::kTagHonour), 2.0f, reward_honor);
    count_up(star_result_->getChildByTag(CCjiesuan2UILayer::kTagExp), 2.0f, reward_exp);
  }
  count_sound_ticks = 0;
  hud_phase = kPhaseStars;
  show(auto_fight_, false);
  // The phase is kPhaseStars from here, and show_reward moves it on to kPhaseResult.
  start_timer(kTimerShowReward, 200);
}

void BattleUILayer2::show_defeat() {
  dim_mask_->setOpacity(120);
  dim_mask_->setVisible(true);
  if (result_) result_->play("shibai");
  hud_phase = kPhaseResult;
  after_result_seconds = 0;
  show(auto_fight_, false);
  start_timer(kTimerBackHint, 2200);
  if (star_panel_) star_panel_->fail();
}

// Fills up to four reward slots on the star panel. The phase change and the timers at the end do
// not depend on the panel, so the player gets the back hint even if it could not be created.
void BattleUILayer2::show_reward() {
  if (star_result_) {
    char bone[16];
    for (int slot = 1; slot <= 4; ++slot) {
      engine::Node* place = star_result_->getChildByTag(CCjiesuan2UILayer::kTagFirstSlot + slot - 1);
      if (!place) continue;
      // Slot 1 is the coins and slots 2 to 4 read reward_items[0] to [2]. With reward_item_count =
      // 1, slot 2 takes entry 0 while slots 3 and 4 get an empty item and are skipped below. The
      // coin slot has a fixed item id, so it appears even for zero coins.
      const reward_item item = slot == 1 ? reward_item{unsigned(kCoinItem), unsigned(reward_coin)}
                                         : (slot - 1 <= reward_item_count ? reward_items[slot - 2] : reward_item{});
      if (item.dict == 0) continue;
      if (auto* icon = dynamic_cast<CCMyitemSprite*>(place->getChildByTag(CCjiesuan2UILayer::kTagSlotIcon))) {
        icon->initWithItemDict(int(item.dict), int(item.amount), 0, 1);
      }
      place->setVisible(true);
      std::snprintf(bone, sizeof bone, "item_%d", slot);
      follow_bone(place, result_, bone);
      // Slot 2 starts timer 31 at 3300 ms, slot 3 timer 32 at 3600 ms and slot 4 timer 33 at 3900
      // ms. The coin slot has none of its own.
      if (slot > 1) start_timer(30 + slot - 1, unsigned(3000 + 300 * (slot - 1)));
    }
  }
  hud_phase = kPhaseResult;
  after_result_seconds = 0;
  start_timer(kTimerRewardSound, 3000);
  start_timer(kTimerBackHint, 3000);
}

// Repeated calls keep the one hint already on screen. After a failed creation the pointer is still
// null, so the next call tries again.
void BattleUILayer2::show_back() {
  if (back_hint_) return;
  back_hint_ = createArmature(kArmBackHint);
  if (!back_hint_) return;
  back_hint_->setPosition(window().width / 2, 100);
  top_layer_->addChild(back_hint_, kZBackHint);
  back_hint_->play("idle");
}

void BattleUILayer2::show_pk_result() {
  dim_mask_->setVisible(true);
  if (pk_result_) {
    // The arena knows only won or lost: a nonzero star count plays the victory.
    pk_result_->play(stars ? "shengli" : "shibai");
    pk_result_->setVisible(true);
  }
  hud_phase = kPhaseResult;
  after_result_seconds = 0;
  show(auto_fight_, false);
  resetInput();
  show_pk_me_animation();
  show_pk_pingfen();
}

void BattleUILayer2::show_pk_me_animation() {
  if (!own_portrait_) return;
  const engine::Size win = window();
  const float y = (win.height - 640) / 2 + 325;
  // Starts left of the window. The scale goes back to 1 because the sequence below ends at 1.005,
  // which a second showing would otherwise start from.
  own_portrait_->setPosition(-200, y);
  own_portrait_->setScale(1.0f);
  own_portrait_->setVisible(true);
  const float half = own_portrait_->getContentSize().width / 2;
  // Shifts the stop by the portrait's width. A half width of 140 gives e = 10 and, in a 960 wide
  // window, a stop at x = 110; a half width of 80 gives e = 80 and x = 180.
  const float e = half > 100 ? (half - 100) / 4 : half;
  own_portrait_->runAction(engine::Sequence::create(
      {engine::DelayTime::create(0.16f), engine::MoveTo::create(0.16f, engine::Point((win.width - 960) / 2 + 100 + e, y)),
       engine::ScaleTo::create(0.65f, 1.005f)}));
}

void BattleUILayer2::show_pk_pingfen() {
  if (!pk_panel_) {
    pk_panel_ = CCpk_auto_jiesuanUILayer::create();
    if (pk_panel_) {
      pk_panel_->setPosition(design_origin(window()));
      top_layer_->addChild(pk_panel_, kZPkPanel);
    }
  }
  if (pk_panel_) {
    // Coins count from 0.6 to 1.2 s and the extra reward from 0.8 to 1.4 s, so the back hint timer
    // below fires as the last number settles.
    count_up(pk_panel_->getChildByTag(CCpk_auto_jiesuanUILayer::kTagCoin), 0.6f, reward_coin);
    count_up(pk_panel_->getChildByTag(CCpk_auto_jiesuanUILayer::kTagExtra), 0.8f, reward_extra);
  }
  start_timer(kTimerCountSound, 200);
  count_sound_ticks = 0;
  start_timer(kTimerBackHint, 1400);
}

// The leaving phase is set first, so it holds even if the ranking is already open or cannot be
// created.
void BattleUILayer2::on_activity_reward(CMessageBody* answer) {
  hud_phase = kPhaseLeaving;
  // A second answer finds the ranking open.
  if (activity_result_) return;
  activity_result_ = CCactivity_resultUILayer::create();
  if (!activity_result_) return;
  activity_result_->doModal(this, false, 10);
  activity_result_->update_reward(answer);
}

void BattleUILayer2::play_result_sound() {
  // The choice rests on the battle's result_sound and not on stars. Without a battle the defeat
  // music plays.
  const int music = bm_ && bm_->result_sound == kVictorySound ? kMusicVictory : kMusicDefeat;
  singleton_t<sound_manager_t>::instance()->play_music(music, false);
}
