#pragma once
// The town scene's walking layer: the own role walks on it where the player
// taps, the portal stands at the right end of the map, a marker shows the walk
// target, the town's non-player characters (NPCs, whose displays stand in the
// town's NPC row) are hit-tested and marked with their tasks, and the other
// players in view are shown one at a time. Arriving under an NPC or in the
// portal tells the HUD; a battle the server starts leaves for the loading scene.
//
// Window messages it takes: 275 its timers, 1284 server answers, 1291 level-up,
// 1293 an NPC's default-say text (returned), 1298 walk to an NPC, 1299 go to the
// portal (stage id, lparam), 1300 enter the battle, 1329 show the players anew,
// 1335 report the position (force flag).
// Messages it sends the HUD: 1304 (send) a walk starts; 1297 (post) a walk
// ended under an NPC (NPC id, default-say text id); 1302 (send) the portal was
// entered or an elite or demon stage asked for (stage id or 0, town map id).
#include <map>
#include <vector>

#include "Classes/protocol/message_body.h"
#include "message_queue/package_header.h"
#include "platform/engine/geometry.h"
#include "platform/engine/layer.h"

namespace engine {
class Action;
class ParallaxNode;
}
class ArmatureDisplay;
class baseDisplay;
class roleSimpleDisplay;
struct CPlayerActiveNotify;
struct player_kernel_simple;

// An NPC of the town as the walking layer keeps it.
struct npc_pos_info {
  int id = 0;
  int map_id = 0;
  int say_id = 0;             // the default-say string id
  engine::Point pos;          // in walking-layer coordinates
  engine::Rect rect;          // the touch rectangle, relative to pos
  baseDisplay* display = nullptr;  // in the town's NPC row, which owns it
};

enum : unsigned {
  WM_TOWN_LEVEL_UP = 1291,
  WM_TOWN_NPC_SAY = 1293,
  WM_TOWN_NPC_REACHED = 1297,
  WM_TOWN_GOTO_NPC = 1298,
  WM_TOWN_GOTO_PORTAL = 1299,
  WM_TOWN_ENTER_BATTLE = 1300,
  WM_TOWN_OPEN_STAGES = 1302,
  WM_TOWN_WALK_STARTED = 1304,
  WM_TOWN_SHOW_PLAYERS = 1329,
  WM_TOWN_SAVE_POSITION = 1335,
};

class GamePlayerLayer : public engine::Layer {
 public:
  // The walkable band's top edge, the portal's side, and the portal zone
  // (1.5 portal sides) a walk to the right end stops at.
  static constexpr float kGroundTop = 300.0f;
  static constexpr float kGroundBottom = 60.0f;
  static constexpr float kPortalSide = 262.0f;
  static constexpr float kPortalStop = 393.0f;
  static constexpr float kNpcRowY = 330.0f;
  static constexpr int kPortalArmature = 54101;
  static constexpr int kLevelUpArmature = 54102;
  static constexpr int kMarkerArmature = 54126;
  static constexpr int kRoleArmatureBase = 10000;
  enum : long { kTimerStart = 0, kTimerPlayers = 1, kTimerReport = 2 };
  static constexpr unsigned kStartDelayMs = 500, kPlayerStepMs = 150, kReportDelayMs = 3200;

  static GamePlayerLayer* create();
  bool init() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  long OnWndMsg(unsigned message, long wparam, long lparam) override;
  const char* typeName() const override { return "GamePlayerLayer"; }

  // ---- from the town scene ----------------------------------------------------
  void setScrollLayer(engine::ParallaxNode* scroll) { scroll_ = scroll; }
  void setMapWidth(float width);
  float getMapWidth() const { return walk_area_.size.width; }
  void set_uilayer_handle(int handle) { hud_ = handle; }
  void add_npc(const npc_pos_info& npc) { npcs_.push_back(npc); }
  // The touch location in the layer's window; touchbegin always claims it.
  bool touchbegin(const engine::Point& p);
  void touchmove(const engine::Point& p);
  void touchend(const engine::Point& p);
  void touchcancel() { active_npc(0); }

  // ---- walking ------------------------------------------------------------------
  void active_npc(int id);
  void moveto(engine::Point target);
  void movend();
  void onGotoNPC(int id);
  void onGotoPortal(int stage, long lparam);
  void save_me_pos(bool force);
  void onEnterBattle();
  // The task marks of the NPCs (0 none, 1 offered, 2 in progress, 3 to hand in).
  void checkMission();
  void onNPCStateChange(int id, int mark);

  // ---- other players and the own looks -----------------------------------------------
  void showOtherPlayer();
  void showOtherPlayerStep();
  void remove_all_show_player();
  void updatePlayer(const CPlayerActiveNotify& notice);
  void onComatChange();
  void play_role_level_up_animation();

  // ---- what the layer shows --------------------------------------------------------
  roleSimpleDisplay* own_role() const { return own_; }
  ArmatureDisplay* portal() const { return portal_; }
  ArmatureDisplay* walk_marker() const { return marker_; }
  ArmatureDisplay* level_up_effect() const { return level_up_; }
  float camera_offset() const { return camera_; }
  bool is_walking() const { return walking_ != 0; }
  int active_npc_id() const { return active_npc_; }
  const std::vector<npc_pos_info>& npcs() const { return npcs_; }
  const std::map<unsigned, roleSimpleDisplay*>& shown_players() const { return shown_; }
  const std::vector<unsigned>& pending_players() const { return pending_; }

 private:
  void initPortal();
  void initPlayer();
  void initHud();
  void onTimer(long id);
  void onNetResponse(const PHDR& header, CMessageBody* body);
  // Own z order and the camera that follows the own role.
  void follow_own_role();
  // The map point of a touch location.
  engine::Point map_point(const engine::Point& p) const { return {p.x + camera_, p.y}; }
  // The first NPC whose hit box holds the map point, 0 for none.
  int hit_npc(const engine::Point& at) const;
  npc_pos_info* find_npc(int id);
  void stop_walk();
  void portal_arrival();
  // The own display's looks, wing, titles and name colour from the document.
  void set_looks(roleSimpleDisplay* role, int armature, int weapon, int glow, int wing);
  void refresh_own_titles();
  void refresh_own_name_colour();
  // A shown other player's display, or null.
  roleSimpleDisplay* shown(unsigned uid) const;
  void set_player_titles(roleSimpleDisplay* role, unsigned uid);
  void walk_other(roleSimpleDisplay* role, const player_kernel_simple& record);
  void queue_player(unsigned uid);

  roleSimpleDisplay* own_ = nullptr;
  ArmatureDisplay* portal_ = nullptr;
  ArmatureDisplay* level_up_ = nullptr;
  ArmatureDisplay* marker_ = nullptr;
  engine::ParallaxNode* scroll_ = nullptr;
  float camera_ = 0;
  engine::Rect walk_area_;
  engine::Size portal_size_;
  int walking_ = 0;
  engine::Action* walk_action_ = nullptr;
  std::vector<npc_pos_info> npcs_;
  int hud_ = 0;
  std::map<unsigned, roleSimpleDisplay*> shown_;
  std::vector<unsigned> pending_;
  int active_npc_ = 0;
  bool players_timer_ = false;
};
