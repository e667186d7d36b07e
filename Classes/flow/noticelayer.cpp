/*
 * Turns incoming notice messages into a queue of texts and plays them one after another through a
 * single reused label. OnWndMsg routes server messages to on_notice, which fills the queue, and
 * timer ticks to onTimer, which moves it on. The text on screen stays at the front of the queue
 * until its time is up, so a non-empty queue also means that the timer is running.
 */
#include "Classes/flow/noticelayer.h"

#include "Classes/flow/developer_lock.h"
#include "Classes/protocol/messages_social.h"
#include "engine_ext/CCWnd.h"
#include "message_queue/package_header.h"
#include "platform/engine/action_interval.h"
#include "platform/engine/director.h"
#include "platform/engine/label_ttf.h"
#include "platform/engine/layer_color.h"

namespace {

constexpr unsigned kNoticeNotify = 0x2064;
constexpr const char* kFont = "fnt/fzcy.ttf";
constexpr float kFontSize = 25;
const engine::Color3B kStrokeColour{47, 5, 5};
constexpr float kStrokeSize = 0.2f;
const engine::Color4B kStripColour{255, 255, 255, 51};
constexpr float kStripWidth = 640, kStripHeight = 30;
// Heights of the strip and of the label's way, as shares of the window's.
constexpr float kStripAt = 0.75f, kLabelFrom = 0.6f, kLabelTo = 0.9f;

}  // namespace

noticelayer* noticelayer::create() {
  if (!developer_lock_open()) return nullptr;
  return engine::create_node<noticelayer>();
}

bool noticelayer::init() {
  if (!Layer::init()) return false;
  AddToMessageWnd();
  return true;
}

void noticelayer::onEnter() {
  Layer::onEnter();
  const engine::Size win = engine::Director::instance()->getWinSize();
  engine::LayerColor* strip = engine::LayerColor::create(kStripColour, kStripWidth, kStripHeight);
  strip->setPosition(win.width / 2, win.height * kStripAt);
  addChild(strip);
}

// wparam holds the timer id in a timer message but a packet header pointer in a server message,
// whose body is in lparam.
long noticelayer::OnWndMsg(unsigned message, long wparam, long lparam) {
  if (message == WM_TIMER_MSG) {
    onTimer(wparam);
    return 1;
  }
  if (message == WM_SERVER_MESSAGE && wparam && lparam) {
    if (reinterpret_cast<const PHDR*>(wparam)->id == kNoticeNotify) {
      on_notice(*reinterpret_cast<const CNoticeNotify*>(lparam));
    }
    return 0;
  }
  return Layer::OnWndMsg(message, wparam, lparam);
}

void noticelayer::on_notice(const CNoticeNotify& notice) {
  const bool was_empty = queue_.empty();
  // The count comes with the message, so it is capped at the array's capacity before it is used as
  // a loop bound.
  const unsigned count = notice.count < CNoticeNotify::kNoticeCapacity ? notice.count : CNoticeNotify::kNoticeCapacity;
  for (unsigned i = 0; i < count; ++i) {
    const player_notice_item& item = notice.notices[i];
    if (int(item.marquee) >= min_level_) queue_.emplace_back(item.text);
  }
  // If texts were already waiting, the running timer will reach the new ones; starting again here
  // would cut short the one on screen.
  if (!was_empty || queue_.empty()) return;
  show_first();
  SetTimer(kTimerNext, unsigned(display_time_ * 1000));
}

void noticelayer::show_first() {
  const engine::Size win = engine::Director::instance()->getWinSize();
  if (!label_) {
    label_ = engine::LabelTTF::create("", kFont, kFontSize);
    label_->enableStroke(kStrokeColour, kStrokeSize);
    addChild(label_, 1);
  }
  // The label is reused, so leftover actions must not move or fade the next text, and the opacity
  // the last fade took away has to be restored.
  label_->stopAllActions();
  label_->setString(queue_.front().c_str());
  label_->setOpacity(255);
  label_->setPosition(win.width / 2, win.height * kLabelFrom);
  // With 2 seconds of display the label rises throughout, stays opaque for 1.4 seconds and fades
  // over the last 0.6.
  label_->runAction(engine::Spawn::create(
      {engine::MoveTo::create(display_time_, engine::Point(win.width / 2, win.height * kLabelTo)),
       engine::Sequence::create({engine::DelayTime::create(display_time_ * kOpaqueShare),
                                 engine::FadeOut::create(display_time_ * (1 - kOpaqueShare))})}));
}

void noticelayer::onTimer(long id) {
  if (id != kTimerNext) return;
  // The notice shown has had its time.
  if (!queue_.empty()) queue_.pop_front();
  if (queue_.empty()) {
    // Stopping the timer with the queue empty lets the next on_notice start both afresh.
    KillTimer(kTimerNext);
    return;
  }
  show_first();
}
