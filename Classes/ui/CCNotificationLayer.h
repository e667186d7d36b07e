#pragma once
// The global notification overlay: one process-wide layer that the application
// shell installs as the engine's notification node, so it is drawn above every
// scene and survives every scene change. The director never enters the
// notification node: the shell runs its scene-entry handling itself.
//
// What stands here is what the player document frames its requests with: the
// wait for an answer (every touch swallowed while a request is outstanding, a
// spinner after a delay, a time-out broadcast as message 1349 with wparam the
// awaited id) and the floating text lines it reports with. The floating
// pictures, the combat panel, the marquee and the guide finger are reported by
// a log line of what they show until the overlay draws them. Rendering thread only.
#include "platform/engine/color.h"
#include "platform/engine/geometry.h"
#include "platform/engine/layer.h"

enum : unsigned {
  WM_WAIT_RESPONSE_TIMEOUT = 1349,  // wparam: the message id that was awaited; lparam 0
};

class CCNotificationLayer : public engine::Layer {
 public:
  // The one overlay, created on the first call and kept for the process.
  static CCNotificationLayer* instance();
  static CCNotificationLayer* create();

  // The engine's entry, then the UI-root bit, the per-frame update and the keypad.
  void onEnter() override;
  // Runs the wait timer on the frame's delta.
  void update(float dt) override;
  const char* typeName() const override { return "CCNotificationLayer"; }

  // Starts the wait for the message `id`: every on-screen touch is swallowed,
  // the spinner shows once `delay` seconds have passed, and after `time_out`
  // seconds the wait ends by itself with the 1349 broadcast. A second call
  // replaces the first wait: one wait at a time.
  void wait_response(int id, float delay, float time_out);
  // Ends the wait when `id` is the awaited id, or for 0 whatever is awaited;
  // another id changes nothing. Ending a wait lifts any input limit.
  void cancel_wait_response(int id);
  // 0 when nothing is awaited.
  int awaited_message() const { return awaited_id_; }
  bool is_spinner_shown() const { return spinner_shown_; }

  // Touches pass only inside the rectangle at `point` (its lower-left corner)
  // of `size`; a non-zero owner becomes the limit's owner (0 keeps the previous).
  void wait_input(const engine::Point& point, const engine::Size& size, int owner, bool show_mask);
  // Lifts the limit when `owner` is its owner, or for -1 whatever the owner.
  void cancel_wait_input(int owner);
  bool is_input_limited() const { return input_limited_; }
  // Whether a touch at `point` reaches the screens below.
  bool lets_touch_through(const engine::Point& point) const;

  // A floating text line. Mode 1 stacks it under the previous floating
  // message; any other mode starts at the standard place.
  void show_text_message(const char* text, const engine::Color3B& colour, int mode);
  // The tag of the latest floating message.
  int last_message_tag() const { return tag_counter_; }
  // A floating sprite frame, and the item-gain icon of an item with its amount.
  void show_image_message(const char* frame, const engine::Color3B& colour, int mode);
  void show_item_message(int item, int amount, const engine::Color3B& colour, int mode);
  // The combat-power change panel from the old to the new value.
  void show_comat_message(int old_value, int new_value);
  // A marquee line that runs `count` times.
  void add_scroll_message(const char* text, int count);

  // The guide finger, kept as state: shown at a point in world coordinates
  // for an owner (0 none) after a delay, or hidden.
  void show_indicate(const engine::Point& point, int owner, float delay, int mode);
  void show_indicate(bool show) { indicate_shown_ = show; }
  // Hides the finger when `owner` shows it, or for -1 whoever does.
  void release_indicate_capture(int owner);
  bool is_indicate_shown() const { return indicate_shown_; }
  const engine::Point& indicate_point() const { return indicate_point_; }
  int indicate_owner() const { return indicate_owner_; }
  int input_owner() const { return input_owner_; }

 private:
  struct timer_record {
    float elapsed = 0;
    float delay = 0;
    float time_out = 0;
    engine::Point point;
    int mode = 0;
    int message_id = 0;
  };
  // One frame of a timer: the delay first, then the time-out (tested in the
  // frame in which the delay is reached as well).
  void run_wait_timer(float dt);
  void on_delay_over();
  void on_time_over();

  int tag_counter_ = 0;
  timer_record wait_timer_;
  int awaited_id_ = 0;
  bool spinner_shown_ = false;
  int input_owner_ = 0;
  bool input_limited_ = false;
  bool input_mask_shown_ = false;
  engine::Rect input_open_;
  bool indicate_shown_ = false;
  engine::Point indicate_point_;
  int indicate_owner_ = 0;
};
