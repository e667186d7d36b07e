#pragma once
// The login scene's layer: the start-up scene hands over to it, and the town
// comes back to it on logout. It shows the login panel with the chosen
// server, the server list on demand and the login notices; on start it has
// the player document connect to the game server, and it leaves through the
// loading scene: to the town once the player's data is in, to the opening
// battle for an account without a role on that server.
#include "platform/engine/layer.h"
#include "platform/engine/scene.h"

class CClogin_layerUILayer;
struct PHDR;

class ServerLayer : public engine::Layer {
 public:
  enum : long { kTimerNotice = 1, kTimerOnce = 2 };
  enum : long { kCmdStart = 17614, kCmdServerList = 17621, kCmdSwitchAccount = 17652, kCmdCloseServerList = 100004 };
  // The tag of the login panel.
  static constexpr int kTagPanel = 0;
  // Seconds: a start refuses the next ones, and the login must complete.
  static constexpr int kRefuseSeconds = 3, kLoginSeconds = 31;
  static constexpr int kLoginRetries = 5;
  enum : unsigned {
    kTextConnectFailed = 21512,
    kTextWait = 21729,
    kTextNoServer = 21744,
    kTextClosed = 21776,
    kTextExitTitle = 21189,
    kTextExitQuestion = 21190
  };

  // A new scene holding one new login layer (autoreleased).
  static engine::Scene* scene();
  static ServerLayer* create();
  bool init() override;
  void onEnter() override;
  long OnWndMsg(unsigned message, long wparam, long lparam) override;
  const char* typeName() const override { return "ServerLayer"; }

  CClogin_layerUILayer* login_panel() const { return panel_; }
  // Whole seconds of the frame clock before which start refuses.
  int refuse_until() const { return refuse_until_; }
  // The open exit box's handle, or 0.
  int exit_box() const { return exit_box_; }
  int login_retries() const { return login_retries_; }

 private:
  void onCommand(long command);
  void onNetResponse(const PHDR& header, const void* body);
  void onSdkAction(int code);
  void on_syscommand();
  void toggle_exit_box();
  void close_exit_box();
  void refrsh_server_name();
  void start();
  void open_server_list();
  void close_server_list();
  void show_login_notice();
  void enter_game();
  void switch_to_choose_role();
  // Replaces the running scene with the loading scene for the change.
  void leave(int target);
  void log_out();
  void show_panel_frame(bool on);

  CClogin_layerUILayer* panel_ = nullptr;  // child
  int server_list_ = 0;                     // the open dialog's handle, or 0
  int exit_box_ = 0;
  int entry_server_ = 0;
  int refuse_until_ = 0;
  int login_retries_ = 0;
  bool leaving_ = false;  // a loading scene was asked for
};
