#pragma once
// The global notification overlay: one process-wide layer that the application
// shell installs as the engine's notification node, so it is drawn above every
// scene and survives every scene change. The director never enters the
// notification node: the shell runs its scene-entry handling itself.
//
// It carries what must appear over any screen: floating text lines, the
// marquee of server notices, the wait for an answer (every touch swallowed
// while a request is outstanding, a spinner after a delay, a time-out broadcast
// as message 1349 with wparam the awaited id), the input limit and the guide
// finger, and the device's back and menu keys. Its visible parts exist after
// startup_sub_system(); the wait and the input limit keep their state before.
// Rendering thread only.
#include <list>
#include <string>
#include <vector>

#include "Classes/ui/overlay/notice_slots.h"
#include "platform/engine/color.h"
#include "platform/engine/geometry.h"
#include "platform/engine/layer.h"

class CCHtmlTTF;
class CCInputLimitLayer;
class CCScrollView2;
namespace engine {
class LabelBMFont;
class LayerColor;
class Sprite;
}  // namespace engine

enum : unsigned {
  WM_WAIT_RESPONSE_TIMEOUT = 1349,  // wparam: the message id that was awaited; lparam 0
};

class CCNotificationLayer : public engine::Layer {
 public:
  // wparam of the key message 274.
  enum : long { kKeyBack = 1, kKeyMenu = 2 };
  // Tags of floating messages start again after this one.
  static constexpr int kLastMessageTag = 0x6FFFFFFF;

  // The one overlay, created on the first call and kept for the process.
  static CCNotificationLayer* instance();
  static CCNotificationLayer* create();
  ~CCNotificationLayer() override;
  bool init() override;

  // The engine's entry, then the UI-root bit, the per-frame update and the keypad.
  void onEnter() override;
  // Builds the marquee, the limiter, the guide finger's holder and the spinner.
  void startup_sub_system();
  // The timers, the marquee's end and the frame's pacing.
  void update(float dt) override;
  long OnWndMsg(unsigned message, long wparam, long lparam) override;
  void keyBackClicked() override;
  void keyMenuClicked() override;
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
  // of `size`, edges included; a non-zero owner becomes the limit's owner (0
  // keeps the previous); show_mask dims the screen around it.
  void wait_input(const engine::Point& point, const engine::Size& size, int owner, bool show_mask);
  // Lifts the limit when `owner` is its owner, or for -1 whatever the owner.
  void cancel_wait_input(int owner);
  bool is_input_limited() const;
  // Whether a touch at `point` reaches the screens below.
  bool lets_touch_through(const engine::Point& point) const;
  int input_owner() const { return input_owner_; }
  CCInputLimitLayer* input_limiter() const { return limiter_; }

  // The guide finger: shown at a point in world coordinates for an owner (0
  // keeps the previous) after a delay; mode 1 points from the left (mirrored
  // and 20 points further right).
  void show_indicate(const engine::Point& point, int owner, float delay, int mode);
  void show_indicate(bool show);
  void move_indicate(const engine::Point& point);
  // Hides the finger when `owner` owns it, or for -1 whatever the owner.
  void release_indicate_capture(int owner);
  bool is_indicate_shown() const;
  const engine::Point& indicate_point() const { return guide_timer_.point; }
  int indicate_owner() const { return guide_owner_; }
  engine::Node* guide_holder() const { return guide_holder_; }

  // A floating text line. Mode 1 stacks it under the previous floating
  // message; any other mode starts at the standard place.
  void show_text_message(const char* text, const engine::Color3B& colour, int mode);
  // Lines shown between the two rise together, one under the other.
  void begin_show_item();
  void end_show_item();
  // The tag of the latest floating message.
  int last_message_tag() const { return tag_counter_; }
  // The end of a floating text's rise: the strip goes back to the idle list.
  void float_message_mov_end(engine::Node* strip);
  std::size_t idle_strip_count() const { return idle_strips_.size(); }

  // A floating sprite of the frame (not reused).
  void show_image_message(const char* frame_name, const engine::Color3B& colour, int mode);
  // Queues an item-gain icon; icons rise one every 0.5 s in the order queued.
  // An amount below 1 is ignored.
  void add_image_message2(int item_id, int amount, const engine::Color3B& colour, int mode);
  // Shows one icon now; an item without an icon frame shows nothing.
  void show_image_message2(int item_id, int amount, const engine::Color3B& colour, int mode);
  // Timer 1: the next queued icon.
  void onTimer(int id);
  std::size_t queued_icons() const { return icon_queue_.size(); }
  std::size_t idle_icon_count() const { return idle_icons_.size(); }

  // A server notice for the marquee at a priority (0 to 15; any other counts as 0).
  void add_scroll_message(const char* text, int priority);
  void show_scroll_message();
  void hide_scroll_message();
  const notice_slots& scroll_notices() const { return notices_; }
  bool is_scroll_busy() const { return marquee_busy_; }
  engine::Node* marquee_root() const { return marquee_root_; }
  CCHtmlTTF* marquee_text() const { return marquee_text_; }

  // The combat-power popup: the old value counting up to the new one over
  // 0.8 s beside the difference, hidden 1.5 s after.
  void show_comat_message(int old_value, int new_value);
  engine::Node* combat_panel() const { return combat_panel_; }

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
  // frame in which the delay is reached as well). True on each.
  static void run_timer(timer_record& t, float dt, bool* delay_over, bool* time_over);
  void on_guide_delay_over();
  void on_wait_time_over();
  void set_spinner(bool shown);
  // The next floating message's start: the standard place, or under the
  // previous message in mode 1 (offset: how far below it).
  engine::Point float_start(int mode, float offset) const;
  engine::Node* take_strip(const char* text);
  engine::Node* take_icon();
  // A floating sprite or icon is done: the tag rule, and off the overlay.
  void image_message_mov_end(engine::Node* node);
  void image_message_move_end2(engine::Node* icon);
  void build_marquee();
  void build_combat_panel();
  void next_scroll_message();
  void scroll_message_mov_end();

  struct show_delay {
    int item_id;
    int amount;
    engine::Color3B colour;
    int mode;
  };
  std::list<engine::Node*> idle_strips_;  // each retained
  std::list<engine::Node*> idle_icons_;   // each retained
  int tag_counter_ = 0;
  CCHtmlTTF* marquee_text_ = nullptr;
  CCScrollView2* marquee_view_ = nullptr;
  engine::Node* marquee_root_ = nullptr;
  engine::Node* marquee_container_ = nullptr;
  timer_record guide_timer_;
  timer_record wait_timer_;
  CCInputLimitLayer* limiter_ = nullptr;  // retained; a child once built
  engine::Node* guide_holder_ = nullptr;
  int guide_owner_ = 0;
  int input_owner_ = 0;
  engine::LayerColor* spinner_ = nullptr;
  int awaited_id_ = 0;
  bool spinner_shown_ = false;
  bool marquee_enabled_ = false;
  bool marquee_busy_ = false;
  notice_slots notices_;
  bool batch_ = false;
  int batch_start_tag_ = 0;
  int strip_height_ = 0;
  bool guide_shown_ = false;
  engine::Node* combat_panel_ = nullptr;
  engine::LabelBMFont* combat_number_ = nullptr;
  engine::LabelBMFont* combat_difference_ = nullptr;
  float combat_countdown_ = 0;
  engine::Point combat_number_position_;
  float icon_accumulator_ = 0;
  std::vector<show_delay> icon_queue_;
};
