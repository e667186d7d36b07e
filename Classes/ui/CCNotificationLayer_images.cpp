// The overlay's floating sprites and item-gain icons.
#include <cstdio>

#include "Classes/data/CCDictTranslate.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/overlay/CCfloat_image_itemUILayer.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "message_queue/thread_log.h"
#include "platform/engine/action_instant.h"
#include "platform/engine/action_interval.h"
#include "platform/engine/director.h"
#include "platform/engine/protocols.h"
#include "platform/engine/sprite.h"

namespace {

constexpr int kZFloat = 1;
constexpr float kIconScale = 0.65f;
// With nothing to stack under, sprites and icons start 100 - 60 = 40 above the middle of the
// window.
constexpr float kBelowStandard = 60;

}  // namespace

// Unlike the text strips, these sprites are made for each call and not reused. Without a frame the
// sprite is empty, yet it still runs its course and takes a tag.
void CCNotificationLayer::show_image_message(const char* frame_name, const engine::Color3B& colour, int mode) {
  engine::SpriteFrame* frame = ui_sprite_frame(frame_name ? frame_name : "");
  engine::Sprite* sprite = frame ? engine::Sprite::createWithSpriteFrame(frame) : engine::Sprite::create();
  sprite->setColor(colour);
  // Text, sprites and icons share one tag counter, so the newest float may be any of the three.
  // Mode 1 starts below it by that float's own height, 300 less 40 giving 260; once it has gone,
  // the standard place applies.
  const engine::Node* last = mode == 1 ? getChildByTag(tag_counter_) : nullptr;
  const engine::Size win = engine::Director::instance()->getWinSize();
  engine::Point start(win.width / 2, win.height / 2 + 100);
  start = last ? engine::Point(last->getPosition().x, last->getPosition().y - last->getContentSize().height)
               : engine::Point(start.x, start.y - kBelowStandard);
  sprite->setPosition(start);
  sprite->runAction(engine::Sequence::create(
      {engine::MoveBy::create(0.6f, engine::Point(0, 100)), engine::DelayTime::create(1.2f),
       engine::CallFuncN::create([this](engine::Node* n) { image_message_mov_end(n); })}));
  addChild(sprite, kZFloat, ++tag_counter_);
}

void CCNotificationLayer::image_message_mov_end(engine::Node* node) {
  // The tag is read before the removal, which may free the node.
  if (node->getTag() > kLastMessageTag) tag_counter_ = 0;
  node->removeFromParentAndCleanup(true);
}

void CCNotificationLayer::add_image_message2(int item_id, int amount, const engine::Color3B& colour, int mode) {
  if (amount < 1) return;
  icon_queue_.push_back(show_delay{item_id, amount, colour, mode});
}

// A tick of timer 1 releases one icon, oldest first, so gains queued together appear one after
// another. The entry is copied because the erase would leave a reference to it dangling.
void CCNotificationLayer::onTimer(int id) {
  if (id != 1 || icon_queue_.empty()) return;
  const show_delay next = icon_queue_.front();
  icon_queue_.erase(icon_queue_.begin());
  show_image_message2(next.item_id, next.amount, next.colour, next.mode);
}

engine::Node* CCNotificationLayer::take_icon() {
  if (!idle_icons_.empty()) {
    engine::Node* icon = idle_icons_.front();
    idle_icons_.pop_front();
    icon->autorelease();  // the list's reference: the overlay holds the icon from here
    return icon;
  }
  CCfloat_image_itemUILayer* icon = CCfloat_image_itemUILayer::create();
  if (!icon) return nullptr;
  // Scale and anchor are set once, when the icon is built; a reused icon skips this.
  engine::Node* picture = icon->getChildByTag(CCfloat_image_itemUILayer::kTagIcon);
  picture->setScale(kIconScale);
  picture->setAnchorPoint(engine::Point(0.5f, 0.5f));
  return icon;
}

// The frame is looked up before an icon is taken, so an item without one leaves the idle list as
// it was. Id 1 has a fixed frame name; the others ask the dictionary.
void CCNotificationLayer::show_image_message2(int item_id, int amount, const engine::Color3B&, int mode) {
  CCDictTranslate dict;
  const char* name = item_id == 0   ? dict.get_item_default_icon(0)
                     : item_id == 1 ? "item_bg_lock.png"
                                    : dict.get_master_icon_file(unsigned(item_id));
  engine::SpriteFrame* frame = ui_sprite_frame(name);
  if (!frame) {
    LOG_WARN("item no icon. dict %u", unsigned(item_id));
    return;
  }
  engine::Node* icon = take_icon();
  if (!icon) return;
  if (auto* picture = dynamic_cast<engine::Sprite*>(icon->getChildByTag(CCfloat_image_itemUILayer::kTagIcon))) {
    picture->setDisplayFrame(frame);
  }
  if (auto* label = dynamic_cast<engine::LabelProtocol*>(icon->getChildByTag(CCfloat_image_itemUILayer::kTagAmount))) {
    // A plus sign, at most ten digits and the terminator need 12 bytes.
    char text[16];
    std::snprintf(text, sizeof text, "+%d", amount);
    label->setString(text);
  }
  const engine::Size visible = engine::Director::instance()->getWinSize();
  const engine::Node* last = mode == 1 ? getChildByTag(tag_counter_) : nullptr;
  // The unstacked x is half the leftover width: a window of 960 and an icon of 100 give 430.
  const engine::Point start =
      last ? engine::Point(last->getPosition().x, last->getPosition().y - last->getContentSize().height)
           : engine::Point((visible.width - icon->getContentSize().width) / 2,
                           visible.height / 2 + 100 - kBelowStandard);
  icon->setPosition(start);
  icon->setScale(1);
  // Two sequences run side by side: the pop to 1.5 and back ends after 0.35 s, the rise, fade and
  // pause after 1.85 s. The callback sits in the longer one, so the pop is over when the icon is
  // put away.
  icon->runAction(engine::Spawn::create(
      {engine::Sequence::create({engine::ScaleTo::create(0.15f, 1.5f), engine::ScaleTo::create(0.2f, 1.0f)}),
       engine::Sequence::create({engine::MoveBy::create(0.75f, engine::Point(0, 100)), engine::FadeOut::create(1),
                                 engine::DelayTime::create(0.1f),
                                 engine::CallFuncN::create([this](engine::Node* n) { image_message_move_end2(n); })})}));
  addChild(icon, kZFloat, ++tag_counter_);
}

// The retain comes first because image_message_mov_end takes the icon off the overlay, which could
// free it before it is queued. take_icon later gives this reference up.
void CCNotificationLayer::image_message_move_end2(engine::Node* icon) {
  icon->retain();  // the idle list's reference
  image_message_mov_end(icon);
  idle_icons_.push_back(icon);
}
