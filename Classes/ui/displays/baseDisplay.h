#pragma once
// The figure base: a display with a shadow, a name and a state.
#include "Classes/ui/displays/ArmatureDisplay.h"
#include "platform/engine/geometry.h"

class baseDisplay : public ArmatureDisplay {
 public:
  static constexpr const char* kShadowFrame = "i10000102.png";
  static constexpr int kShadowArmatures = 14850;

  virtual void set_state(int state) { state_ = state; }
  int get_state() const { return state_; }
  // Keeps at most 63 bytes of the name.
  virtual void set_name(const char* name);
  const char* get_name() const { return name_text_; }
  // The old shadow goes; 0 the shadow sprite, a negative n none.
  virtual void add_shadow(int n);
  void set_name_point(const engine::Point& p) { name_point_ = p; }
  const engine::Point& get_name_point() const { return name_point_; }
  void set_font_size(float size) { font_size_ = size; }
  engine::Node* get_shadow() const { return shadow_; }
  const char* typeName() const override { return "baseDisplay"; }

 protected:
  // T::create(), then the armature of the name and the shadow.
  template <class T>
  static T* create_figure(const char* name, int shadow) {
    T* figure = T::create();
    if (!figure) return nullptr;
    figure->createArmature(name);
    figure->add_shadow(shadow);
    return figure;
  }
  void remove_shadow();
  // The shadow node, placed under the figure.
  void set_shadow(engine::Node* shadow);
  // Role and battle figures: n >= 1 the shadow armature 14850 + n, else as add_shadow.
  void add_figure_shadow(int n);

  engine::Node* shadow_ = nullptr;  // child
  char name_text_[64] = {};
  engine::Point name_point_{0, 220};
  int state_ = 0;
  float font_size_ = 26;
  int spare_ = -1;
};
