#pragma once
// The player document: the client's single document of the logged-in account
// and player, and the only road between the screens and the servers. Screens
// call its request operations; the application shell's per-frame pump hands it
// every package of the network and download threads, which it decodes into the
// message class of the id (built in its one 64 KiB dispatch buffer), ends the
// wait for that answer, applies in the id's handler and broadcasts to every
// message window. It also runs the login and connection state machine and
// keeps the account file "account.dat". Rendering thread only; nothing locks.
//
// Window messages it broadcasts (CCNotifyAllMessageWnd, synchronously):
//   1282 game-server slot lost or failed   wparam 1, lparam the failure count
//   1283 game-server slot connected        wparam 1, lparam 0
//   1284 a decoded server message or worker report (not the heartbeat answer)
//                                          wparam PHDR*, lparam CMessageBody*
//   1285 an in-battle notice (envelope 0x205a), 1286 an in-battle answer
//        (0x2059)                          wparam PHDR* whose id is the sub-type,
//                                          lparam the sub-message
//   1331 the own player data arrived before the login deadline  wparam 1, lparam 0
//   1429, 1430 the channel SDK's user and payment results       wparam its code, lparam 0
// The message objects live only during the broadcast: a window copies what it keeps.
#include <cstddef>
#include <string>
#include <vector>

#include "Classes/data/login_info.h"
#include "Classes/data/player_data.h"
#include "Classes/protocol/message_body.h"
#include "message_queue/package_header.h"
#include "message_queue/ring_buffer.h"
#include "message_queue/singleton.h"

class PluginChannel;
struct product_item;

enum : unsigned {
  WM_GAME_CONNECTION_LOST = 1282,
  WM_GAME_CONNECTED = 1283,
  WM_SERVER_MESSAGE = 1284,
  WM_GAME_INSIDE_NOTIFY = 1285,
  WM_GAME_INSIDE_RESPONSE = 1286,
  WM_LOGIN_COMPLETED = 1331,
};

// The states of the connection machine (the pending login record's state word).
enum : int {
  NET_IDLE = 0,               // nothing connected, or the account server dropped before its answers
  NET_ACCOUNT_CONNECTED = 2,  // version check, login notices and server list asked
  NET_SERVER_CHOSEN = 3,      // server list in, a game server chosen
  NET_GAME_CONNECTING = 4,
  NET_GAME_CONNECTED = 5,     // login sent when the auto-login flag is set
  NET_LOGGED_IN = 6,          // misc data, player data and hot-configuration list asked
  NET_PLAYER_DATA = 7,        // own player data in (passing)
  NET_READY = 8,
  NET_GAME_LOST = 9,
};

class player_doc {
 public:
  static constexpr unsigned kDispatchCapacity = 65536;
  // Waits of the login road (seconds): before the spinner, and the time-out.
  static constexpr float kWaitDelay = 0.6f, kWaitTimeOut = 15;
  static constexpr float kConnectWaitDelay = 1, kConnectWaitTimeOut = 30;
  // A login answer 0x800A logs in again at once, at most this many times in a
  // row; then it ends like any other refused login.
  static constexpr int kLoginAgainLimit = 3;
  // Seconds after a login within which the own player data counts as a
  // completed login or reconnect.
  static constexpr int kReconnectWindow = 30;
  // The account servers' "first" channel when the account file names none.
  static constexpr const char* kDefaultChannel = "tarvo";

  // Builds the empty document, then reads the account file.
  player_doc();
  ~player_doc();
  player_doc(const player_doc&) = delete;
  player_doc& operator=(const player_doc&) = delete;

  // Back to the state without a logged-in player. It also clears the pending
  // login record (the last server id) and the settings and developer words:
  // callers that log out save and restore those.
  void reset();

  // ---- driven by the application shell's pump ------------------------------
  // Once per frame with a fixed step: runs the reconnect countdown.
  void update(float dt);
  // One package of the network thread: a PHDR and the encoded body, valid
  // during the call only.
  void on_receive(tagPackage& package);
  // One package of the download thread, valid during the call only.
  void on_download(tagPackage& package);
  // Each inner message (the 16-byte record) before the pump dispatches it: 0
  // when the document took it (1429, 1430), -1 when the pump is to deliver it.
  int on_inner_message(const char* record);
  // The store reports an inner payment (the channel-SDK bridge calls it on the
  // rendering thread): a and the configuration's recharge row.
  void pay_inner(int a, int recharge_id);
  // The user-action result 1429 with the SDK's ids as on_inner_message reads
  // them: code 2 (logged in) takes the ids, code 5 (failed) says so; then 1429
  // is broadcast.
  void on_channel_action_result(int code, const std::string& user_id, const std::string& channel_id);

  // Hands (channel, id, body) to the shell, which encodes the body at once (it
  // may live on the caller's stack). The queue's code: 0 queued.
  int PostServerMessage(int message_id, CMessageBody* body, int channel);

  // ---- the login and connection machine ----------------------------------
  // Connects the next account server of the configuration (type 2, ascending id).
  void connect_account_server();
  // Connects the game server `server_id` (0: the pending one); with `wait`,
  // waits for the player data 0x2007. 1 when the configuration has no such
  // server (only the stored id changed), else 0.
  int connect_master_server(int server_id, int close_flag, bool wait);
  // Tells the network thread the address of a slot (close 0) or to drop it.
  void set_server(int slot, int close);
  void login_normal();
  void register_role();
  // A guest identity in the pending record.
  void make_role();
  // Submits the role to the channel SDK; events: 0 level change, 1 entered the
  // game, 2 role registered, 3 to role creation, 4 entering the game, 5 logout.
  void report_game_info(int event);
  // The step of the machine for the current state.
  void do_net_next();
  // The account-server requests.
  void get_version_check();
  void get_login_notice();
  void get_server_list();
  // The data requests of a fresh login.
  void get_player_info(unsigned uid, unsigned parts);
  void get_player_misc_data(unsigned uid, unsigned parts);
  void get_hot_config_feature();
  // Takes the channel account: user id and channel id cut to their fields,
  // the account name built from them. False (logged, the previous account
  // kept) when either holds a line break, which the account file cannot keep.
  bool set_channel_account(const char* user_id, const char* channel_id);
  int net_state() const { return login.net_state; }

  // ---- the account file and the developer flags ----------------------------
  // Reads the first 512 bytes of the account file into the pending record,
  // the settings word and the developer flags; tells the SDK the user id and
  // applies the flags. Nothing when the file does not exist.
  void load_account_data();
  // False when the file cannot be written.
  bool save_account_data();
  static std::string account_file_path();
  // Item types 0 to 7 are equipment.
  static bool is_equip(int type) { return type >= 0 && type <= 7; }
  // The developer flags' high half holds the access code of the settings.
  bool is_debug_authorization() const;
  // Applies the developer flags to the configuration's debug switches; with
  // no flags the debug switch goes off unless `keep`.
  void check_me_state(bool keep);

  void set_idfa(const char* text);
  const char* get_idfa() const { return idfa; }

  // ---- display -------------------------------------------------------------
  // White floating text; an empty text only while the debug switch is on.
  void show_float_message(const char* text, int mode);
  // The string-table text of an id.
  void show_float_message(int text_id);

  // The message class the document builds for a received id; null for an id
  // it does not take (the in-battle envelopes are read by hand).
  static const char* received_class_name(unsigned id);

  // ---- read directly ---------------------------------------------------------
  login_info login;   // the pending login record
  player_data data;   // the own player; its first member is the active login record
  player_quick quick;

  int net_fail_count;          // game-server connect failures and losses
  float reconnect_countdown;   // counted down by update; nothing arms it
  int login_count;             // successful logins
  int channel_report_count;    // logins reported, and player data reported while at most 2
  int login_again_count;       // logins sent again for 0x800A answers in a row
  int developer_flags;         // the last line of the account file
  unsigned player_flags;
  char idfa[64];               // the device identifier text
  int kick_reason;
  int kicked;
  int reconnect_prompt;        // the HUD's reconnect-prompt word, cleared on a failed connect
  bool login_quiet;            // no floating text when the player data completes a login

  unsigned short recent_server_count;
  struct recent_server { unsigned weight; unsigned server_id; } recent_servers[3];
  std::vector<std::string> login_notices;  // at most 8

  // The call purchases go through when the login answer asks for the store's
  // special payment; null: the ordinary one.
  void (PluginChannel::*pending_payment)(product_item*);

  // The own role's place in the town.
  float town_pos[4];
  int current_town;
  int next_map;
  int bag_columns, bag_rows, bag_word;
  unsigned short soul_draw_count;

 private:
  using handler_fn = int (player_doc::*)(PHDR&, CMessageBody*);
  // One row of a dispatch table: the class built for the id, and its handler
  // (null: decode and broadcast only).
  struct route {
    unsigned id;
    const char* class_name;
    CMessageBody* (*construct)(void* storage);
    handler_fn handler;
  };
  template <class T>
  static constexpr route make_route(unsigned id, handler_fn handler = nullptr);
  static const route* find_route(unsigned id);
  static const route* find_game_inside_route(unsigned sub_type);
  static const route* find_download_route(unsigned id);

  // Builds the route's class in the dispatch buffer, decodes the body, ends
  // the wait (when asked), runs the handler, rewrites the header's id (when
  // non-zero), broadcasts `message` (when non-zero) and destroys the object.
  // False when the body did not decode.
  bool dispatch(const route& r, PHDR& header, const char* body, unsigned length, bool end_wait,
                unsigned rewritten_id, unsigned message);
  // The in-battle envelopes 0x2059 and 0x205a; other ids are dropped.
  void on_game_special(PHDR& header, const char* body, unsigned length);
  int _on_game_inside_message(PHDR& header, unsigned sub_type, const char* payload, unsigned length,
                              bool notice);
  // Copies a successful login or registration into the active record.
  void take_login(unsigned uid, int login_value, int role_create_time);

  // Handlers: called with the header and the decoded message; 0.
  int on_report_net_state(PHDR& header, CMessageBody* msg);
  int on_get_server_list(PHDR& header, CMessageBody* msg);
  int on_get_version_check(PHDR& header, CMessageBody* msg);
  int on_get_login_notice(PHDR& header, CMessageBody* msg);
  int on_login_response(PHDR& header, CMessageBody* msg);
  int on_register_response(PHDR& header, CMessageBody* msg);
  int on_get_player_info_response(PHDR& header, CMessageBody* msg);
  int on_heart_beat(PHDR& header, CMessageBody* msg);
  int on_be_kick(PHDR& header, CMessageBody* msg);

  unsigned capacity_;
  char* buffer_;  // the dispatch buffer: one decoded message at a time
};
