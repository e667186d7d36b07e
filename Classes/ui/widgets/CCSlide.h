#pragma once
// A slider: a thumb (a child of the bar) that the finger drags along the bar,
// or that jumps to where the bar is pressed. The value runs from 0 to the
// maximum; the frame hears 1028 (4, the slider's handle) whenever the value
// enters another of the `steps` equal parts, and 1028 (3) when the finger lifts.
#include "platform/engine/layer.h"

namespace engine {
class Sprite;
}

class CCSlide : public engine::Layer {
 public:
  static constexpr int kTouchPriority = -62;
  enum Hit { kNone = 0, kThumb = 1, kBar = 2 };

  // Null when the bar or the thumb is missing.
  static CCSlide* create(engine::Sprite* bar, engine::Sprite* thumb, int maximum, int steps);
  CCSlide();
  using Layer::init;
  bool init(engine::Sprite* bar, engine::Sprite* thumb, int maximum, int steps);

  // Ignored outside 0..maximum; places the thumb and sends nothing.
  void set_value(int value);
  int get_value() const { return value_; }
  void set_hit_test_scale(float scale) { hitScale_ = scale; }
  // The finger at a point in the bar's space.
  void track_pos(const engine::Point& point);
  int hit_test(engine::Touch* touch) const;

  bool ccTouchBegan(engine::Touch* touch) override;
  void ccTouchMoved(engine::Touch* touch) override;
  void ccTouchEnded(engine::Touch* touch) override;
  void ccTouchCancelled(engine::Touch* touch) override;
  void onEnter() override;
  const char* typeName() const override { return "CCSlide"; }

  engine::Sprite* getBar() const { return bar_; }
  engine::Sprite* getThumb() const { return thumb_; }

 private:
  void place_thumb();
  // Whether the point (in the node's parent space) is in the node's box grown by the hit scale.
  bool hits(const engine::Node* node, const engine::Point& in_parent) const;
  void release_drag();

  engine::Sprite* bar_ = nullptr;    // a child
  engine::Sprite* thumb_ = nullptr;  // a child of the bar
  int maximum_ = 0;
  int steps_ = 0;
  int value_ = 0;
  bool dragging_ = false;
  float hitScale_ = 1;
};
