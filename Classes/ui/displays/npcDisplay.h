#pragma once
// A non-player character: a bitmap-font name and a task marker above the head.
#include "Classes/ui/displays/baseDisplay.h"

namespace engine {
class LabelBMFont;
}

class npcDisplay : public baseDisplay {
 public:
  static constexpr int kMarkerArmature = 54111;
  static npcDisplay* create();
  static npcDisplay* create(const char* name, int shadow);
  ~npcDisplay() override;
  // The first call adds the task marker; a non-zero state shows it playing the
  // movement of the state's system icon, 0 hides it.
  void set_state(int state) override;
  void set_name(const char* name) override;
  void add_shadow(int n) override { baseDisplay::add_shadow(n); }
  void set_icon_point(const engine::Point& p) { icon_point_ = p; }
  ArmatureDisplay* get_marker() const { return marker_; }
  const char* typeName() const override { return "npcDisplay"; }

 private:
  ArmatureDisplay* marker_ = nullptr;  // retained child
  engine::Point icon_point_{0, 220};
  engine::LabelBMFont* name_label_ = nullptr;  // child
};
