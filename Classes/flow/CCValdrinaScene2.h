#pragma once
// Developer test scene: menus that fire single requests at the game server
// through the player document, and a small modal test dialog. Nothing in the
// normal road opens it, and it opens only while the account file's developer
// lock is open. The test account and server come from the client settings
// ("developer_test_account", "developer_test_server", "developer_test_port").
#include "platform/engine/layer.h"
#include "platform/engine/scene.h"

class CCValdrinaScene2 : public engine::Layer {
 public:
  // Menu commands (273) of the scene.
  enum : int {
    kCmdConnect = 1,
    kCmdDisconnect = 2,
    kCmdLogin = 3,
    kCmdPlayerInfo = 4,
    kCmdRegister = 5,
    kCmdLogout = 13,
    kCmdClose = 14,
    kCmdDoModal = 800
  };
  static constexpr int kTestPort = 8068;
  // The parts of the own player data the test asks for.
  static constexpr unsigned kAllParts = 0xffffff;

  // The test scene, or null while the developer lock is closed.
  static engine::Scene* scene();
  static CCValdrinaScene2* create();
  bool init() override;
  long OnWndMsg(unsigned message, long wparam, long lparam) override;
  const char* typeName() const override { return "CCValdrinaScene2"; }

 private:
  void onCommand(int command);
  // The pending login record as the test account on the test server.
  void fill_test_login();
};

// The modal test dialog: its menu ends the dialog with 1 or 2.
class CCTestLayer : public engine::Layer {
 public:
  enum : int { kCmdEnd1 = 1, kCmdEnd2 = 2, kCmdEnd3 = 3, kCmdQuit = 4 };
  static CCTestLayer* create();
  bool init() override;
  long OnWndMsg(unsigned message, long wparam, long lparam) override;
  const char* typeName() const override { return "CCTestLayer"; }
};
