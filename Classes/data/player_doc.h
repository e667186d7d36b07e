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
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Classes/data/config_activity_records.h"
#include "Classes/data/config_economy_records.h"
#include "Classes/data/login_info.h"
#include "Classes/data/player_data.h"
#include "Classes/data/player_doc_hot_config.h"
#include "Classes/data/player_doc_payments.h"
#include "Classes/data/player_doc_request_table.h"
#include "Classes/protocol/message_body.h"
#include "Classes/protocol/messages_tasks.h"
#include "Classes/protocol/records_regional.h"
#include "Classes/protocol/records_social.h"
#include "message_queue/package_header.h"
#include "message_queue/ring_buffer.h"
#include "message_queue/singleton.h"

class PluginChannel;
struct CGetPlayerInfoResponse;
struct simple_id_and_name;
struct product_item;

enum : unsigned {
  WM_GAME_CONNECTION_LOST = 1282,
  WM_GAME_CONNECTED = 1283,
  WM_SERVER_MESSAGE = 1284,
  WM_GAME_INSIDE_NOTIFY = 1285,
  WM_GAME_INSIDE_RESPONSE = 1286,
  WM_PLAYER_DATA_CHANGED = 1288,  // wparam the uid; lparam what changed
  WM_ITEM_CHANGED = 1292,         // wparam the item id; lparam 0 new, 1 removed, 2 changed
  WM_LOGIN_COMPLETED = 1331,
  WM_LUCKY_WHEEL_REWARD = 1337,   // wparam the answer's reward word
  WM_LISTS_RECEIVED = 1345,       // the title and achievement lists are in
};

// What changed, in lparam of WM_PLAYER_DATA_CHANGED.
enum : long {
  kCurrencies = 0x1,
  kTemporaryCounters = 0x20,
  kPlayerInView = 0x40,
  kGenerals = 0x80,
  kVipChanged = 0x100,
  kWholeData = 0xFFFF,  // another player's whole data is in the cache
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
  // The developer flags' high half holds the access code of the settings.
  bool is_debug_authorization() const;
  // Applies the developer flags to the configuration's debug switches; with
  // no flags the debug switch goes off unless `keep`.
  void check_me_state(bool keep);

  void set_idfa(const char* text);
  const char* get_idfa() const { return idfa; }

  // ---- request operations ----------------------------------------------------
  // Those that only post their arguments (player_doc_request_table.h)...
#define PLAYER_DOC_DECLARE_REQUEST(operation, parameters, id, message_class, sends, waits_for) void operation parameters;
  PLAYER_DOC_REQUESTS(PLAYER_DOC_DECLARE_REQUEST)
#undef PLAYER_DOC_DECLARE_REQUEST
  // ...and those that decide something first.
  // Another player's data when the cache has none younger than 180 s; else
  // (and for the own uid) 1288 (uid, 0xFFFF) at once, served from the cache.
  void query_player_info(unsigned uid);
  void update_player_settings();
  void change_name(const char* name);
  void bind_invite(const char* code);
  void use_active_code(const char* code);
  // At most every 3 s unless forced; keeps the four values as the own town position.
  void report_me_pos(float x, float y, float tx, float ty, bool force);
  void talk_on_channel(int channel, const char* text);
  void get_online_player(int page);
  // Only the own equipment and wings (item types 1 to 7) of the ids; nothing
  // is sent when none is left.
  void equipment_item(const unsigned* ids, int count, int target);
  // At most 10 ids, taken from the `count` the caller holds.
  void sale_item(int count, const unsigned* ids);
  // Waits for the answer only when more than one soul is taken.
  void commit_soul(int n);
  void move_soul(const soul_info& soul);
  // At most 25 ids.
  void update_soul(int soul, int a, int b, int c, int count, const unsigned* ids);
  void update_soul(const soul_info& soul, int c, int count, const unsigned* ids);
  // The task operations send only for a task in a slot whose state fits.
  void accept_task(int task, int a);
  void cancel_task(int task);
  void finish_task(int task, int c);
  void get_task_reward(int task, int choice);
  void recruit_worker();
  void close_kuang();
  void get_group_info(int kind, int a);
  // The changes since the last list while it is younger than 21 s, else the whole list.
  void get_group_update();
  void get_mail_info();
  void set_qa_info(const qa_item_info& item);
  void get_chenghao(int quiet);
  void get_achievement(int n);
  // The reward id the next reward notice is shown for.
  void show_reward_message(int reward_id) { pending_reward_id = reward_id; }
  std::vector<int> get_drop_item_base_mapid(int) const { return {}; }

  // ---- display -------------------------------------------------------------
  // White floating text; an empty text only while the debug switch is on.
  void show_float_message(const char* text, int mode);
  // The string-table text of an id.
  void show_float_message(int text_id);
  // A floating sprite frame, and the item-gain icon with an amount, in white.
  void show_image_message(const char* frame, int mode);
  void show_image_message2(int item, int amount, int mode);
  void show_comat_message(int old_value, int new_value);
  // Shows a reward notice (CRewardNotify) as a batch of item-gain icons.
  void show_reward_message(const CMessageBody* reward_notice);

  // The frame clock's seconds, which every time of the model counts in.
  static int now();

  // The message class the document builds for a received id; null for an id
  // it does not take (the in-battle envelopes are read by hand).
  static const char* received_class_name(unsigned id);

  // ---- the scripts -----------------------------------------------------------
  // The records the scripts read and fill (bound for them).
  player_quick* get_quick_data() { return &quick; }
  task_data_t* get_task_data_tmp() { return &task_data_tmp; }
  tmp_data_lua_t* get_tmp_data_lua() { return &tmp_data_lua; }
  // The script function "get_task_data", which fills the task scratch record
  // for the task id in its m_task_dict, and "get_first_recharge", which fills
  // the other scratch record. False, with one log line, when no script engine
  // is installed yet or the function is missing or raises; the scratch
  // records are then as they were before the call.
  bool script_get_task_data();
  bool script_get_first_recharge();

  // ---- read directly ---------------------------------------------------------
  login_info login;   // the pending login record
  player_data data;   // the own player; its first member is the active login record
  player_quick quick;
  task_data_t task_data_tmp;
  tmp_data_lua_t tmp_data_lua;

  int net_fail_count;          // game-server connect failures and losses
  float reconnect_countdown;   // counted down by update; nothing arms it
  int login_count;             // successful logins
  int channel_report_count;    // logins reported, and player data reported while at most 2
  int login_again_count;       // logins sent again for 0x800A answers in a row
  int developer_flags;         // the last line of the account file
  unsigned player_flags;        // the state flags word
  unsigned get_player_flag() const { return player_flags; }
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

  // ---- configuration hot update (player_doc_hot_config.cpp) --------------------
  void get_hot_config_context(int index);
  // The next table of the queue, or, when it is empty, the reload and 1346.
  void get_next_hot_config_context();
  // The document's window timers (of window 0).
  void onTimer(int window, long id);
  hot_config_state hot;

  // ---- payments and receipts (player_doc_payments.cpp) --------------------------
  // A purchase of the configuration's recharge row through the channel SDK.
  void recharge(int ignored, int recharge_id);
  // The product record of a recharge row for the SDK's channel id; false when
  // the configuration has no such row.
  bool fill_product_item(int recharge_id, const std::string& channel, product_item* item) const;
  void platform_recharge(const char* text);
  // A completed store purchase: kept and sent for checking, unless it failed
  // or its receipt id is kept already.
  void on_iap_complete(int failed, const char* receipt_id, const char* product_id, const char* data, unsigned size);
  void check_iap_receipt(iap_cache* receipt);
  // The HUD's periodic call: every receipt again once the re-check time passed.
  void check_uncomplete_iap_receipt();
  void save_iap_data();
  void remove_iap_cache_item(const char* receipt_id);
  // Reads the receipts of an earlier run back; a malformed file is logged and ignored.
  void load_iap_data();
  static std::string iap_file_path();
  payment_state pay;

  // ---- derived queries (player_doc_queries_*.cpp) --------------------------------
  // A general (by its id, the last with it) is active in state 4; -1 is none.
  bool is_wujing_online(int general) const;
  // Souls: the lowest free of the 27 bag places (-1: none); 3 when the soul's
  // template has no attribute kind, 2 when another soul of the general has
  // its kind, else 0; souls that repeat a kind on an active general go to
  // the bag (move_soul), shown with one text.
  int get_soul_bag_empty_pos() const;
  int check_soul_attr_valid(const soul_info& soul, int general) const;
  void check_repeat_soul();
  // Raises the soul's level while a next level exists and its experience
  // reaches the level's need.
  void calc_soul_level(soul_info& soul) const;
  // a before b: the lower template quality, or on a tie (when asked) the less experience.
  static bool compare_soul(const soul_info& a, const soul_info& b, bool by_experience);
  // The lowest of the general's 13 places that is free and that the soul-place
  // rows open (by VIP level when the row names one, else by level); -1: none.
  int get_soul_general_empty_pos(int general) const;
  // Items.
  static bool is_suit(int type);
  static bool is_equip(int type);
  // The low byte of the template's type word; -1 without a template.
  static int item_type(const item_info& item);
  // The item of the type that the general wears, or null.
  const item_info* get_item_info_type(int type, int general) const;
  // Whether general 0 wears an item of the template.
  bool is_item_base_dicID(unsigned template_id) const;
  int get_bag_cell() const;
  // The unworn items whose flags give them a bag cell: their count, and up to
  // `count` of them in the bag's order (templates with a base record first,
  // by its sort key), `count` set to the number written.
  struct bag_item {
    unsigned id, base_id;
  };
  static bool takes_bag_cell(const item_info& item);
  int get_used_cell() const;
  static bool sort_item_fun_t(const bag_item& a, const bag_item& b);
  void sort_item_default(bag_item* out, int& count) const;
  // The first jewellery layer without a level (10: none), and the leading
  // layers whose every template is held.
  int calc_jewellery_max_layer() const;
  int calc_jewellery_finish_layer() const;
  // The three-star reward row of the stored index (E11); null past the table.
  const three_star* get_three_star_item() const;
  // Whether fewer maps have scores than the section of that kind (0-3) and
  // index (0-11) holds stages; false for another kind or index.
  bool is_in_section(int index, int unused, int kind) const;
  // A stage is open once the own dungeon map scores hold a record of it.
  bool is_stage_opened(int map) const;
  // Whether the zone block's share word is set.
  bool is_share_reward_zone_sp() const;
  // The guide after a lost battle; each lowest level is -1 when nothing counts.
  int get_equip_min_lv() const;
  int get_stone_min_lv() const;
  int get_keyin_min_lv() const;
  int get_skill_min_lv() const;
  int get_wuhun_min_lv() const;
  int get_zhenbao_number() const;
  int get_wujiang_min_lv() const;
  // One of the seven above by type 1-7; -1 for another type.
  int get_type_min_lv(int type) const;
  // The first row at or above the own level; null when every row is below.
  const level_compare* get_guide_level_compare() const;
  const guide_priority* get_guide_priority() const;
  bool is_condition_valid(int value, int type) const;
  // At most three types, in priority order; none without a row.
  std::vector<int> get_fail_guide_type() const;
  // The players the town shows: the distinguished ones first (at most a third
  // of the limit), then the others in a random order, up to 90 % of the limit.
  void calc_show_player();
  int shown_player_limit() const;
  // A friend record before none; online before offline; then the higher level.
  static bool sort_friend_fun_t(const friend_kernel_simple* a, const friend_kernel_simple* b);
  // Titles and achievements of the lists, by id (null: none).
  chenghaoElem* get_chenghaoElem(unsigned id);
  achievementEle* get_chengjiuElem(unsigned id);
  bool is_already_reward_achievement_id(unsigned id);
  // The first shown title that is set and is not `id`, else 0.
  unsigned check_is_title(unsigned id) const;
  void refresh_chenghao_item(const chenghaoElem& element);
  void refresh_achievement_item(const achievementEle& element);
  const achievement_item* get_achievement_item(int id) const;
  // That player's four shown titles: of a player in view from its summary, else
  // from the cached data (zeros, and false, for a player not known).
  bool get_chenghao_show(unsigned uid, unsigned out[4]);
  // 0xRRGGBB with red in the low byte: white, as no colour rule is configured.
  unsigned get_player_name_color(unsigned uid) const;
  // Date-time texts: the local time of "%d-%d-%d %d:%d:%d", -1 when unreadable.
  static int str_to_time_t(const char* text, const char* format = "%d-%d-%d %d:%d:%d");
  static int NowTime();
  // start < now < end.
  static bool IsValidTime(int start, int end, int now);
  void init_avalid_activity_group();
  std::vector<activity_group> get_avalid_activity_group() const;
  bool is_can_open_activity_all() const;
  std::vector<activity_group> valid_activity_groups;
  // 1 when an item of the type worn by an active general (the one given, or
  // any for -1) is below the own level and its upgrade is affordable, else 0.
  int is_can_enhance_equip2(int type, int general) const;
  // With other -1 and type 7: a wing of an active general with a next level,
  // an affordable wing rule and its materials held; else as above for the
  // equipment of every type but `other`.
  int is_can_enhance_equip(int type, int other, int general) const;
  // With other -1: an item of the type worn by an active general whose wing
  // rule names what it becomes, at the rule's level, affordable, with the
  // rule's materials held.
  int is_can_evolve_equip(int type, int other, int general) const;
  // Gem inlay: an item (of the type, or with other >= 0 any equipment but
  // `other`) worn by an active general with a socket whose next level's gem
  // is held and whose money and gold costs are covered. The second form
  // needs a general (-1 gives 0).
  int is_can_inlay_equip(int type, int other, int general) const;
  int is_can_inlay_equip2(int type, int general) const;
  // Engraving: an equipment (of the type; the first form any but wings) worn
  // by an active general whose type has an engraving stone, with a level
  // left to fill whose stones are held and whose cost is covered.
  int is_can_grave_equip(int unused_a, int unused_b, int general) const;
  int is_can_grave_equip2(int type, int general) const;
  // Skills of active generals (of the skill id; the first form any set id)
  // below their general's level with a next level and a rule row whose
  // general level, coins and skill currency are reached.
  int is_can_skill_enhance(int unused_a, int unused_b, int general) const;
  int is_can_skill_enhance2(int kind, int general) const;
  // The equipment of the type worn by active generals (the one given, or any
  // for -1): whether there is one, and how many over all active generals.
  bool is_same_equip_general(int type, int general) const;
  int get_number_from_item_type(int type) const;
  // The stars of the maps of the open sections (0 to the scene limit) of the
  // stage kinds, and whether they reach the need of the current chest row.
  int get_current_star_number() const;
  bool is_can_reward_three_treasure_box() const;
  // The head record's money reaches the cost.
  bool is_affordable(int cost) const;
  // Worn by an active general (the one given, or any for -1).
  bool worn_by_active(const item_info& item, int general) const;
  // Below the own level, with an upgrade rule at its level that is affordable.
  bool upgrade_affordable(const item_info& item) const;
  // One of the item's sockets can take its next gem now.
  bool inlay_ready(const item_info& item) const;
  // The item's type has an engraving stone and its next engraving is covered.
  bool grave_ready(const item_info& item) const;
  bool skill_ready(const skill_info& skill) const;

  // The own role's place in the town.
  float town_pos[4];
  int current_town;
  int next_map;
  int bag_columns, bag_rows, bag_word;
  unsigned short soul_draw_count;
  // The offered souls of the last draw, and the misc word of the draw answers.
  soul_simple_for_client soul_draw[25] = {};
  unsigned soul_draw_size = 0;
  unsigned soul_misc_word = 0;
  int report_guard = 0;            // position reports in progress
  int next_report_time = 0;        // frame-clock seconds before which no position is reported
  int next_in_view_refresh = 0;    // frame-clock seconds: when the players in view are asked again

  // ---- the player model ---------------------------------------------------------
  // The own record for the own uid, a cached one, or null.
  player_cache_data* get_cache_player_info(unsigned uid);
  void remove_cache_player(unsigned uid);
  // The VIP row of the own VIP level into vip_row.
  void refresh_vip();
  // scene_limit from the unlocked-scene bits 16 to 31.
  void calc_scene_limit();
  // Stamina gained while away: 5 a half hour while below the VIP row's cap
  // (the last step may pass it by up to 4).
  void calc_tili();
  // Sets a general's experience and the level the role table gives it; for
  // general 0 the head record's too. The second adds to the experience.
  void update_general_exp(unsigned exp, unsigned general);
  void update_general_dlt_exp(unsigned delta, unsigned general);
  // The text record of the task's slot (filled through the script when it
  // does not name the task yet), or null for a task in no slot.
  task_data_t* get_task_data(unsigned task);
  // Every slot's text, as get_task_data.
  void init_task_data();
  // The scripts are ready (the town's first start): every slot's text again.
  void on_lua_init();
  // The slot to track: the first of 0-12 whose task can be shown; -1 when none.
  int get_valid_task() const;
  // The town scene of a map that is a section's scene, else the current town.
  int get_scene_id(int map) const;
  // Moves to a section's town and keeps the choice in the settings (sent).
  void goto_scene(int section);
  // The first-recharge gift through the script: word 0 its coin amount, word 1 its item.
  tmp_data_lua_t* get_first_charge_data();
  // The last own general with that id (0: the own role), or null.
  general_info* get_general(unsigned general);
  // The template of general 0, or 14000 without one.
  unsigned get_mastar_general_dict();
  soul_info* get_soul(unsigned soul);
  // That player's game role with the role id, or null.
  game_role_info* get_player_comat_info(unsigned uid, unsigned role);
  // A friend's record from the player in view, else from the cache.
  void update_friend_simple(unsigned uid);
  // Asks the data of every friend without them.
  void init_friend_info();
  friend_kernel_simple* get_friend_info(unsigned uid);
  // A player enters the view: shown while the town shows fewer than 90 % of
  // the density's limit (110 % when forced).
  void on_enter_player(unsigned uid, int force);
  void on_leave_player(unsigned uid);
  // The own item, or null.
  item_info* get_item_info(unsigned id);
  bool has_item(unsigned template_id) const;
  // The amount of the own items of a template (only those not worn when asked).
  int calc_item_amount(unsigned template_id, bool only_unworn) const;

  unsigned system_words[2] = {};  // of the last own player data
  vip_item vip_row = {};          // the own VIP level's row, without its text
  int current_section = 0;        // the settings block's section index
  int scene_limit = 0;
  int next_comat_time = 0;        // frame-clock seconds before which no combat change is shown
  unsigned economy_misc_word = 0;
  int guide_record[4] = {};       // the running guide; word 0 its kind

  // The reward id whose notice is shown (0: none).
  int pending_reward_id = 0;

  // Other players' data by uid, at most kOtherPlayerCapacity; a record keeps
  // its address while it stays cached.
  static constexpr std::size_t kOtherPlayerCapacity = 16;
  std::map<unsigned, std::unique_ptr<player_cache_data>> other_players;

  // Battle groups.
  int current_group = -1;           // -1: none; the room's kind is battle_type below
  int group_state = 0;
  std::vector<unsigned> group_ready;  // member uids loaded
  int group_list_time = 0;         // frame-clock seconds of the last whole list
  unsigned group_sequence = 0;     // of the last list or update
  std::map<unsigned, normal_group_info> groups;
  std::map<unsigned, unsigned> group_states;  // by group id: the state word of the group steps

  // The own mine.
  static constexpr int kMineWorkers = 4;
  unsigned mine_id = 0;
  int mine_time = 0;
  mine_worker mine_workers[kMineWorkers] = {};

  // The ring of the last notice and chat lines.
  static constexpr int kNoticeRing = 15;
  int notice_index = 0;           // 0 to 15: where the next line goes (15 wraps to 0)
  int notice_total = 0;
  notice_entry notices[kNoticeRing] = {};

  // Friends, and the players in view with the uids the town shows.
  // 0x1 the script engine started (it lives for the process, so a reset keeps
  // the bit), 0x4 the friend list is in, 0x8 their data were asked.
  static constexpr unsigned kScriptsStarted = 0x1, kFriendListLoaded = 0x4;
  unsigned friend_flags = 0;
  std::map<unsigned, friend_kernel_simple> friends;
  std::map<unsigned, player_kernel_simple> players_in_view;
  std::set<unsigned> shown_players;

  unsigned unlock_word = 0;    // the unlock notice's third word
  zone_yuenan_t zone = {};     // the zone event's data and text
  char zone_text[36] = {};

  // ---- kept for the scenes and screens, which read and write them ---------------
  // Battle and room (the room id is current_group).
  int battle_type = 0;          // 0 dungeon, 1 arena, 2 group, 3 world boss or activity, 4 endless, 10 opening;
                                // the room answers' kind word
  int endless_battle = 0;       // 1 exactly for battle type 4
  int arena_flag = 0;
  unsigned pk_opponent_uid = 0;
  int last_group_entered = 0;
  int pending_group = 0;
  int cleared_stage_count = 0;
  int hero_config_id = 0;       // the opening battle's role
  int relife_counter = 0;       // revives asked for through the second revive screen
  // Display, stages and sound.
  std::set<unsigned> battle_armatures;  // armature ids the battle displays use
  std::set<int> preloaded_sounds;
  int last_chosen_stage = 0;
  int portal_stage = 0;
  int task_stage_twice = 0;     // the running task counts its stage twice (set by the HUD's task action)
  int battle_sub_mode = 0;
  // Connection and login.
  int recovery_command = 0;     // a HUD command run once when the town is shown again
  int login_mode = 0;           // 0 normal, 1 connection to be given up, 2 after logout or account switch
  int reconnect_permission = 0;
  int quick_resume = 0;
  int reconnect_notice_time = 0;
  int account_state = 0;        // 0 playing, 1 kicked, 2 logging out or switching
  int short_pause = 0;          // the app resumed within 60 s
  int server_close_mode = 0;
  int reconnect_flag = 0;
  int channel_login_on_entry = 0;
  int login_deadline = 0;
  int login_notice_shown = 0;
  // Settings.
  int display_setting = 0;      // other players: 0, 1, 2
  int display_setting2 = 0;
  int joystick_setting = 0;
  // Tasks and guide (-1: none).
  int tracked_task_slot = -1;
  int continue_task_slot = -1;
  int world_map_task_slot = -1;
  int tracker_row_tapped = -1;
  int guide_step = 0;
  int guide_flag = 0;
  int guide_counter = 0;
  // 1 while the recharge or month-card screen is shown.
  int recharge_screen_shown = 0;
  int month_card_screen_shown = 0;
  std::string hot_config_server_text;

  // The title and achievement lists asked with get_chenghao / get_achievement.
  CGetChengHaoResponse title_list;
  CGetAchievementResponse achievement_list;
  bool title_list_received = false, achievement_list_received = false, list_quiet = false;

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
  // Runs a script function that fills the scratch records (see above).
  bool call_script_filler(const char* function);
  // A non-zero result of an answer: its text shown, and true.
  bool refused(unsigned result);
  // The first of the 15 task slots holding the task, or null.
  const task_slot* find_task_slot(unsigned task) const;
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
  int on_tmp_info_nofiy(PHDR& header, CMessageBody* msg);
  // Answers that grant a reward: the result's text, or the reward id kept.
  template <class Answer> int on_reward_answer(PHDR& header, CMessageBody* msg);
  // Answers whose result word alone matters: its text when not 0.
  template <class Answer> int on_result_answer(PHDR& header, CMessageBody* msg);
  int on_reward_notify(PHDR& header, CMessageBody* msg);
  int on_notice_notify(PHDR& header, CMessageBody* msg);
  int on_get_mail_info(PHDR& header, CMessageBody* msg);
  int on_set_mail_state(PHDR& header, CMessageBody* msg);
  int on_new_mail_response(PHDR& header, CMessageBody* msg);
  // Battle groups.
  int on_new_group(PHDR& header, CMessageBody* msg);
  int on_enter_group(PHDR& header, CMessageBody* msg);
  int on_leave_group(PHDR& header, CMessageBody* msg);
  int on_set_game_state(PHDR& header, CMessageBody* msg);
  int on_game_state_notify(PHDR& header, CMessageBody* msg);
  int on_get_group_info(PHDR& header, CMessageBody* msg);
  int on_get_group_update(PHDR& header, CMessageBody* msg);
  void take_group(unsigned result, unsigned group, unsigned short kind, unsigned map);
  void apply_group_step(const group_step& step);
  // Tasks.
  int on_task_state_notify(PHDR& header, CMessageBody* msg);
  int on_task_accept_response(PHDR& header, CMessageBody* msg);
  int on_task_cancel_response(PHDR& header, CMessageBody* msg);
  int on_daily_taskinfo_notify(PHDR& header, CMessageBody* msg);
  // Clears the 15 slots and places the answer's tasks by their kind.
  void place_tasks(const std::vector<task_info>& tasks);
  // The first branch slot (1 to 12) that is free (or done, when asked), else 14.
  int free_branch_slot(bool done_counts_free) const;
  // A slot's text through the script (the daily slot's from G0-G3); with
  // `again` even when the text already names the task.
  void fill_task_text(int slot, bool again);
  void set_task_state(unsigned task, unsigned state);
  int on_get_player_misc_data_response(PHDR& header, CMessageBody* msg);
  // The own mine.
  int on_get_coin_wajinkuang(PHDR& header, CMessageBody* msg);
  int on_worker_join(PHDR& header, CMessageBody* msg);
  int on_kuang_close_notify(PHDR& header, CMessageBody* msg);
  int on_kuang_close_response(PHDR& header, CMessageBody* msg);
  int on_kuang_recruit_work(PHDR& header, CMessageBody* msg);
  int on_work_for_wajinkuang(PHDR& header, CMessageBody* msg);
  // Friends and players in view.
  int on_get_friend(PHDR& header, CMessageBody* msg);
  int on_add_friend(PHDR& header, CMessageBody* msg);
  int on_delete_friend(PHDR& header, CMessageBody* msg);
  int on_momo_friend(PHDR& header, CMessageBody* msg);
  int on_player_active_notify(PHDR& header, CMessageBody* msg);
  // Titles and achievements: 1345 once both lists are in, unless quiet.
  int on_get_chenghao_info(PHDR& header, CMessageBody* msg);
  int on_get_achievement_info(PHDR& header, CMessageBody* msg);
  void lists_received();
  // A title's new state, active (0x2117) or shown (0x2119), replaces its entry.
  int on_chenghao_state(PHDR& header, CMessageBody* msg);
  // The others.
  int on_change_role_name_response(PHDR& header, CMessageBody* msg);
  int on_unlock_battle_notify(PHDR& header, CMessageBody* msg);
  int on_unlock_change_notify(PHDR& header, CMessageBody* msg);
  int on_endless_notify(PHDR& header, CMessageBody* msg);
  int on_comsuption_activity(PHDR& header, CMessageBody* msg);
  int on_get_zone_yuenan_info(PHDR& header, CMessageBody* msg);
  int on_get_exp_ext_reward(PHDR& header, CMessageBody* msg);
  int on_get_7day_reward(PHDR& header, CMessageBody* msg);
  int on_get_repay_reward(PHDR& header, CMessageBody* msg);
  int on_get_zhuanpan_reward(PHDR& header, CMessageBody* msg);
  int on_open_new_player_sp(PHDR& header, CMessageBody* msg);
  int on_buy_tili(PHDR& header, CMessageBody* msg);
  // Purchases that show the bought picture on success.
  template <class Answer> int on_bought(PHDR& header, CMessageBody* msg);
  int on_rixinyisan_response(PHDR& header, CMessageBody* msg);
  int on_platform_recharge(PHDR& header, CMessageBody* msg);
  int on_use_active_code(PHDR& header, CMessageBody* msg);
  int on_bind_invite_response(PHDR& header, CMessageBody* msg);
  int on_server_notify(PHDR& header, CMessageBody* msg);
  int on_gi_game_over_notify(PHDR& header, CMessageBody* msg);
  // Souls, generals, skills, game roles.
  int on_new_soul_response(PHDR& header, CMessageBody* msg);
  int on_update_soul_response(PHDR& header, CMessageBody* msg);
  int on_move_soul_response(PHDR& header, CMessageBody* msg);
  int on_soul_decompose_response(PHDR& header, CMessageBody* msg);
  int on_soul_compose_response(PHDR& header, CMessageBody* msg);
  int on_new_general(PHDR& header, CMessageBody* msg);
  int on_general_info_notify(PHDR& header, CMessageBody* msg);
  int on_set_general_state(PHDR& header, CMessageBody* msg);
  int on_charm_general(PHDR& header, CMessageBody* msg);
  int on_new_skill_notify(PHDR& header, CMessageBody* msg);
  int on_update_skill_response(PHDR& header, CMessageBody* msg);
  int on_comat_change_notify(PHDR& header, CMessageBody* msg);
  // The scene of a section of the scene resources; 0 for none.
  static int section_scene(int section);
  // The quick values of a player_calc.
  void take_calc(const player_calc& calc);
  // Items.
  int on_new_item_notify(PHDR& header, CMessageBody* msg);
  int on_item_change_notify(PHDR& header, CMessageBody* msg);
  int on_sale_item_response(PHDR& header, CMessageBody* msg);
  int on_equipment_item_response(PHDR& header, CMessageBody* msg);
  int on_update_item_response(PHDR& header, CMessageBody* msg);
  int on_slot_item_response(PHDR& header, CMessageBody* msg);
  int on_sp_item_response(PHDR& header, CMessageBody* msg);
  int on_use_item_response(PHDR& header, CMessageBody* msg);
  int on_day_change_notify(PHDR& header, CMessageBody* msg);
  int on_economy_change(PHDR& header, CMessageBody* msg);
  // The own item map and its index, which every change keeps in step.
  void insert_item(const item_info& item);
  void _delete_item(unsigned id);
  // amount := amount (or += with `add`); 1292 (id, 2) while above 0, else
  // 1292 (id, 1) and the item is deleted.
  void _change_item(unsigned id, unsigned amount, bool add);
  // Another player's data into the cache.
  void cache_other_player(const CGetPlayerInfoResponse& msg);
  int on_heart_beat(PHDR& header, CMessageBody* msg);
  // Configuration hot update.
  int on_get_hotconfig_feature(PHDR& header, CMessageBody* msg);
  int on_hot_config_change(PHDR& header, CMessageBody* msg);
  int on_get_hotconfig_context(PHDR& header, CMessageBody* msg);
  // Queues the listed tables whose digests differ from the configuration's.
  void take_hot_list(const simple_id_and_name* files, unsigned count);
  // Frees the chunk buffer: no table is being fetched.
  void end_hot_fetch();
  // Checks the assembled table against its announced digest, writes it, and
  // goes on with the queue.
  void complete_hot_table(int index);
  // Payments.
  int on_check_iap_receipt(PHDR& header, CMessageBody* msg);
  int on_pay_notify(PHDR& header, CMessageBody* msg);
  int on_recharge(PHDR& header, CMessageBody* msg);
  // Derived queries.
  int on_get_online_player(PHDR& header, CMessageBody* msg);
  int on_chenghao_notify(PHDR& header, CMessageBody* msg);
  int on_achievement_notify(PHDR& header, CMessageBody* msg);
  // The lowest bag place not used by a soul in the bag nor in `taken`.
  int free_bag_place(const std::set<unsigned>& taken) const;
  // The suit items (types 0-6) general 0 wears.
  std::vector<const item_info*> suit_of_general0() const;
  int on_be_kick(PHDR& header, CMessageBody* msg);

  unsigned capacity_;
  char* buffer_;  // the dispatch buffer: one decoded message at a time
};
