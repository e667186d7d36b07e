// The overlay's marquee: server notices scrolling across a bar near the top,
// one at a time, the highest priority first.
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/widgets/CCScrollView2.h"
#include "engine_ext/CCHtmlTTF.h"
#include "engine_ext/window_functions.h"
#include "platform/engine/action_instant.h"
#include "platform/engine/action_interval.h"
#include "platform/engine/director.h"
#include "platform/engine/sprite.h"

namespace {

constexpr int kZMarquee = 2;
constexpr float kTextWidth = 2048;
constexpr float kScrollSpeed = 120;  // points a second

int now_seconds() { return int(get_cache_time().tv_sec); }

}  // namespace

// Builds the bar and leaves it hidden and disabled; notices wait until show_scroll_message. In a
// window 600 high the bar is centred at 600 - 100 = 500.
void CCNotificationLayer::build_marquee() {
  const engine::Size win = engine::Director::instance()->getWinSize();
  marquee_root_ = engine::Node::create();
  marquee_root_->setPosition(win.width / 2, win.height - win.height / 6);
  addChild(marquee_root_, kZMarquee);
  engine::SpriteFrame* frame = ui_sprite_frame("ui33_ggbg.png");
  engine::Sprite* bar = frame ? engine::Sprite::createWithSpriteFrame(frame) : engine::Sprite::create();
  marquee_root_->addChild(bar);
  const engine::Size bar_size = bar->getContentSize();

  marquee_container_ = engine::Node::create();
  marquee_container_->setContentSize(engine::Size(kTextWidth, bar_size.height));
  // The view is only as large as the bar and shows the part of the wide container that lies behind
  // it, so moving the container scrolls the text. Touch is off, so a player cannot drag it.
  marquee_view_ = CCScrollView2::create(bar_size, marquee_container_);
  marquee_view_->setTouchEnabled(false);
  marquee_view_->setDirection(engine::ScrollView::Direction::Horizontal);
  marquee_view_->setPosition(-bar_size.width / 2, -bar_size.height / 2);
  marquee_root_->addChild(marquee_view_, 1);

  marquee_text_ = CCHtmlTTF::create("test123456", engine::Size(kTextWidth, bar_size.height));
  marquee_text_->set_default_font_size(20);
  marquee_text_->setPosition(kTextWidth / 2, bar_size.height / 2);
  marquee_container_->addChild(marquee_text_);
  hide_scroll_message();
}

// The notice is stored even while the marquee is hidden, busy or not yet built; it then waits for
// a later call of next_scroll_message.
void CCNotificationLayer::add_scroll_message(const char* text, int priority) {
  notices_.add(text, priority, now_seconds());
  next_scroll_message();
}

void CCNotificationLayer::show_scroll_message() {
  marquee_enabled_ = true;
  next_scroll_message();
}

void CCNotificationLayer::hide_scroll_message() {
  marquee_enabled_ = false;
  // Clearing the busy flag lets the next show start at once. The notice that was cut off has
  // already left the list, so it does not come back.
  marquee_busy_ = false;
  if (marquee_root_) marquee_root_->setVisible(false);
}

// Adding, showing and the end of a scroll all come through here, and the busy flag keeps them from
// starting a second scroll over the first.
void CCNotificationLayer::next_scroll_message() {
  if (!marquee_enabled_ || marquee_busy_ || !marquee_root_) return;
  const int chosen = notices_.pick(now_seconds());
  if (chosen < 0) {
    marquee_root_->setVisible(false);
    return;
  }
  marquee_busy_ = true;
  const std::string text = notices_.take(chosen);  // each notice scrolls once
  const float view = marquee_view_->getViewSize().width;
  // A scroll that a hide left running unseen gives way to this one.
  marquee_container_->stopAllActions();
  marquee_container_->setPosition(view, 0);
  marquee_root_->setVisible(true);
  marquee_text_->setString(text.c_str());
  // The container travels from the bar's right edge until the text's width has passed the left
  // one. A view of 600 and a text of 300 make 900 points, or 7.5 s at 120 a second.
  const float distance = view + marquee_text_->getViewSize().width;
  marquee_container_->runAction(
      engine::Sequence::create({engine::MoveBy::create(distance / kScrollSpeed, engine::Point(-distance, 0)),
                                engine::CallFunc::create([this] { scroll_message_mov_end(); })}));
}

void CCNotificationLayer::scroll_message_mov_end() {
  marquee_busy_ = false;
  next_scroll_message();
}
