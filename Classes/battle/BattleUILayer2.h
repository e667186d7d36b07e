#pragma once
// The battle HUD: the layer tree over the stage, the 0.1 s tick, the battle
// clock, the result wait, the boxes of a lost connection, the way back to the
// town, and the controls (joystick, attack and skill buttons, combo counter,
// countdown, auto-fight toggle) that turn touches into the simulation's keys.
//
// The scene calls update(dt) first in every frame, before the simulation and
// the stage layer; the stage layer calls the operations the simulation's
// one-frame events ask for in the same frame. The information panels, the
// result screens, the revive offer, the story dialogue, the guide and the
// in-battle exchanges are built by battle_hud_parts (see there); until they
// are, their operations here record that they were asked for.
#include <map>
#include <string>
#include <vector>

#include "platform/engine/accelerometer.h"
#include "platform/engine/geometry.h"
#include "platform/engine/layer.h"

class battleman2;
class BattlePlayerLayer2;
class CMessageBody;
struct PHDR;
struct CGIGameOverRequest;
struct CGIGameOverNotify;
struct CRewardNotify;
class CCjiesuan2UILayer;
class CCpk_auto_jiesuanUILayer;
class CCactivity_resultUILayer;
class CCfuben_startipUILayer;
class ArmatureDisplay;
struct CCRole;
namespace engine {
class MenuItem;
class MenuItemToggle;
class ProgressTimer;
class Sprite;
class LabelBMFont;
class LayerColor;
class Touch;
}  // namespace engine

class BattleUILayer2 : public engine::Layer, public engine::AccelerometerDelegate {
 public:
  enum : int { kPhaseStart = 0, kPhaseFight = 1, kPhaseStars = 2, kPhaseResult = 3, kPhaseLeaving = 4 };
  enum : int { kTagSkipMenu = 7, kTagAutoFightToggle = 10 };
  enum : int { kZUi = 0, kZControls = 1, kZTop = 2, kZTalk = 6, kZSkipMenu = 7, kZAutoFight = 8 };
  // Window messages the HUD handles besides the toolkit's.
  static constexpr unsigned kMsgCommand = 273, kMsgTimer = 275, kMsgBoxAnswer = 1281, kMsgServerClose = 1282,
                            kMsgServer = 1284, kMsgNotice = 1285, kMsgAnswer = 1286, kMsgDialogueEnd = 1287,
                            kMsgLeave = 1301, kMsgRecovered = 1331, kMsgChannel = 1429;
  // Commands of the HUD's child screens.
  enum : long { kCmdRevive = 1, kCmdGiveUp = 2, kCmdQuit = 30063, kCmdGuideClosed = 30075 };
  // Answer bases of the HUD's boxes.
  enum : int { kBoxQuit = 0, kBoxToLogin = 2, kBoxReconnect = 4 };
  // Timers.
  enum : long {
    kTimerResultWait = 1,
    kTimerLeave = 2,
    kTimerCountSound = 3,
    kTimerDropSound = 4,
    kTimerRewardSound = 5,
    kTimerBackHint = 6,
    kTimerReviveA = 7,
    kTimerReviveB = 8,
    kTimerActivityReward = 9,
    kTimerReviveOffer = 10,
    kTimerReviveRequest = 11,
    kTimerActivityPoll = 12,
    kTimerShowReward = 13,
    kTimerShowStars = 14,
    kTimerCountdownSound = 22,
    kTimerReconnect = 30,
  };
  // The result wait ticks every 200 ms: the time-out box on tick 899, the
  // result shown from tick 3 to tick 888.
  static constexpr int kResultTimeoutTick = 899, kResultFirstTick = 3, kResultLastTick = 888;
  static constexpr float kTick = 0.1f;
  static constexpr float kReconnectDelay = 15.0f;
  static constexpr float kNoReconnect = 10000.0f;
  static constexpr float kLeaveAfterResult = 10.0f, kTouchAfterResult = 3.0f;

  static BattleUILayer2* create();
  BattleUILayer2();
  ~BattleUILayer2() override;
  // Entrance and top bits, and the broadcasts from now on.
  bool init() override;
  void onEnter() override;
  void onExit() override;
  long OnWndMsg(unsigned message, long wparam, long lparam) override;
  // Nothing but the input when no simulation is linked.
  void update(float dt) override;
  const char* typeName() const override { return "BattleUILayer2"; }

  void set_battle_man(battleman2* bm) { bm_ = bm; }
  void setBattlePlayerLayer(BattlePlayerLayer2* layer) { stage_ = layer; }
  battleman2* battle_man() const { return bm_; }
  BattlePlayerLayer2* battle_player_layer() const { return stage_; }

  // Armature displays of the HUD; each id that yields one is recorded in the
  // player document's set of battle armatures.
  static ArmatureDisplay* createArmature(int id);

  // ---- asked by the stage layer for the simulation's events ----------------
  void reset();
  void count_down(bool start);
  void play_go_sound();
  void show_go(bool show);
  void stopCalcTime() { clock_running = 0; }
  void showCombo(int count);
  void hideCombo();
  void onSkill(int role_id, int slot);
  // The parts built later: each records that it was asked for.
  void show_jipo();
  void sync_battle_result();
  // The endless tower's time limit ran out.
  void onEndlessTimeout();
  void wait_relife();
  void wait_input();
  void play_result_sound();
  void player_be_killed(int role_id);
  void showblood(CCRole* role, bool show);
  void changeblood(CCRole* role);
  void show_pingfen();
  void show_pk_result();

  // ---- window messages -------------------------------------------------------
  void onCommand(long id);
  void onTimer(long id);
  void onMessageBoxCmd(long answer);
  void on_server_close(long kind, long detail);
  void on_server_recovery();
  void inner_backToMain(int flag);
  void backToMain();
  // The in-battle sub-messages (1285, 1286); a null header is ignored.
  void onGameInsideMessage(PHDR* header, CMessageBody* body);

  // ---- developer selectors: for a developer menu, which no build attaches ----
  void resetPlayer();
  // The own role between configurations 14000 and 14001.
  void showdebug();
  void testcmd0();
  void testcmd1();
  // A game-over notice with every word 0, as the server would send it.
  void testcmd2();
  // Selection 0 switches the enemy AI on, any other off.
  void onToggleEnemyAI(engine::MenuItem* toggle);
  // Both dump the texture cache to the log.
  void showMemory();
  void onToggleTest();

  // ---- controls ------------------------------------------------------------
  void ccTouchesBegan(const std::vector<engine::Touch*>& touches) override;
  void ccTouchesMoved(const std::vector<engine::Touch*>& touches) override;
  void ccTouchesEnded(const std::vector<engine::Touch*>& touches) override;
  void ccTouchesCancelled(const std::vector<engine::Touch*>& touches) override;
  void onJoyStickMove(const engine::Point& p);
  void onToggleMEAI(engine::MenuItem* toggle);
  void skill_progress_over(engine::Node* sweep);
  void resetInput();
  void checkInput();
  void autoSkillState();

  // ---- read by the tests and the later battle parts ----------------------------
  int hud_phase = kPhaseStart;
  int controls_on = 0;
  int skill_touch_on = 0;
  int joystick_mode = 0;
  int clock_running = 1;
  int elapsed_seconds = 0;
  float second_remainder = 1.0f;
  float tick_accumulator = 0;
  int open_box = 0;  // the handle of the HUD's box, 0 when none
  int in_fight = 1;
  float reconnect_countdown = kReconnectDelay;
  int result_ticks = 4;
  int result_ready = 0;
  float after_result_seconds = 0;
  int countdown_shown = 0;
  int count_sound_ticks = 0;
  int guide_skip = 0;  // the guide's skip flag
  int first_guide = 0;
  int script_running = 0;
  int dialogue_pending = 0;
  int joystick_touch_id = -1, skill_touch_id = -1;
  engine::Point joystick_centre{150, 150};
  float joystick_radius = 0, dead_zone_sq = 0, min_centre = 0;
  // How often each operation of the later parts was asked for.
  std::map<std::string, int> deferred;

  engine::Layer* ui_layer() const { return ui_layer_; }
  engine::Layer* control_layer() const { return control_layer_; }
  engine::Layer* top_layer() const { return top_layer_; }
  engine::Node* control_node() const { return control_node_; }
  engine::Node* knob() const { return knob_; }
  engine::Node* button_panel() const { return button_panel_; }
  engine::Node* combo_node() const { return combo_node_; }
  ArmatureDisplay* countdown_armature() const { return countdown_; }
  ArmatureDisplay* auto_fight_armature() const { return auto_fight_; }
  engine::MenuItemToggle* auto_fight_toggle() const { return auto_toggle_; }
  CCfuben_startipUILayer* star_panel() const { return star_panel_; }
  engine::Node* skill_button(int slot) const { return slots_[slot].button; }
  engine::Sprite* mp_cover(int slot) const { return slots_[slot].cover; }
  engine::ProgressTimer* sweep(int slot) const { return slots_[slot].sweep; }
  ArmatureDisplay* ready_armature(int slot) const { return slots_[slot].ready; }

  // ---- settlement: the result request, the server's verdict, the result shows ----
  static constexpr int kRewardItemCapacity = 12;
  struct reward_item {
    unsigned dict = 0, amount = 0;
  };
  // The answers among the server's messages (1284): the reward notice 0x2028
  // and the arena result 0x20c7; others are left alone.
  void on_result_answer(PHDR* header, CMessageBody* body);
  // The in-battle sub-messages of the result (game-over notice 9, activity
  // reward answer 23): true when the sub-type was one of them.
  bool on_result_inside(PHDR* header, CMessageBody* body);
  void wait_result();
  void show_reward();
  // The back hint, once a battle.
  void show_back();
  void show_pk_me_animation();
  void show_pk_pingfen();
  int stars = 0;  // 0 failed, 1 to 3; in the arena the win flag
  unsigned result_id = 0;
  int reward_coin = 0, reward_exp = 0, reward_honor = 0, reward_extra = 0;
  unsigned short reward_item_count = 0;
  reward_item reward_items[kRewardItemCapacity];
  int star_flag = 0;  // 1 once the star result played
  CCjiesuan2UILayer* star_result_panel() const { return star_result_; }
  CCpk_auto_jiesuanUILayer* pk_result_panel() const { return pk_panel_; }
  CCactivity_resultUILayer* activity_result() const { return activity_result_; }
  ArmatureDisplay* result_armature() const { return result_; }
  ArmatureDisplay* result_light() const { return result_light_; }
  ArmatureDisplay* pk_result_armature() const { return pk_result_; }
  ArmatureDisplay* jipo_armature() const { return jipo_; }
  ArmatureDisplay* back_hint() const { return back_hint_; }
  engine::Sprite* own_portrait() const { return own_portrait_; }
  engine::LayerColor* dim_mask() const { return dim_mask_; }

 private:
  struct skill_slot_view {
    engine::Node* button = nullptr;
    engine::ProgressTimer* sweep = nullptr;
    engine::Sprite* cover = nullptr;
    ArmatureDisplay* ready = nullptr;
    engine::LabelBMFont* label = nullptr;
    int pressed = 0;
  };

  void initAnmation();
  void initUILayer();
  void initControlLayer();
  void initEffectLayer();
  void refresh_skill_icon();
  void add_skip_menu();
  void add_auto_fight_menu();
  void add_star_panel();
  void tick(float t);
  void on_result_wait();
  // Opens the HUD's box unless one is open: style 0 one button, 1 two.
  void open_message_box(int title, int text, int style, int base);
  void close_message_box();
  void start_timer(long id, unsigned ms);
  void touch_began(engine::Touch* touch);
  void touch_ended(engine::Touch* touch);
  void release_joystick();
  void release_skill_touch();
  void show_attack_frame(const char* frame);
  const CCRole* own_role() const;
  engine::Size window() const;
  // The HUD's default for a later part's operation.
  void note(const char* operation) { ++deferred[operation]; }

  battleman2* bm_ = nullptr;
  BattlePlayerLayer2* stage_ = nullptr;
  engine::Layer* ui_layer_ = nullptr;
  engine::Layer* control_layer_ = nullptr;
  engine::Layer* top_layer_ = nullptr;
  ArmatureDisplay* countdown_ = nullptr;
  ArmatureDisplay* result_ = nullptr;
  ArmatureDisplay* result_light_ = nullptr;
  ArmatureDisplay* pk_result_ = nullptr;
  ArmatureDisplay* auto_fight_ = nullptr;
  engine::Sprite* own_portrait_ = nullptr;
  engine::LayerColor* dim_mask_ = nullptr;
  engine::Node* combo_node_ = nullptr;
  engine::Node* combo_bg_ = nullptr;
  engine::LabelBMFont* combo_label_ = nullptr;
  engine::Node* control_node_ = nullptr;
  engine::Node* knob_ = nullptr;
  engine::Node* button_panel_ = nullptr;
  engine::Node* attack_button_ = nullptr;
  engine::MenuItemToggle* auto_toggle_ = nullptr;
  CCfuben_startipUILayer* star_panel_ = nullptr;
  skill_slot_view slots_[5];
  // ---- settlement ----
  // Posts the result request (sub-type 7), built with `win` at the first
  // send of the battle: every later send posts the same bytes.
  void post_result(int win);
  void add_scores(CGIGameOverRequest& body);
  void on_game_over_notify(const CGIGameOverNotify& notice);
  void on_reward_notify(const CRewardNotify& notice);
  void on_activity_reward(CMessageBody* answer);
  // A star result's parts placed on the result armature's bones.
  void show_stars();
  void show_defeat();
  CCjiesuan2UILayer* star_result_ = nullptr;
  CCpk_auto_jiesuanUILayer* pk_panel_ = nullptr;
  CCactivity_resultUILayer* activity_result_ = nullptr;
  ArmatureDisplay* jipo_ = nullptr;
  ArmatureDisplay* back_hint_ = nullptr;
  std::string result_payload_;  // the encoded request, empty before the first send
};
