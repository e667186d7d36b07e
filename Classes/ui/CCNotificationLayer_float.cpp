// The overlay's floating text lines: strips that rise and vanish, reused.
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "message_queue/thread_log.h"
#include "platform/engine/action_instant.h"
#include "platform/engine/action_interval.h"
#include "platform/engine/director.h"
#include "platform/engine/label_ttf.h"
#include "platform/engine/sprite.h"

namespace {

constexpr int kStripLabel = 0;
constexpr int kZFloat = 1;
// In a window 640 high, the standard start is 320 + 100 = 420.
constexpr float kStartAboveCentre = 100;

engine::Point standard_start() {
  const engine::Size win = engine::Director::instance()->getWinSize();
  return engine::Point(win.width / 2, win.height / 2 + kStartAboveCentre);
}

}  // namespace

// Hands out the strip that has been idle longest, or builds one when none is idle. Either way it
// comes back autoreleased, so the caller has to add it to the overlay before the pool drains.
engine::Node* CCNotificationLayer::take_strip(const char* text) {
  if (!idle_strips_.empty()) {
    engine::Node* strip = idle_strips_.front();
    idle_strips_.pop_front();
    static_cast<engine::LabelTTF*>(strip->getChildByTag(kStripLabel))->setString(text);
    strip->autorelease();  // the list's reference: the overlay holds the strip from here
    return strip;
  }
  engine::SpriteFrame* frame = ui_sprite_frame("ui07_ht1.png");
  engine::Sprite* strip = frame ? engine::Sprite::createWithSpriteFrame(frame) : engine::Sprite::create();
  engine::LabelTTF* label = engine::LabelTTF::create("", "fnt/fzcy.ttf", 22, engine::Size(960, 28),
                                                     engine::TextAlignment::kCenter,
                                                     engine::VerticalTextAlignment::kCenter);
  label->setString(text);
  label->setPosition(strip->getContentSize().width / 2, strip->getContentSize().height / 2);
  label->enableStroke(engine::Color3B(47, 5, 5), 0.2f);
  strip->addChild(label, 0, kStripLabel);
  return strip;
}

// Mode 1 goes one offset below the newest float, wherever that has risen to: 400 less 30 gives
// 370. If that float is gone, or the result falls under 0, the line takes the standard start.
// Other modes take the standard start less the offset.
engine::Point CCNotificationLayer::float_start(int mode, float offset) const {
  engine::Point start = standard_start();
  if (mode == 1) {
    if (engine::Node* last = getChildByTag(tag_counter_)) {
      start = engine::Point(last->getPosition().x, last->getPosition().y - offset);
      if (start.y < 0) start.y = standard_start().y;
    }
  } else {
    start.y -= offset;
  }
  return start;
}

// Inside a batch the strip is only added and tagged; end_show_item places it and sets it moving.
void CCNotificationLayer::show_text_message(const char* text, const engine::Color3B& colour, int mode) {
  LOG_INFO("float text %s", text ? text : "");  // what the player was told, for the log reader
  engine::Node* strip = take_strip(text ? text : "");
  static_cast<engine::LabelTTF*>(strip->getChildByTag(kStripLabel))->setColor(colour);
  if (!batch_) {
    strip->setPosition(float_start(mode, float(strip_height_)));
    strip->runAction(engine::Sequence::create(
        {engine::MoveBy::create(0.6f, engine::Point(0, 100)), engine::DelayTime::create(1),
         engine::CallFuncN::create([this](engine::Node* n) { float_message_mov_end(n); })}));
  }
  addChild(strip, kZFloat, ++tag_counter_);
}

// Once a tag passes the limit, numbering starts again from 1. The retain must precede the removal,
// which could otherwise free the strip before it is queued.
void CCNotificationLayer::float_message_mov_end(engine::Node* strip) {
  if (strip->getTag() > kLastMessageTag) tag_counter_ = 0;
  strip->retain();  // the idle list's reference
  strip->removeFromParentAndCleanup(true);
  idle_strips_.push_back(strip);
}

void CCNotificationLayer::begin_show_item() {
  batch_ = true;
  // Strips added from here on get tags above this mark, which is how end_show_item finds them.
  batch_start_tag_ = tag_counter_;
}

void CCNotificationLayer::end_show_item() {
  const engine::Point start = standard_start();
  // Counts the strips found, not the tags, so a missing tag leaves no gap. With a mark of 4, a
  // counter of 7 and a strip height of 30, tags 5, 6 and 7 sit 0, 30 and 60 below the start.
  int k = 0;
  for (int tag = batch_start_tag_ + 1; tag <= tag_counter_; ++tag) {
    engine::Node* strip = getChildByTag(tag);
    if (!strip) continue;
    strip->setPosition(start.x, start.y - float(k) * float(strip_height_));
    strip->runAction(engine::Sequence::create(
        {engine::MoveBy::create(0.8f, engine::Point(0, 80)), engine::DelayTime::create(0.8f),
         engine::CallFuncN::create([this](engine::Node* n) { float_message_mov_end(n); })}));
    ++k;
  }
  batch_ = false;
}
