#pragma once
// The loading scene's layer, shown between two scenes. The caller builds
// scene(), takes the layer (tag 0), calls set_context(target, source) and
// replaces the running scene with it. Then one step per frame releases what
// the previous scene used and loads what the next one needs while a progress
// bar moves; for a battle it also pre-creates the role displays, tells the game
// server how far it got and waits for the other players; at the end it hands
// over to the town, the prepared battle scene or the login scene. A watchdog
// takes the player to the town when a loading has not handed over in time.
#include <set>
#include <string>

#include "Classes/flow/loading_plan.h"
#include "platform/engine/layer.h"
#include "platform/engine/scene.h"

class ArmatureDisplay;
class BattleLayer2;
class CMessageBody;
struct PHDR;
namespace engine {
class LabelTTF;
class ProgressTimer;
class Sprite;
}

class LoadingLayer : public engine::Layer {
 public:
  enum { kTag = 0 };
  enum : long { kTimerWatchdog = 2, kTimerNoGroup = 3 };
  static constexpr unsigned kTimerPeriodMs = 1000;
  // The watchdog acts on the tick after this many.
  static constexpr int kWatchdogBound = 30;
  static constexpr int kWaitFrameLimit = 500;
  static constexpr int kInitialReserved = 8;
  static constexpr int kLastStep = 18;

  // A new scene holding one new loading layer (tag 0), autoreleased.
  static engine::Scene* scene();
  static LoadingLayer* create();
  ~LoadingLayer() override;
  bool init() override;

  // The scene kinds (loading_kind): 0 login, 1 town, 2 battle, 3 arena fight,
  // 4 world boss or activity, 5 opening battle. Loads the battle map of the
  // target and, for targets 2 to 5, prepares the battle scene.
  void set_context(int target, int source);
  int target() const { return target_; }
  int source() const { return source_; }

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  long OnWndMsg(unsigned message, long wparam, long lparam) override;

  // Read by tests and the scene dump.
  int step() const { return step_; }
  int progress() const { return progress_; }
  int total() const { return total_; }
  int reserved() const { return reserved_; }
  bool ready() const { return ready_; }
  bool roles_known() const { return roles_known_; }
  const std::set<unsigned>& wait_set() const { return wait_set_; }
  int wait_frames() const { return wait_frames_; }
  int watchdog_ticks() const { return ticks_; }
  int map_id() const { return map_id_; }
  const loading_plan& plan() const { return plan_; }
  const std::string& background() const { return background_; }
  engine::Scene* battle_scene() const { return battle_scene_; }

  const char* typeName() const override { return "LoadingLayer"; }
  std::string describe() const override;

 private:
  void build_display();
  void show_tip();
  void show_progress();
  void check_group();
  void onTimer(long id);
  void on_watchdog();
  void on_no_group();
  void onNetResponse(const PHDR& header, const CMessageBody* body);
  void on_player_info(const CMessageBody* body);
  void on_role_info(const CMessageBody* body);
  void on_game_state(const CMessageBody* body);
  // Whether the document's room is known and every other member's data is cached.
  bool group_members_cached() const;
  void run_step();
  void next_step();
  void hand_over();
  void replace_with(engine::Scene* scene);
  void release_battle_scene();
  BattleLayer2* battle_layer() const;
  bool is_battle_target() const { return target_ >= kLoadBattle && target_ <= kLoadOpening; }
  // The battles whose loading exchanges states with the game server.
  bool handshakes() const { return target_ >= kLoadBattle && target_ <= kLoadWorldBoss; }

  int target_ = -1;
  int source_ = -1;
  int map_id_ = 0;
  engine::Scene* battle_scene_ = nullptr;  // retained while prepared
  loading_plan plan_;
  int progress_ = 0;
  int total_ = 0;
  int step_ = 0;
  int sub_ = 0;
  std::size_t index_ = 0;
  int precreate_counter_ = 0;
  int ticks_ = 0;
  int reserved_ = kInitialReserved;
  bool ready_ = false;
  bool roles_known_ = false;
  bool handed_over_ = false;
  std::set<unsigned> wait_set_;
  int wait_frames_ = 0;
  std::string background_;
  engine::Sprite* bar_bg_ = nullptr;
  engine::ProgressTimer* bar_ = nullptr;
  ArmatureDisplay* runner_ = nullptr;
  engine::LabelTTF* percent_ = nullptr;
  engine::LabelTTF* tip_ = nullptr;
};
