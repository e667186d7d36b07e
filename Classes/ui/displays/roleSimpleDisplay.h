#pragma once
// A role in the town: default plays, a wing on the bone "chibang0", titles and
// a name on a background.
#include "Classes/ui/displays/baseDisplay.h"
#include "Classes/ui/displays/title_sys.h"
#include "platform/engine/color.h"

namespace engine {
class LabelTTF;
class Sprite;
}
namespace SPArmature {
class Bone;
}

class roleSimpleDisplay : public baseDisplay {
 public:
  static constexpr int kWingArmatures = 67000;
  static constexpr const char* kWingBone = "chibang0";
  static constexpr const char* kNameBackground = "name_bg_fang.png";

  static roleSimpleDisplay* create();
  static roleSimpleDisplay* create(const char* name, int shadow);
  ~roleSimpleDisplay() override;

  // Sets the default play and plays it (the second argument is not used).
  void set_default_play(int code, int = 0);
  void play_default();
  int get_default_play() const { return default_play_; }
  int get_current_play() const { return current_play_; }
  void set_title(int bits) { titles_.set_title(this, bits); }
  void set_title_2(const int* ids, int count) { titles_.set_title_2(this, ids, count); }
  const figure_titles& titles() const { return titles_; }
  // Acts only when the id changes: id > 0 shows wing armature 67000 + id, else removes the wing.
  void show_wing(int id);
  ArmatureDisplay* get_wing() const { return wing_; }
  void set_name_color(const engine::Color3B& colour) { name_colour_ = colour; }
  void set_icon_point(const engine::Point& p) { titles_.icon_point = p; }
  void set_icon_offset(const engine::Point& p) { titles_.icon_offset = p; }

  void set_name(const char* name) override;
  void add_shadow(int n) override { add_figure_shadow(n); }
  void play(const char* name) override;
  void set_dir(int dir) override;
  void onMovementEvent(SPArmature::Armature* armature, const char* event, const char* movement) override;
  void update(float dt) override;
  void onEnter() override;
  void onExit() override;
  const char* typeName() const override { return "roleSimpleDisplay"; }

 private:
  // The movement on the figure and its wing, the play codes untouched.
  void play_movement(const char* name);
  void place_wing();
  void remove_wing();

  int default_play_ = 0;
  int current_play_ = 0;
  figure_titles titles_;
  engine::Color3B name_colour_ = engine::kWhite;
  engine::LabelTTF* name_label_ = nullptr;  // child of the background
  ArmatureDisplay* wing_ = nullptr;         // retained child
  SPArmature::Bone* wing_bone_ = nullptr;
  engine::Sprite* name_bg_ = nullptr;  // child
  int wing_id_ = 0;
};
