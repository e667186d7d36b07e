#pragma once
// The overlay's touch mask: while enabled, touches pass only inside one open
// rectangle (edges included) and every other touch is taken and swallowed
// before any screen sees it; optionally a dark guide mask with a hole on the
// rectangle. Priority -120, below screens (-60), boxes (-110) and tips (-116).
#include "platform/engine/layer.h"

class CCHoleMaskLayer;
namespace engine {
class Sprite;
}

class CCInputLimitLayer : public engine::Layer {
 public:
  static constexpr int kTouchPriority = -120;
  static constexpr float kMaskAlphaThreshold = 0.05f;

  static CCInputLimitLayer* create();
  ~CCInputLimitLayer() override;

  void enabled(bool on) { enabled_ = on; }
  bool is_enabled() const { return enabled_; }
  void set_enable_size(const engine::Size& size);
  // The open rectangle's lower-left corner; the mask's hole goes to its centre.
  void move_enable_point(const engine::Point& origin);
  void show_guide();
  void hide_guide();
  bool is_guide_shown() const;
  // Whether a touch at the point (the limiter's space) reaches the screens.
  bool lets_through(const engine::Point& point) const;

  // The guide mask, its hole sprite and the touch registration.
  void onEnter() override;
  bool ccTouchBegan(engine::Touch* touch) override;
  const char* typeName() const override { return "CCInputLimitLayer"; }

 private:
  CCHoleMaskLayer* mask_ = nullptr;   // a child, hidden unless the guide shows
  engine::Sprite* sprite_ = nullptr;  // the hole
  engine::Size size_;
  engine::Point origin_;
  bool enabled_ = false;
};
