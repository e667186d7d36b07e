#pragma once
// The town's heads-up display over the town scene: the eleven menu bars, the
// role head, the task tracker and the last notice line. It opens the feature
// screens over itself through the opener table (screen_openers.h), reacts to
// the server's answers and notices, to connection loss, to the channel SDK's
// account events, and plays the unlock popups of new features and skills.
// It talks to the walking layer only by window messages to its handle.
#include "Classes/flow/hud_screen_stand_in.h"
#include "Classes/ui/guide/hud_guide_info.h"
#include "Classes/ui/templates/CCUILayer.h"

class ArmatureDisplay;
class CCButtonBase;
class CCLayoutView;
class CCmaster_role_layerUILayer;
class CCmain_menu_hUILayer;
class CCtop_menuUILayer;
class CCmain_menu_vUILayer;
class CCchat_menuUILayer;
class CCmain_menuUILayer;
class CCtask_main2UILayer;
class CCright_top_hUILayer;
class CCleft_topUILayer;
class CCright_vUILayer;
class CCmini_menuUILayer;
struct PHDR;
class CMessageBody;
namespace engine {
class LayerColor;
class Node;
class Scale9Sprite;
}  // namespace engine

class gameuilayer2 : public CCUILayer {
 public:
  // Set while the guide panel the HUD opened keeps the finger hidden.
  static inline bool& is_static_guide_info = hud_guide_info::finger_hidden;
  // The next skill popup plays the feature movement (a feature without a
  // button of its own came through it).
  static inline bool next_skill_popup_is_feature = false;

  // Window messages to the walking layer.
  enum : unsigned {
    kMsgNpcQuery = 1293,
    kMsgWalkToNpc = 1298,
    kMsgWalkToPortal = 1299,
    kMsgReportPosition = 1335,
  };
  // "none" of the pending feature bit and the pending skill.
  static constexpr int kNothingPending = 32;
  // The first command of the menus that first closes the open dialog.
  static constexpr int kFirstMenuCommand = 10000, kLastMenuCommand = 10999;
  // The daily honour panel's button, whose dot says honour is left to claim.
  static constexpr int kHonourClaimCommand = 10068;
  // Message-box kinds (the answer is kind + button).
  enum : int {
    kBoxExit = 0,
    kBoxReconnect = 2,
    kBoxBuyStamina = 4,
    kBoxStaminaSpent = 6,
    kBoxReloadNotice = 8,
    kBoxLoginAgain = 10,
    kBoxChannelEnded = 12,
  };

  static gameuilayer2* create();
  gameuilayer2() : CCUILayer(0) {}
  ~gameuilayer2() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;
  long OnWndMsg(unsigned message, long wparam, long lparam) override;
  long onButtonClicked(long command, long tag) override;
  long onMessageBoxCmd(long answer, long base) override;
  const char* typeName() const override { return "gameuilayer2"; }

  void set_gameplayerlayer_handle(int handle) { gameplayerlayer_handle_ = handle; }
  int gameplayerlayer_handle() const { return gameplayerlayer_handle_; }
  // Runs the screen a battle interrupted (the document's recovery command) and clears it.
  void open_recovery_ui();

  // ---- frame (gameuilayer.cpp, gameuilayer_connection.cpp, gameuilayer_unlock.cpp)
  void onTimer(int id);
  void on_server_close(int slot, int reason);
  void on_server_connect(int slot);
  void back_to_login_wnd();
  void logout();
  void switch_account();
  void onSdkAction(int action);
  void on_syscommand(int key);
  void onUnlockChange(unsigned mask);
  void on_new_skill(int skill, int flag);
  void show_unlock_dlg();
  void start_guide();
  void show_guide_info();
  void show_rename_dlg();
  void onShowTalk(int npc, int say);
  void refresh_least_message();
  void onRestoreMusic();
  void on_hot_config_update();
  int pending_feature_bit() const { return pending_feature_bit_; }
  int pending_skill() const { return pending_skill_; }
  int popup_state() const { return popup_state_; }
  engine::Node* connection_box() const { return connection_box_; }
  engine::Node* exit_box() const { return exit_box_; }

  // ---- menus (gameuilayer_menus.cpp, gameuilayer_marks.cpp, gameuilayer_commands.cpp)
  void init_menu();
  void relayout_menu();
  void relayout_main_menu() { relayout_menu(); }
  bool is_folded() const;
  // Folds the menu (the toggle checked) and relayouts, unless it is folded.
  void fold_menu();
  CCButtonBase* get_main_menu_item_by_cmd(int command) const;
  void show_button_dot(int command, bool on);
  void show_button_amount(int command, int amount);
  void show_button_animation(int command, bool on);
  void show_temporary_button(int command, bool on);
  void refresh_all_cd();
  void check_button_state();
  void check_button_ani();
  // The counters of the stage, arena, daily-task, get-coin and playing-guide buttons.
  void refresh_button_amount();
  // One button's marks each (gameuilayer_marks.cpp).
  void refresh_skill_enhance_state();
  void refresh_wing_enchance_state();
  void refresh_mail_state();
  void refresh_rixingyishan_state();
  void refresh_main_task_state();
  void refresh_daily_task_state();
  void refresh_register_reward_state();
  void refresh_reward_state();
  void refresh_vip_state();
  void refresh_equip_enchance_state();
  void refresh_tiaozhan_state();
  void refresh_zhuanjinbi_state();
  void refresh_liangong_state();
  // The stage map at a stage (0: none) of the town, opened by its row of the
  // screen-opener table: elite and demon stages under their menu commands
  // 10007 and 10006, the others under the message 1302. The hub finds the
  // stage's town itself, and the current town without a stage.
  void open_levelcopy_ui(int stage);
  // kind 0 plain, 1 elite, 2 demon stages.
  void open_stage_map(int kind, int stage);
  void open_task_list(int tab);
  void do_daily_action(int kind);
  void do_task_guide_action(int kind);
  void on_buy_tili();
  void open_chat();
  void close_chat();
  engine::Node* chat_panel() const { return chat_panel_; }
  engine::Node* chat_line() const { return chat_line_; }

  // ---- tracker and role head (gameuilayer_tasks.cpp)
  void refresh_task();
  void update_mission(int slot);
  void update_mission();
  void do_task_action(int slot, bool direct);
  void show_mission_indicate();
  void refresh_role_info(unsigned uid, long mask);
  void on_task_state_notify(unsigned task, unsigned state, unsigned kind, unsigned progress, unsigned last);
  CCtask_main2UILayer* task_tracker() const { return tracker_; }
  CCmaster_role_layerUILayer* role_head() const { return role_head_; }

 private:
  void init_animation();
  void onNetResponse(PHDR* header, CMessageBody* body);
  void close_talk();
  void close_open_dialog();
  bool is_covered() const;
  // A connection box of the text and kind, unless one is open.
  void open_connection_box(int text, int kind);
  void open_exit_box();
  // The unlock effect, created at the window centre on first use.
  ArmatureDisplay* unlock_effect();
  void play_feature_effect(engine::Node* icon);
  void play_skill_effect();
  void show_main_unlock_animation();
  void show_skill_unlock_animation();
  void pre_guide();
  // The unlock popup holding the icon; the holder at the point (skill style).
  void open_unlock_popup(engine::Node* icon, bool skill_style);
  void rename_answer(int result);
  long to_walking_layer(unsigned message, long wparam, long lparam) const;
  void open_screen(int command, int tag);
  void chat_z(bool on);

  hud_screen_stand_in* talk_dialog_ = nullptr;  // retained
  CCmaster_role_layerUILayer* role_head_ = nullptr;
  CCmain_menu_hUILayer* main_menu_h_ = nullptr;
  CCtop_menuUILayer* top_menu_ = nullptr;
  CCmain_menu_vUILayer* main_menu_v_ = nullptr;
  CCchat_menuUILayer* chat_menu_ = nullptr;
  CCmain_menuUILayer* main_menu_ = nullptr;
  CCtask_main2UILayer* tracker_ = nullptr;
  CCright_top_hUILayer* right_top_ = nullptr;
  CCleft_topUILayer* left_top_ = nullptr;
  CCright_vUILayer* right_v_ = nullptr;
  CCmini_menuUILayer* mini_menu_ = nullptr;
  CCLayoutView* icon_holder_ = nullptr;
  hud_screen_stand_in* unlock_popup_ = nullptr;
  int pending_feature_bit_ = kNothingPending;
  int pending_skill_ = kNothingPending;
  int popup_state_ = 0;
  int pending_skill_id_ = 0;
  engine::Node* unlock_icon_ = nullptr;
  CCLayoutView* icon_home_ = nullptr;
  engine::LayerColor* dim_layer_ = nullptr;
  engine::Scale9Sprite* bottom_strip_ = nullptr;
  hud_screen_stand_in* chat_line_ = nullptr;
  hud_screen_stand_in* chat_panel_ = nullptr;
  ArmatureDisplay* unlock_effect_ = nullptr;
  ArmatureDisplay* task_effect_ = nullptr;
  engine::Node* exit_box_ = nullptr;
  engine::Node* connection_box_ = nullptr;
  bool tracker_started_ = false;
  int gameplayerlayer_handle_ = 0;
  unsigned unlock_counter_ = 0;  // the developer command's growing mask
};
