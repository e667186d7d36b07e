#pragma once
// The battle scene's root layer: it owns the simulation, shows it on the stage
// layer over the battle map's scrolling background, carries the HUD, turns the
// server's role information into the line-up, runs the frame in the order
// HUD, simulation, stage layer, and leaves through the loading scene.
//
// The loading scene builds the scene early (init, then the pre-built
// displays through the forwarders below) and replaces the running scene with
// it when loading ends; onEnter then starts the battle.
#include "Classes/battle/battleman2.h"
#include "platform/engine/layer.h"
#include "platform/engine/scene.h"

struct CGameNotifyRoleInfo;
class BattlePlayerLayer2;
class BattleUILayer2;
namespace engine {
class ParallaxNode;
class TMXTiledMap;
}  // namespace engine

class BattleLayer2 : public engine::Layer {
 public:
  enum { kTag = 0 };
  static constexpr unsigned kMsgServer = 1284, kMsgPkAuto = 1289, kMsgLeave = 1301;
  static constexpr unsigned kRoleInfoNotify = 0x204b;
  static constexpr int kPlaceholderRole = 14001;

  // A new scene holding one new battle layer (tag 0, z 0), autoreleased.
  static engine::Scene* scene();
  static BattleLayer2* create();
  ~BattleLayer2() override;
  // Always succeeds: the mode from the battle type, the placeholder own role
  // and the stage layer.
  bool init() override;
  void onEnter() override;
  void onExit() override;
  long OnWndMsg(unsigned message, long wparam, long lparam) override;
  void update(float dt) override;
  const char* typeName() const override { return "BattleLayer2"; }

  // What the loading scene asks while it pre-builds the role displays (0
  // without a stage layer).
  int get_display_type() const;
  int calc_precreate_display_amount();
  // Builds one display; 0 once there is none left to build.
  int precreate_display(int);
  void add_ext_precreate_display(int role_cfg);

  // The line-ups of the role-information notice; a null body does nothing.
  void on_role_info_notify(const CGameNotifyRoleInfo* body);
  void on_role_info_normal_notify(const CGameNotifyRoleInfo& body);
  void on_role_info_pk_notify(const CGameNotifyRoleInfo& body, bool hosted);
  // The local demonstration fight's line-up (message 1289).
  void on_pk_auto(const CGameNotifyRoleInfo* body);
  void on_back_to_main(int flag);

  engine::ParallaxNode* getScrollLayer() const { return scroll_; }
  battleman2& battle() { return bm_; }
  BattlePlayerLayer2* stage() const { return stage_; }
  BattleUILayer2* hud() const { return hud_; }
  engine::TMXTiledMap* main_map() const { return main_map_; }
  int town_scene_id() const { return town_scene_id_; }

 private:
  void createPlayerLayer();
  void installPlayerLayer();
  void initUILayer();
  void relationUI();
  void initBg();
  void release_scene_ui_resource() {}

  battleman2 bm_;
  engine::ParallaxNode* scroll_ = nullptr;
  BattlePlayerLayer2* stage_ = nullptr;  // retained while the scene lives
  BattleUILayer2* hud_ = nullptr;
  engine::TMXTiledMap* main_map_ = nullptr;
  int town_scene_id_ = 0;
};
