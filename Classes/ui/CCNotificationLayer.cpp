/*
 * Keeps the state of one outstanding wait, the touch limit that goes with it and the guide finger.
 * Starting a wait limits touches to an unreachable rectangle and resets the timer; the per-frame
 * update then turns on the spinner and later ends the wait with a broadcast. An answer ends it
 * earlier through the cancel call. The floating, combat and scroll messages are written to the
 * log.
 */
#include "Classes/ui/CCNotificationLayer.h"

#include "engine_ext/window_functions.h"
#include "message_queue/thread_log.h"

namespace {
// Tags of floating messages start again after this one.
constexpr int kLastMessageTag = 0x6FFFFFFF;
// A rectangle no touch on the screen can reach: waiting lets nothing through.
const engine::Point kNowhere(-10000, -10000);
const engine::Size kNothing(1, 1);
}  // namespace

CCNotificationLayer* CCNotificationLayer::instance() {
  // The initialiser runs once, so if creation fails, later calls return the same null.
  static CCNotificationLayer* overlay = [] {
    CCNotificationLayer* layer = create();
    if (layer) layer->retain();  // the overlay's own reference: it lives as long as the process
    return layer;
  }();
  return overlay;
}

CCNotificationLayer* CCNotificationLayer::create() { return engine::create_node<CCNotificationLayer>(); }

void CCNotificationLayer::onEnter() {
  Layer::onEnter();
  ModifyStyle(0, WS_TOP);
  // Without the scheduled update the wait timer would stand still, and an unanswered request would
  // block touches until cancelled.
  scheduleUpdate();
  setKeypadEnabled(true);
}

void CCNotificationLayer::update(float dt) { run_wait_timer(dt); }

void CCNotificationLayer::wait_response(int id, float delay, float time_out) {
  wait_input(kNowhere, kNothing, 0, false);
  // A fresh record sets the elapsed time to zero, so a replacing wait gets its full delay and
  // time-out.
  wait_timer_ = timer_record();
  wait_timer_.delay = delay;
  wait_timer_.time_out = time_out;
  wait_timer_.message_id = id;
  awaited_id_ = id;
  spinner_shown_ = false;
  // With no delay the timer goes straight to its time-out branch and would not turn on the
  // spinner.
  if (delay == 0) spinner_shown_ = true;
}

void CCNotificationLayer::cancel_wait_response(int id) {
  if (id != awaited_id_ && id != 0) return;
  // Passes -1 because the wait set its limit with owner 0, which may have left an earlier owner in
  // place.
  cancel_wait_input(-1);
  wait_timer_ = timer_record();
  spinner_shown_ = false;
  awaited_id_ = 0;
}

void CCNotificationLayer::wait_input(const engine::Point& point, const engine::Size& size, int owner,
                                     bool show_mask) {
  input_mask_shown_ = show_mask;
  input_open_ = engine::Rect(point.x, point.y, size.width, size.height);
  input_limited_ = true;
  if (owner != 0) input_owner_ = owner;
}

void CCNotificationLayer::cancel_wait_input(int owner) {
  if (owner != input_owner_ && owner != -1) return;
  input_limited_ = false;
  input_mask_shown_ = false;
  input_owner_ = 0;
}

bool CCNotificationLayer::lets_touch_through(const engine::Point& point) const {
  return !input_limited_ || input_open_.containsPoint(point);
}

void CCNotificationLayer::show_text_message(const char* text, const engine::Color3B&, int) {
  // Tested before the increment, so after a restart the first tag is 1, not 0.
  if (tag_counter_ > kLastMessageTag) tag_counter_ = 0;
  ++tag_counter_;
  LOG_INFO("float text %s", text ? text : "");
}

void CCNotificationLayer::show_image_message(const char* frame, const engine::Color3B&, int mode) {
  LOG_INFO("float image %s mode %d", frame ? frame : "", mode);
}

void CCNotificationLayer::show_item_message(int item, int amount, const engine::Color3B&, int mode) {
  LOG_INFO("float item %d amount %d mode %d", item, amount, mode);
}

void CCNotificationLayer::show_comat_message(int old_value, int new_value) {
  LOG_INFO("combat panel %d to %d", old_value, new_value);
}

void CCNotificationLayer::add_scroll_message(const char* text, int count) {
  LOG_INFO("scroll message %s times %d", text ? text : "", count);
}

void CCNotificationLayer::run_wait_timer(float dt) {
  timer_record& t = wait_timer_;
  // With delay 0.6 and time-out 15, the spinner comes in the first frame that reaches 0.6 s and
  // the end in the first that reaches 15 s. A single 20 s frame does both. An idle record has
  // zeros throughout, so neither branch runs.
  if (t.elapsed < t.delay) {
    t.elapsed += dt;
    if (t.elapsed < t.delay) return;
    on_delay_over();
    if (t.elapsed >= t.time_out) on_time_over();
  } else if (t.elapsed < t.time_out) {
    t.elapsed += dt;
    if (t.elapsed >= t.time_out) on_time_over();
  }
}

void CCNotificationLayer::on_delay_over() { spinner_shown_ = true; }

void CCNotificationLayer::on_time_over() {
  // Copied first, since the cancel clears the record. The broadcast goes last, so a wait started
  // by a receiver is not wiped out by this cancel.
  const int awaited = wait_timer_.message_id;
  cancel_wait_response(0);
  CCNotifyAllMessageWnd(WM_WAIT_RESPONSE_TIMEOUT, awaited, 0);
}

void CCNotificationLayer::show_indicate(const engine::Point& point, int owner, float, int) {
  indicate_point_ = point;
  indicate_owner_ = owner;
  indicate_shown_ = true;
}

void CCNotificationLayer::release_indicate_capture(int owner) {
  LOG_INFO("release indicate capture %d", owner);
  // An owner that did not show the finger changes nothing; the last point is kept after hiding.
  if (indicate_shown_ && (owner == -1 || indicate_owner_ == owner)) {
    indicate_shown_ = false;
    indicate_owner_ = 0;
  }
}
