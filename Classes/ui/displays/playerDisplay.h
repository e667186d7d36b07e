#pragma once
// A battle figure: default plays, attack combos, hit stun with its effect,
// protection, damage numbers, titles and a name.
#include <deque>

#include "Classes/ui/displays/baseDisplay.h"
#include "Classes/ui/displays/title_sys.h"
#include "platform/engine/color.h"

namespace engine {
class LabelBMFont;
class LabelTTF;
}
namespace SPArmature {
class Bone;
}
class battle_hurt_font_t;

class playerDisplay : public baseDisplay {
 public:
  static constexpr int kStiffEffectArmature = 54900;
  static constexpr int kProtectionArmature = 14854;
  static constexpr const char* kStiffBone = "stiff";
  static constexpr int kNumberZ = 3000;
  static constexpr int kCriticalNumberZ = 3010;
  // Seconds a damage number stays, counted down in ticks of 0.3 s.
  static constexpr float kNumberLifetime = 2;
  static constexpr float kLifetimeTick = 0.3f;

  // The most damage numbers one figure shows at once.
  static int m_smax_hurt_animation;

  static playerDisplay* create();
  static playerDisplay* create(const char* name, int shadow);
  ~playerDisplay() override;

  // Sets the default play; plays it when no explicit play runs, or when forced.
  void set_default_play(int code, bool force);
  void play_default();
  void play_next();
  void play_continue_atk(int n);
  void reset_continue_atk();
  void play_stiff(bool flag);
  void reset_stiff_bone();
  void set_protected(bool on);
  void set_title(int bits) { titles_.set_title(this, bits); }
  void set_title_2(const int* ids, int count) { titles_.set_title_2(this, ids, count); }
  const figure_titles& titles() const { return titles_; }

  void play_hurt(int value);
  void play_baoji(int value);
  // Recycles the n oldest numbers now.
  void restore_hurt_font(int n);
  void clean_hurt_font();
  void set_hurt_point(float x, float y) { hurt_point_ = engine::Point(x, y); }
  void set_number_point(float x, float y) { number_point_ = engine::Point(x, y); }
  static void set_max_hurt_animation(int n) { m_smax_hurt_animation = n < 1 ? 1 : n; }
  void set_hurt_color(const engine::Color3B& colour) { hurt_colour_ = colour; }
  void set_name_color(const engine::Color3B& colour) { name_colour_ = colour; }
  // Additive colour given to the armature when the figure first enters the scene.
  void set_plus_color_base(float r, float g, float b, float a);

  int get_default_play() const { return default_play_; }
  int get_current_play() const { return current_play_; }
  int get_combo_counter() const { return combo_counter_; }
  int get_stiff_count() const { return stiff_count_; }
  ArmatureDisplay* get_stiff_effect() const { return stiff_effect_; }
  ArmatureDisplay* get_protection() const { return protection_; }
  const std::deque<battle_hurt_font_t*>& numbers() const { return numbers_; }

  void set_name(const char* name) override;
  void add_shadow(int n) override { add_figure_shadow(n); }
  void play(const char* name) override;
  void onMovementEvent(SPArmature::Armature* armature, const char* event, const char* movement) override;
  void update(float dt) override;
  void onEnter() override;
  void onExit() override;
  const char* typeName() const override { return "playerDisplay"; }

 private:
  void stiff_step(bool flag);
  void show_stiff_effect();
  // Shows the value on the node at its place over the figure, in the figure's
  // parent and list, and returns its label; without a parent the node goes
  // back to the cache and the result is null.
  engine::LabelBMFont* show_number(battle_hurt_font_t* node, float dx, float rise, int z, int value);
  void recycle(battle_hurt_font_t* node);
  // Recycles the oldest numbers so that one more stays within the most shown.
  void make_room();
  void drop_effect(ArmatureDisplay*& effect);

  figure_titles titles_;
  ArmatureDisplay* stiff_effect_ = nullptr;  // retained child
  SPArmature::Bone* stiff_bone_ = nullptr;
  int queued_combo_ = 0;
  int combo_counter_ = 0;
  int default_play_ = 0;
  int current_play_ = 0;
  int stiff_count_ = 0;
  engine::Color3B hurt_colour_ = engine::kWhite;
  engine::Color3B name_colour_ = engine::kWhite;
  engine::Point hurt_point_{0, 100};
  engine::Point number_point_{0, 60};
  float tick_ = 0;
  engine::LabelTTF* name_label_ = nullptr;  // child
  ArmatureDisplay* protection_ = nullptr;   // retained child
  float plus_base_[4] = {1, 1, 1, 1};
  std::deque<battle_hurt_font_t*> numbers_;  // oldest first, each holding a reference
  bool entered_ = false;
};
