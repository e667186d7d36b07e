/*
 * Plays a battle dialogue as a chain of timed steps. startTalk picks the next part, a style method
 * brings it in, and styleMoveInOver then opens it to input and has show_next put up its first
 * line. When the lines run out, show_next hides the part, and styleMoveOutOver asks startTalk for
 * the next one or ends the dialogue. ready_ is set when a part has come in and cleared when one
 * starts to come in or go out, so input and the narration timer cannot advance a part in
 * transition. The pending steps are actions on colour_ and panel_, so stopping both cancels them.
 */
#include "Classes/battle/BattleTalkLayer.h"

#include <cstdio>

#include "Classes/battle/BattleUILayer2.h"
#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "message_queue/singleton.h"
#include "message_queue/thread_log.h"
#include "platform/engine/action_instant.h"
#include "platform/engine/action_interval.h"
#include "platform/engine/director.h"
#include "platform/engine/key_states.h"
#include "platform/engine/label_ttf.h"
#include "platform/engine/layer_color.h"
#include "platform/engine/scale9_sprite.h"
#include "platform/engine/sprite.h"

namespace {

constexpr const char* kFont = "fnt/fzcy.ttf";
constexpr float kFontSize = 24;
const engine::Color3B kOutline(47, 5, 5);
constexpr float kOutlineWidth = 0.2f;
constexpr int kArmBackHint = 54903;
// The portrait when the talker has none of its own.
constexpr int kFallbackPortrait = 14917;
constexpr unsigned char kTalkDim = 120;
constexpr int kAttackKey = 'J';
constexpr float kTalkFadeIn = 0.5f, kStoryFadeOut = 2.0f, kNarrationFadeIn = 1.0f, kPortraitMove = 0.2f;
// The portraits and the panel's pictures.
constexpr const char* kTalkSheet = "ui/ui_talk.plist";
constexpr const char* kTalkTexture = "ui/ui_talk.png";
constexpr const char* kPortraitSheet = "ui/ui_role_hd.plist";
constexpr const char* kPortraitTexture = "ui/ui_role_hd.png";

const char* text(int id) { return singleton_t<global_config_t>::instance()->get_string(unsigned(id)); }

engine::SpriteFrame* role_portrait(int role) {
  // At most 26 bytes are used: 10 for the prefix, 11 for the longest int, 4 for the ending and the
  // closing zero.
  char name[40];
  std::snprintf(name, sizeof name, "ui11_role_%d.png", role);
  return ui_sprite_frame(name);
}

// The talker's own portrait, else the fallback's.
engine::SpriteFrame* talker_portrait(int talker) {
  // Ids 14000 to 14009 share the naming of role_portrait: 14003 gives ui11_role_14003.png, while
  // 15020 gives ui02_rb15020_h.png. The result can still be null when the fallback has no frame
  // either, so callers check it.
  if (talker >= 14000 && talker <= 14009) {
    if (engine::SpriteFrame* frame = role_portrait(talker)) return frame;
  } else {
    char name[40];
    std::snprintf(name, sizeof name, "ui02_rb%d_h.png", talker);
    if (engine::SpriteFrame* frame = ui_sprite_frame(name)) return frame;
  }
  return role_portrait(kFallbackPortrait);
}

}  // namespace

BattleTalkLayer* BattleTalkLayer::create() { return engine::create_node<BattleTalkLayer>(); }

// The vertical alignment follows the horizontal one: centred text is centred both ways, other text
// starts at the top of its box.
engine::LabelTTF* BattleTalkLayer::make_label(const engine::Size& box, int alignment) {
  engine::LabelTTF* label = engine::LabelTTF::create("", kFont, kFontSize, box, static_cast<engine::TextAlignment>(alignment),
                                                     alignment == int(engine::TextAlignment::kCenter)
                                                         ? engine::VerticalTextAlignment::kCenter
                                                         : engine::VerticalTextAlignment::kTop);
  label->enableStroke(kOutline, kOutlineWidth);
  return label;
}

bool BattleTalkLayer::init() {
  if (!engine::Layer::init()) return false;
  CCSceneResoureSp* sheets = singleton_t<CCSceneResoureSp>::instance();
  sheets->add(kTalkSheet, kTalkTexture);
  sheets->add(kPortraitSheet, kPortraitTexture);
  const engine::Size win = engine::Director::instance()->getWinSize();
  colour_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
  addChild(colour_);
  entering_ = true;
  ready_ = false;
  story_fade_ = 0.6f;

  if (engine::SpriteFrame* frame = ui_sprite_frame("ui00_di_2.png")) {
    panel_ = engine::Scale9Sprite::createWithSpriteFrame(frame);
  } else {
    LOG_WARN("talk layer: no frame ui00_di_2.png");
    // A plain node stands in so that panel_ is set in either case; the methods below use it
    // unchecked. Its size is set by hand next, because showSpeakerInfo places the portrait by the
    // panel's width.
    panel_ = engine::Node::create();
  }
  panel_->setContentSize(engine::Size(900, 168));
  panel_->setAnchorPoint(engine::Point(0.5f, 0));
  panel_->setPosition(win.width / 2, 30);
  addChild(panel_, 1);

  portrait_ = engine::Sprite::create();
  portrait_->setAnchorPoint(engine::Point(0, 0));
  portrait_->setPosition(0, 334);
  panel_->addChild(portrait_, 3);

  engine::SpriteFrame* name_frame = ui_sprite_frame("talker_name_bg.png");
  name_bg_ = name_frame ? engine::Sprite::createWithSpriteFrame(name_frame) : engine::Sprite::create();
  name_bg_->setAnchorPoint(engine::Point(0, 0));
  name_bg_->setPosition(0, 140);
  panel_->addChild(name_bg_, 3);
  name_ = make_label(engine::Size(240, 28), int(engine::TextAlignment::kCenter));
  const engine::Size name_size = name_bg_->getContentSize();
  name_->setPosition(name_size.width / 2, name_size.height / 2 + 1);
  name_bg_->addChild(name_, 3);

  content_ = make_label(engine::Size(720, 128), int(engine::TextAlignment::kLeft));
  content_->setAnchorPoint(engine::Point(0, 1));
  content_->setPosition(90, 130);
  panel_->addChild(content_, 3);

  narration_ = make_label(engine::Size(720, 128), int(engine::TextAlignment::kCenter));
  narration_->setAnchorPoint(engine::Point(0.5f, 0.5f));
  narration_->setPosition(win.width / 2, win.height / 2);
  addChild(narration_, 3);
  // Comes last because clear touches all the nodes built above.
  clear();
  return true;
}

void BattleTalkLayer::onEnter() {
  engine::Layer::onEnter();
  setTouchMode(TouchMode::OneByOne);
  setTouchPriority(kTouchPriority);
  setTouchEnabled(true);
  scheduleUpdate();
}

void BattleTalkLayer::onExit() {
  setTouchEnabled(false);
  unscheduleUpdate();
  engine::Layer::onExit();
}

// Hides the nodes but keeps the texts, the record, the line index and the screen's dimming, so
// show_next can call it before a fade-out.
void BattleTalkLayer::clear() {
  portrait_->setVisible(false);
  name_->setVisible(false);
  content_->setVisible(false);
  panel_->setVisible(false);
  narration_->setVisible(false);
}

void BattleTalkLayer::startTalk(int story_id, int talk_id) {
  // A dialogue started over another one drops the other's pending steps.
  panel_->stopAllActions();
  colour_->stopAllActions();
  clear();
  story_id_ = story_id;
  talk_id_ = talk_id;
  current_id_ = 0;
  // With no part shown, startTalk() begins at the story, or at the talk when there is no story.
  shown_ = part::none;
  startTalk();
}

// Moves from none to story to talk, leaving out a part whose id is 0. For ids 5 and 9 the calls
// return 5, 9 and 0; for 0 and 9 they return 9 and 0.
int BattleTalkLayer::startTalk() {
  part next = part::none;
  if (shown_ == part::story) {
    next = talk_id_ ? part::talk : part::none;
  } else if (shown_ == part::none) {
    next = story_id_ ? part::story : talk_id_ ? part::talk : part::none;
  }
  shown_ = next;
  if (next == part::none) {
    current_id_ = 0;
    record_ = nullptr;
    return 0;
  }
  current_id_ = next == part::story ? story_id_ : talk_id_;
  // The end of the previous dialogue hid the layer, and update and touches ignore a hidden one.
  setVisible(true);
  line_ = 0;
  if (next == part::story) {
    showStoryStyle();
  } else {
    showTalkStyle();
  }
  // Can be null. The id is returned all the same, and show_next treats a missing record like one
  // without lines.
  record_ = singleton_t<global_config_t>::instance()->get_talk_item(unsigned(current_id_));
  return current_id_;
}

void BattleTalkLayer::showStoryStyle() {
  ready_ = false;
  colour_->setOpacity(0);
  colour_->runAction(engine::Sequence::create(
      {engine::FadeTo::create(story_fade_, 255), engine::CallFunc::create([this] { styleMoveInOver(); })}));
}

// The panel stays hidden during the wait; showContentInfo makes it visible with the first line.
// The dimming is set at once, without a fade.
void BattleTalkLayer::showTalkStyle() {
  ready_ = false;
  panel_->runAction(engine::Sequence::create(
      {engine::DelayTime::create(kTalkFadeIn), engine::CallFunc::create([this] { styleMoveInOver(); })}));
  colour_->setOpacity(kTalkDim);
}

void BattleTalkLayer::hideStoryStyle() {
  ready_ = false;
  colour_->runAction(engine::Sequence::create(
      {engine::FadeTo::create(kStoryFadeOut, 0), engine::CallFunc::create([this] { styleMoveOutOver(); })}));
}

void BattleTalkLayer::hideTalkStyle() {
  ready_ = false;
  // Runs as an action on panel_ so that it belongs to the steps a new startTalk cancels.
  panel_->runAction(engine::CallFunc::create([this] { styleMoveOutOver(); }));
}

void BattleTalkLayer::styleMoveInOver() {
  entering_ = false;
  // Set before show_next, because a part without lines goes straight into its fade-out there and
  // clears ready_ again. In the other order input would stay open during that fade.
  ready_ = true;
  show_next();
}

void BattleTalkLayer::styleMoveOutOver() {
  if (startTalk() && record_) return;
  // A next part without its record ends the dialogue here: its fade-in,
  // already under way, must not run it a second time.
  panel_->stopAllActions();
  colour_->stopAllActions();
  ready_ = false;
  setVisible(false);
  // Sent after the layer is hidden: if the receiver starts another dialogue at once, hiding
  // afterwards would make that one vanish.
  if (engine::Node* frame = getParentFrame()) frame->SendMessage(kMsgDialogueEnd, 0, 0);
}

// Each call shows one line or ends the part. For a record of two lines, styleMoveInOver shows the
// first, the next advance shows the second and the one after that starts the fade-out.
void BattleTalkLayer::show_next() {
  if (record_ && line_ < record_->lines.size()) {
    const talk_line& line = record_->lines[line_];
    if (shown_ == part::story) {
      showSystemText(line.content);
    } else {
      showSpeakerInfo(line.talker, line.group);
      showContentInfo(line.content, line.group);
      fullText();
    }
    ++line_;
    return;
  }
  clear();
  show_back(false);
  if (shown_ == part::story) {
    hideStoryStyle();
  } else {
    hideTalkStyle();
  }
}

void BattleTalkLayer::showSystemText(int text_id) {
  portrait_->setVisible(false);
  name_->setVisible(false);
  text_ = text(text_id);
  narration_->setString(text_.c_str());
  narration_->setVisible(true);
  narration_->setOpacity(0);
  narration_->runAction(engine::FadeIn::create(kNarrationFadeIn));
  // The wait starts with the fade-in, so of the 3 s a line stands, the first is spent fading in
  // and two are left at full strength.
  story_timer_ = 0;
}

void BattleTalkLayer::showSpeakerInfo(int talker, int side) {
  player_doc* doc = singleton_t<player_doc>::instance();
  if (talker == kPlayerTalker) {
    // Without a frame the portrait keeps the picture of the previous speaker.
    if (engine::SpriteFrame* frame = role_portrait(doc->hero_config_id)) portrait_->setDisplayFrame(frame);
    spare_text_ = doc->data.own.kernel.name;
    name_->setColor(engine::Color3B(255, 255, 255));
  } else {
    if (engine::SpriteFrame* frame = talker_portrait(talker)) portrait_->setDisplayFrame(frame);
    spare_text_ = text(talker);
    name_->setColor(engine::Color3B(255, 38, 38));
  }
  name_->setString(spare_text_.c_str());
  name_->setVisible(true);
  portrait_->setVisible(true);
  // Stops a slide still under way from the previous line, which would pull against the new one.
  portrait_->stopAllActions();
  const float panel_width = panel_->getContentSize().width;
  const float portrait_width = portrait_->getContentSize().width;
  const float y = portrait_->getPosition().y;
  if (side != 0) {
    set_head_dir(portrait_, 1);
    portrait_->setPosition(panel_width, y);
    name_bg_->setPosition(panel_width - name_bg_->getContentSize().width, name_bg_->getPosition().y);
    // Mirroring about the left anchor puts the picture to the left of its position. In a panel 900
    // wide, a portrait 300 wide stops at 750 and covers 450 to 750; the left one stops at 150 and
    // covers 150 to 450.
    portrait_->runAction(engine::MoveTo::create(kPortraitMove, engine::Point(panel_width - portrait_width / 2, y)));
  } else {
    set_head_dir(portrait_, -1);
    portrait_->setPosition(-portrait_width, y);
    name_bg_->setPosition(0, name_bg_->getPosition().y);
    portrait_->runAction(engine::MoveTo::create(kPortraitMove, engine::Point(portrait_width / 2, y)));
  }
}

void BattleTalkLayer::showContentInfo(int text_id, int) {
  text_ = text(text_id);
  content_->setString(text_.c_str());
  content_->setVisible(true);
  panel_->setVisible(true);
  narration_->setVisible(false);
  story_timer_ = 0;
}

void BattleTalkLayer::fullText() {
  content_->setString(text_.c_str());
  show_back(true);
}

void BattleTalkLayer::show_back(bool show) {
  // Built at first use; if that fails, the next call tries again.
  if (!back_hint_) {
    back_hint_ = BattleUILayer2::createArmature(kArmBackHint);
    if (!back_hint_) return;
    panel_->addChild(back_hint_, 1020);
    back_hint_->play("idle");
    back_hint_->setPosition(engine::Director::instance()->getWinSize().width / 2, 30);
  }
  back_hint_->setVisible(show);
}

void BattleTalkLayer::set_head_dir(engine::Sprite* sprite, int dir) {
  if (dir == 1) sprite->setScaleX(-1);
  if (dir == -1) sprite->setScaleX(1);
}

// Returns 1 even when nothing advances, so a visible overlay claims the touch and a hidden one
// lets it pass.
int BattleTalkLayer::do_touch() {
  if (!entering_ && ready_ && shown_ == part::talk) show_next();
  return 1;
}

bool BattleTalkLayer::ccTouchBegan(engine::Touch*) { return isVisible() && do_touch(); }

void BattleTalkLayer::update(float dt) {
  if (!isVisible()) return;
  unsigned char* keys = engine::key_states();
  if (keys[kAttackKey]) {
    do_touch();
    // Clearing the key makes one press advance one line instead of one per frame, and it is
    // cleared even when do_touch had nothing to do.
    keys[kAttackKey] = 0;
  }
  if (ready_ && shown_ == part::story) {
    story_timer_ += dt;
    if (story_timer_ >= kNarrationSeconds) {
      story_timer_ = 0;
      show_next();
    }
  }
}
