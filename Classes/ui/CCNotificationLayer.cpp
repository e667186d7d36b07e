#include "Classes/ui/CCNotificationLayer.h"

#include "Classes/data/CCDictTranslate.h"
#include "Classes/runtime/PluginChannel.h"
#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/displays/armature_display_factory.h"
#include "Classes/ui/overlay/CCInputLimitLayer.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "engine_ext/window_functions.h"
#include "message_queue/singleton.h"
#include "message_queue/thread_log.h"
#include "platform/engine/action_interval.h"
#include "platform/engine/director.h"
#include "platform/engine/layer_color.h"
#include "platform/engine/sprite.h"

namespace {
// A rectangle no touch on the screen can reach: waiting lets nothing through.
const engine::Point kNowhere(-10000, -10000);
const engine::Size kNothing(1, 1);
// Where the finger waits while hidden.
const engine::Point kFingerAway(-200, -200);
constexpr float kFingerMirrorGap = 20;
constexpr int kSpinnerIcon = 10000006;
constexpr int kFingerArmature = 54136;
constexpr int kFingerTag = 2;
constexpr float kIconPace = 0.5f;
enum : int { kZLimiter = 1, kZGuide = 3, kZSpinner = 5 };
}  // namespace

CCNotificationLayer* CCNotificationLayer::instance() {
  static CCNotificationLayer* overlay = [] {
    CCNotificationLayer* layer = create();
    if (layer) layer->retain();  // the overlay's own reference: it lives as long as the process
    return layer;
  }();
  return overlay;
}

CCNotificationLayer* CCNotificationLayer::create() { return engine::create_node<CCNotificationLayer>(); }

CCNotificationLayer::~CCNotificationLayer() {
  for (engine::Node* strip : idle_strips_) strip->release();
  for (engine::Node* icon : idle_icons_) icon->release();
  if (limiter_) limiter_->release();
}

bool CCNotificationLayer::init() {
  if (!Layer::init()) return false;
  // The limiter holds the wait's and the guides' rectangle from the start; it
  // joins the overlay (and takes touches) once the overlay is built.
  limiter_ = CCInputLimitLayer::create();
  if (!limiter_) return false;
  limiter_->retain();
  return true;
}

void CCNotificationLayer::onEnter() {
  Layer::onEnter();
  ModifyStyle(0, WS_TOP);
  scheduleUpdate();
  setKeypadEnabled(true);
}

void CCNotificationLayer::startup_sub_system() {
  if (guide_holder_) return;  // built once
  build_marquee();
  addChild(limiter_, kZLimiter);

  guide_holder_ = engine::Node::create();
  guide_holder_->setPosition(kFingerAway);
  guide_holder_->setVisible(false);
  if (ArmatureDisplay* finger = singleton_t<armature_display_factory>::instance()->createArmature(kFingerArmature)) {
    guide_holder_->addChild(finger, 1, kFingerTag);
  }
  addChild(guide_holder_, kZGuide);

  spinner_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 120));
  CCDictTranslate dict;
  engine::SpriteFrame* frame = ui_sprite_frame(dict.get_system_icon(kSpinnerIcon));
  engine::Sprite* icon = frame ? engine::Sprite::createWithSpriteFrame(frame) : engine::Sprite::create();
  const engine::Size& s = spinner_->getContentSize();
  const engine::Size& i = icon->getContentSize();
  icon->setPosition((s.width - i.width) / 2, (s.height - i.height) / 2);
  icon->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.4f, 180)));
  spinner_->addChild(icon, 0, 1);
  spinner_->setVisible(spinner_shown_);
  addChild(spinner_, kZSpinner);

  build_combat_panel();

  engine::SpriteFrame* strip = ui_sprite_frame("ui07_ht1.png");
  strip_height_ = strip ? int(engine::Sprite::createWithSpriteFrame(strip)->getContentSize().height) : 0;
}

void CCNotificationLayer::update(float dt) {
  bool delay_over = false, time_over = false;
  run_timer(guide_timer_, dt, &delay_over, &time_over);
  if (delay_over) on_guide_delay_over();
  delay_over = time_over = false;
  run_timer(wait_timer_, dt, &delay_over, &time_over);
  if (delay_over) set_spinner(true);
  if (time_over) on_wait_time_over();
  icon_accumulator_ += dt;
  if (icon_accumulator_ >= kIconPace) {
    icon_accumulator_ = 0;
    onTimer(1);
  }
  if (combat_countdown_ > 0) {
    combat_countdown_ -= dt;
    if (combat_countdown_ <= 0 && combat_panel_) combat_panel_->setVisible(false);
  }
}

long CCNotificationLayer::OnWndMsg(unsigned message, long wparam, long lparam) {
  if (message == WM_TIMER_MSG && wparam == 1) onTimer(1);
  Layer::OnWndMsg(message, wparam, lparam);
  return 0;
}

void CCNotificationLayer::keyBackClicked() {
  PluginChannel* channel = PluginChannel::getInstance();
  LOG_INFO("channel id %s", channel->getChannelId().c_str());
  if (channel->isFunctionSupported("exit")) {
    channel->Exit();
  } else {
    CCNotifyAllMessageWnd(WM_KEY_MSG, kKeyBack, 0);
  }
}

void CCNotificationLayer::keyMenuClicked() { CCNotifyAllMessageWnd(WM_KEY_MSG, kKeyMenu, 0); }

void CCNotificationLayer::run_timer(timer_record& t, float dt, bool* delay_over, bool* time_over) {
  if (t.elapsed < t.delay) {
    t.elapsed += dt;
    if (t.elapsed < t.delay) return;
    *delay_over = true;
    if (t.elapsed >= t.time_out) *time_over = t.time_out > 0;
  } else if (t.elapsed < t.time_out) {
    t.elapsed += dt;
    if (t.elapsed >= t.time_out) *time_over = true;
  }
}

void CCNotificationLayer::wait_response(int id, float delay, float time_out) {
  wait_input(kNowhere, kNothing, 0, false);
  wait_timer_ = timer_record();
  wait_timer_.delay = delay;
  wait_timer_.time_out = time_out;
  wait_timer_.message_id = id;
  awaited_id_ = id;
  set_spinner(delay == 0);
}

void CCNotificationLayer::cancel_wait_response(int id) {
  if (id != awaited_id_ && id != 0) return;
  cancel_wait_input(-1);
  wait_timer_ = timer_record();
  set_spinner(false);
  awaited_id_ = 0;
}

void CCNotificationLayer::set_spinner(bool shown) {
  spinner_shown_ = shown;
  if (spinner_) spinner_->setVisible(shown);
}

void CCNotificationLayer::on_wait_time_over() {
  const int awaited = wait_timer_.message_id;
  cancel_wait_response(0);
  CCNotifyAllMessageWnd(WM_WAIT_RESPONSE_TIMEOUT, awaited, 0);
}

void CCNotificationLayer::wait_input(const engine::Point& point, const engine::Size& size, int owner,
                                     bool show_mask) {
  if (show_mask) {
    limiter_->show_guide();
  } else {
    limiter_->hide_guide();
  }
  limiter_->set_enable_size(size);
  limiter_->move_enable_point(point);
  limiter_->enabled(true);
  if (owner != 0) input_owner_ = owner;
}

void CCNotificationLayer::cancel_wait_input(int owner) {
  if (owner != input_owner_ && owner != -1) return;
  limiter_->enabled(false);
  limiter_->hide_guide();
  input_owner_ = 0;
}

bool CCNotificationLayer::is_input_limited() const { return limiter_->is_enabled(); }

bool CCNotificationLayer::lets_touch_through(const engine::Point& point) const {
  return limiter_->lets_through(point);
}

void CCNotificationLayer::show_indicate(const engine::Point& point, int owner, float delay, int mode) {
  guide_timer_ = timer_record();
  guide_timer_.delay = delay;
  guide_timer_.point = point;
  guide_timer_.mode = mode;
  if (mode == 1) {
    const float holder = guide_holder_ ? guide_holder_->getContentSize().width : 0;
    guide_timer_.point.x += holder + kFingerMirrorGap;
  }
  if (owner != 0) guide_owner_ = owner;
  if (delay == 0) on_guide_delay_over();
}

void CCNotificationLayer::on_guide_delay_over() {
  guide_shown_ = true;
  if (!guide_holder_) return;
  guide_holder_->setScaleX(guide_timer_.mode != 0 ? -1 : 1);
  guide_holder_->setPosition(guide_timer_.point);
  guide_holder_->setVisible(true);
}

void CCNotificationLayer::show_indicate(bool show) {
  guide_shown_ = show;
  if (guide_holder_) guide_holder_->setVisible(show);
}

void CCNotificationLayer::move_indicate(const engine::Point& point) {
  guide_timer_.point = point;
  if (guide_holder_) guide_holder_->setPosition(point);
}

void CCNotificationLayer::release_indicate_capture(int owner) {
  if (owner != guide_owner_ && owner != -1) return;
  show_indicate(false);
  guide_owner_ = 0;
}

bool CCNotificationLayer::is_indicate_shown() const { return guide_shown_; }
