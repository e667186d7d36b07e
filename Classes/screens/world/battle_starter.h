#pragma once
// The road from a screen to a battle, shared by every screen that starts one
// (the stage map, the group rooms, the arena, the world boss, the tower): the
// group request (a new group of a kind for a map, or entering a group), the
// wait for the server's game-state notice that takes the town to the loading
// scene, and, on the group answer that matches the start, the start of the
// game with the command the HUD runs once when the town is shown again. A
// screen that needs another step (the arena) gives a hook in its place.
//
// The screen owns one starter and hands it the group answers of its 1284:
//   t.on_answer<CGameNewGroupResponse>(0x204d, &Hub::on_new_group);
//   bool Hub::on_new_group(const PHDR&, const CGameNewGroupResponse& a) { return starter_.answered(a); }
#include <functional>

struct CGameEnterGroupResponse;
struct CGameNewGroupResponse;
struct map_item;

class battle_starter {
 public:
  // Group kinds of new_group.
  enum group_kind { kStage = 0, kArena = 1, kRoom = 2, kEndless = 4 };
  static constexpr int kArenaMap = 66666;
  static constexpr unsigned kGameStateNotice = 0x204A;
  static constexpr float kBusySeconds = 0.6f, kGiveUpSeconds = 15.f;
  static constexpr int kStateStart = 4;
  // Refusals of a stage start.
  static constexpr int kTextBagFull = 32780, kTextLevel = 32801, kTextStamina = 32841;

  // The step run in place of set_game_state(4) and the recovery command.
  using start_hook = std::function<void()>;

  // new_group(kind, map) (0x204c); unless `wait` is false, input waits for the
  // game-state notice (spinner after 0.6 s, given up after 15 s). The start
  // of that map is pending.
  void new_group(int kind, int map, bool wait = true);
  // enter_group(group) (0x2050), then the wait for the game-state notice. The
  // start into that group is pending.
  void enter_group(int group);
  // A stage of the stage map (kind 0), through its gates in order: every bag
  // cell in use (32780), the player's level below the stage's (32801; with
  // the developer switch the request goes on, without the wait), stamina
  // below the stage's cost (32841). False, nothing sent, when a gate refused.
  bool start_stage(const map_item& stage);

  // The HUD command run once when the town is shown again, set as the game
  // starts (0: none is set).
  void set_recovery(int command) { recovery_ = command; }
  void set_hook(start_hook hook) { hook_ = std::move(hook); }

  // The group answers: with result 0 and the pending start's map (a new
  // group) or group (entering one), the game starts: set_game_state(4) and
  // the recovery command, or the hook. True when it started; any other answer
  // changes nothing here (the player document shows its refusal). One start
  // per request: a repeated answer starts nothing again.
  bool answered(const CGameNewGroupResponse& answer);
  bool answered(const CGameEnterGroupResponse& answer);

  // Whether a start was asked for (it stays set once asked), and its map or
  // group (0 when none).
  bool pending() const { return how_ != how::none; }
  int pending_map() const { return how_ == how::new_group ? target_ : 0; }
  int pending_group() const { return how_ == how::enter_group ? target_ : 0; }

 private:
  enum class how { none, new_group, enter_group };
  void ask(how kind, int target);
  bool start_game();

  how how_ = how::none;
  int target_ = 0;
  bool armed_ = false;  // the answer of the last request has not started a game yet
  int recovery_ = 0;
  start_hook hook_;
};
