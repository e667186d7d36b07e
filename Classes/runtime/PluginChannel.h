#pragma once
// The channel-SDK bridge: the native side of the store's account and payment
// SDK, one process-wide object. The game calls its operations, which become
// calls of static Java methods of the app's class (channel_jni.h); the SDK's
// results come back through the library's JNI exports (channel_exports.cpp)
// and become the inner messages 1429 (user action) and 1430 (payment)
// {window 0, message, the SDK's code, the result's number}, which the player
// document re-broadcasts.
//
// Threads: the exports run on whatever Java thread calls them. A result, and
// an inner payment for the player document, is handled on the rendering thread:
// at once when it arrives there, else handed over (rendering_handoff) to the
// next frame's pump. The bridge's own state is the rendering thread's.
#include <string>
#include <vector>

#include "platform/channel_sdk/agent_manager.h"
#include "platform/channel_sdk/listeners.h"

// One purchase, filled by the player document.
struct product_item {
  int recharge_id;        // the configuration's recharge row
  char product_name[36];
  char product_id[36];    // the store's product text (not passed to Java)
  char reserved_text[36]; // empty
  int price;
  int amount;
  int pay_flag;           // from the active login record
  int uid;                // own user id
  char role_name[36];     // own role name, "none" when empty
  int level;
  int level_copy;
  int pay_server;         // from the active login record
  int group;              // 0, or the pay server for one channel
  char server_name[36];
  char group_text[36];    // "group=%d" of the pay server
};

// One role report, filled by the player document.
struct submit_gameinfo {
  int uid;
  char role_name[36];
  int level;
  int server_id;
  char server_name[36];
  int event;              // 0 level change ... 5 logout or account switch
  int vip_level;          // not passed to Java
  int role_create_time;
  char text[36];          // empty
};

class PluginChannel : public channel_sdk::PayResultListener, public channel_sdk::UserActionListener {
 public:
  // The number the first result of a new bridge carries.
  static constexpr int kFirstResultNumber = 1000;
  // The user action result that says the SDK is initialised.
  static constexpr int kActionInitialised = 0;

  // Creates the bridge on first use; any thread.
  static PluginChannel* getInstance();
  // Deletes it (the destructor unloads the plug-ins once more).
  static void purge();

  // initSDK; unloadPlugins.
  void loadPlugins();
  void unloadPlugins();
  void login();
  void logout();
  void Exit();
  // The SDK's account centre ("accountCenter").
  void enterPlatform();
  // The SDK's floating tool bar; the place is not passed on.
  void showToolBar(int place);
  void hideToolBar();

  // The SDK's current user id and channel id; empty when it has none.
  std::string getUserId();
  std::string getChannelId();
  // Tells the SDK the user id of the account file, and the game's uid after a login.
  void setUserId(const char* user_id);
  void setGameUid(int uid);

  // A purchase through "payForProduct": recharge id, price, product name,
  // amount, uid, role name, level, pay server, server name, group text.
  void pay_product(product_item* item);
  // The channel's special payment call: the same.
  void pay_product_sp(product_item* item);
  // A role report through "sendGameInfo": uid, role name, level, server id,
  // server name, event, role creation time, text.
  void submitLoginGameRole(submit_gameinfo* info);

  // Whether the SDK offers the function of that name: every name.
  bool isFunctionSupported(const char* name);
  bool is_show_logo() const { return true; }
  // The platform bits of this build, matched against the recharge table's mask.
  int get_recharge_platform() const { return 1; }
  // The currency the store charges in: 0, the one of this build.
  int get_recharge_currency() const { return 0; }

  // Results reach the inner queue only while on; off until the start-up scene
  // initialises the SDK.
  void enable_post_app(bool on);
  // The SDK reported itself initialised (a user action result 0), whether
  // posting was on or not. The start-up scene waits for it.
  bool is_ready() const { return ready_; }
  // The text of the last result that carried one.
  std::string getErrorMsg() const { return message_; }

  // The SDK's results, from any thread (see above). The result's number is
  // taken when it is handled; a null message keeps the stored text.
  void onActionResult(channel_sdk::ProtocolUser* plugin, int code, const char* message) override;
  void onPayResult(int code, const char* message, const channel_sdk::pay_info& info) override;
  // The store reports an inner payment: the player document's pay_inner, on
  // the rendering thread, creating the document when there is none yet.
  void onPayInner(int a, int recharge_id);
  // The session check (session_check.h), on the calling thread, which it
  // blocks for up to 20 s; its answer goes to Java's "parseJsonVerify", and a
  // failed check as null, never as an answer.
  void curl_verify_session(const char* url, const char* sid, int game_id);

  // Parts of the SDK's surface that do nothing in this build.
  void pay() {}
  // The store keeps no order id on this side: the empty text.
  std::string getOrderId() const { return std::string(); }
  void resetPayState() {}
  void payMode(const char*) {}
  void pause() {}
  void destroy() {}
  void antiAddictionQuery() {}
  void accountSwitch() {}
  void realNameRegister() {}
  // The town HUD's per-second hook.
  void update() {}
  void addLocalNotification(int, const char*, const char*) {}

 private:
  PluginChannel() = default;
  ~PluginChannel() override;

  // A result of the SDK, handed to the rendering thread.
  static void deliver(unsigned message, int code, const char* text);
  // Numbers, stores and posts a result (rendering thread).
  void take_result(unsigned message, int code, const char* text);

  std::string message_;
  int counter_ = kFirstResultNumber;
  bool ready_ = false;
  bool post_results_ = false;
};

// The SDK's choice among the pay modes offered: this build offers no choice of
// its own and takes the modes as they are.
std::vector<std::string> ChoosePayMode(const std::vector<std::string>& modes);
// The SDK's tip dialog: this build shows none.
void ShowTipDialog();
