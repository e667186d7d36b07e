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
    kCmdNewItem = 6,
    kCmdUpdateItem = 7,
    kCmdUseItem = 8,
    kCmdSlotItem = 9,
    kCmdEquipItem = 10,
    kCmdChangeName = 11,
    kCmdTaskReward = 12,
    kCmdLogout = 13,  // also the task menu's "accept task": neither sends anything
    kCmdClose = 14,
    kCmdGeneralTest = 21,
    kCmdGeneralOnBattle = 22,
    kCmdUseHonor = 23,
    kCmdRecharge = 24,
    kCmdSoulReserve = 25,
    kCmdSoulCommit = 26,
    kCmdUpdateSoul = 27,
    kCmdNewSkill = 28,
    kCmdUpdateSkill = 29,
    kCmdGroupInfo = 30,
    kCmdGroupUpdate = 31,
    kCmdNewGroup = 32,
    kCmdEnterGroup = 33,
    kCmdLeaveGroup = 34,
    kCmdTalkHall = 40,
    kCmdTalkBattle = 41,
    kCmdTalkUid = 42,
    kCmdTalkClub = 43,
    kCmdTalkUndefined = 44,
    kCmdGetFriend = 50,
    kCmdAddFriend = 51,
    kCmdDeleteFriend = 52,
    kCmdMomoFriend = 53,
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
  void add_menus();
  // The picture button that ends the director and exits.
  void add_close_button();
  // A developer command carrying a new-item or new-skill request for the own uid.
  void send_new_items();
  void send_new_skill();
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
