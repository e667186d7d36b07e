#pragma once
// The battle stage: one armature display per role and per bullet, placed every
// frame from the simulation, with their plays, hit numbers, names, titles,
// glows, sounds and the screen shakes; it turns the simulation's one-frame
// event into calls on the HUD. While the loading scene runs it pre-builds the
// displays the battle map will need into an idle pool per armature id, from
// which the battle takes them.
#include <map>
#include <vector>

#include "platform/engine/layer.h"

class ArmatureDisplay;
class BattleUILayer2;
class battleman2;
struct CCRole;
struct bullet_t;
namespace engine {
class LayerColor;
}

class BattlePlayerLayer2 : public engine::Layer {
 public:
  // Sounds of one id play at most this often in one frame.
  static constexpr int kSoundsPerFrame = 3;

  static BattlePlayerLayer2* create();
  ~BattlePlayerLayer2() override;
  bool init() override;
  void onEnter() override;
  void cleanup() override;
  const char* typeName() const override { return "BattlePlayerLayer2"; }

  void set_battle_man(battleman2* bm) { bm_ = bm; }
  void setScrollLayer(engine::Node* scroll) { scroll_ = scroll; }
  void setBattleUILayer(BattleUILayer2* hud) { hud_ = hud; }

  // ---- pre-building ------------------------------------------------------------
  // The needed displays of the cached battle map: per role configuration id
  // the most roles two consecutive steps spawn; then the dependents.
  void calc_display();
  void calc_dependent_display();
  void add_ext_precreate_display(int armature_id);
  int calc_precreate_display_amount() const;
  // Builds one display into the pool: 1 while needed displays are left, then
  // whether dependents remain; 0 when nothing is left.
  int precreate_display_one();
  int get_display_type() const { return int(needed_.size()); }
  const std::map<int, int>& needed() const { return needed_; }
  const std::map<int, int>& dependents() const { return dependents_; }

  // ---- displays ----------------------------------------------------------------
  // A factory display, its id recorded among the battle's armatures.
  static ArmatureDisplay* createArmature(int id);
  // An idle pooled display of the id, else a new one; retained for the caller.
  ArmatureDisplay* create_display(int id);
  // Into the idle pool of the id: retained, stopped, stiff bones reset, hidden.
  void restore_display(int id, ArmatureDisplay* display);
  // Every role display back to the pool.
  void refresh();
  // The damage numbers one figure shows at once for the number of roles.
  static int check_load_balance(int roles);
  void change_animation_speed();
  void show_color_mask(bool) {}
  void do_shake(int kind, float a, float b);

  void update(float dt) override;
  void updateMoves(float dt);
  void updateAtk(float dt);

  // ---- read by the tests --------------------------------------------------------
  ArmatureDisplay* display_of(int id) const;
  std::size_t pooled(int armature_id) const;

 private:
  struct shown {
    ArmatureDisplay* display;  // retained
    int armature;
  };
  void count_roles(std::map<int, int>& out, int step) const;
  ArmatureDisplay* show_role(CCRole& role);
  void dress(CCRole& role, ArmatureDisplay* display);
  void apply_move_state(CCRole& role, ArmatureDisplay* display);
  void apply_hit_flags(CCRole& role, ArmatureDisplay* display);
  void place(ArmatureDisplay* display, float x, float y, float z);
  void update_bullets(std::vector<bullet_t*>& list, std::map<int, bool>& seen);
  // Off the stage and into the pool.
  void park(std::map<int, shown>::iterator it);
  void play_sound(int id, bool loop);
  void dispatch_event();

  battleman2* bm_ = nullptr;
  engine::Node* scroll_ = nullptr;
  BattleUILayer2* hud_ = nullptr;
  std::map<int, shown> displays_;
  std::map<int, std::vector<ArmatureDisplay*>> pool_;
  std::map<int, int> needed_;
  std::map<int, int> dependents_;
  engine::LayerColor* colour_mask_ = nullptr;
  engine::LayerColor* black_ = nullptr;
  bool entered_ = false;
  std::map<int, int> sounds_;
};
