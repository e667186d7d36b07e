#pragma once
// Role creation: a new account picks one of up to eight hero roles, shown side
// by side, may name it, and starts; the role is registered with the game
// server and, once the player's data is in, the town is entered through the
// loading scene.
#include <string>

#include "platform/engine/layer.h"
#include "platform/engine/scene.h"

class ArmatureDisplay;
class CCstart_layerUILayer;
struct PHDR;
namespace engine {
class LayerColor;
}

class chooserolelayer : public engine::Layer {
 public:
  static constexpr int kSlots = 8;
  static constexpr int kFirstArmature = 24000;
  // A role's kind is its armature id less this.
  static constexpr int kKindOffset = 10000;
  static constexpr int kMarkerArmature = 54165;
  static constexpr long kTimerAttack = 1;
  static constexpr long kCmdStart = 1;
  static constexpr long kButtonStart = 17646;
  // The longest name, in bytes.
  static constexpr std::size_t kNameLimit = 8;
  static constexpr unsigned kTextNameTooLong = 21865;
  // Layout: the design width the roles share, a slot, the heights.
  static constexpr int kDesignWidth = 960, kDesignHeight = 640;
  static constexpr int kSlotWidth = 160, kSlotHeight = 240, kRoleY = 180, kMarkerBaseY = 200, kMarkerY = 350;

  struct role_slot {
    int armature = 0;  // 0: the table has no armature for the slot
    int kind = 0;
    ArmatureDisplay* display = nullptr;  // child
  };

  // A new scene holding one new role-creation layer, autoreleased.
  static engine::Scene* scene();
  static chooserolelayer* create();
  bool init() override;
  void onEnter() override;
  void onExit() override;
  long OnWndMsg(unsigned message, long wparam, long lparam) override;
  bool ccTouchBegan(engine::Touch* touch) override;
  void ccTouchMoved(engine::Touch* touch) override;
  void ccTouchEnded(engine::Touch* touch) override;
  void ccTouchCancelled(engine::Touch* touch) override;
  const char* typeName() const override { return "chooserolelayer"; }

  const role_slot& slot(int i) const { return slots_[i]; }
  int role_count() const { return roles_; }
  int gap() const { return gap_; }
  int selected_kind() const { return selected_; }
  CCstart_layerUILayer* name_panel() const { return panel_; }
  engine::LayerColor* highlight() const { return highlight_; }
  ArmatureDisplay* marker() const { return marker_; }

 private:
  void init_role();
  // The role under the point, when it is not the selected one, becomes the selection.
  bool select(const engine::Point& point);
  void onTimer(long id);
  void startgame();
  void onNetResponse(const PHDR& header, const void* body);

  role_slot slots_[kSlots];
  int roles_ = 0;
  int selected_ = 0;
  int x_offset_ = 0;
  int gap_ = 0;
  CCstart_layerUILayer* panel_ = nullptr;  // child
  engine::LayerColor* highlight_ = nullptr;  // child
  ArmatureDisplay* marker_ = nullptr;  // child
  bool leaving_ = false;
};
