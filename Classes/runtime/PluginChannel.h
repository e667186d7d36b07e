#pragma once
// The channel-SDK bridge: the native side of the store's account and payment
// SDK. The game calls its operations, which become calls of static Java
// methods of the app's class; the SDK's results come back as the inner
// messages 1429 (user action) and 1430 (payment). Created on first use.
//
// What stands here is what the player document calls; the calls into Java
// come with the bridge itself.
#include <string>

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

class PluginChannel {
 public:
  static PluginChannel* getInstance();
  static void purge();

  // The SDK's current user id and channel id; empty when it has none.
  std::string getUserId();
  std::string getChannelId();
  // Tells the SDK the user id of the account file, and the game's uid after a login.
  void setUserId(const char* user_id);
  void setGameUid(int uid);
  // Whether the SDK offers the function of that name.
  bool isFunctionSupported(const char* name);
  // Reports the role to the SDK.
  void submitLoginGameRole(submit_gameinfo* info);
  // The channel's special payment call.
  void pay_product_sp(product_item* item);

 private:
  PluginChannel() = default;
};
