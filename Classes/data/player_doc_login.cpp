// The login and connection machine: which server each slot of the network
// thread connects to, when the client logs in and asks for the player's data,
// and the answers and reports that move it on.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/protocol/internal_messages.h"
#include "Classes/protocol/messages_group.h"
#include "Classes/protocol/messages_login.h"
#include "Classes/protocol/messages_player_info.h"
#include "Classes/protocol/messages_shop.h"
#include "Classes/runtime/PluginChannel.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "engine_ext/window_functions.h"
#include "message_queue/thread_log.h"

namespace {

// Requests and answers. MSGID_PLAYER_INFO is never posted in this code: it is the key under which
// the wait notice of a connect and login is started and cancelled.
enum : unsigned {
  MSGID_GET_SERVER_LIST = 0x1001,
  MSGID_GET_VERSION_CHECK = 0x1003,
  MSGID_LOGIN = 0x2001,
  MSGID_REGISTER = 0x2004,
  MSGID_REGISTER_ANSWER = 0x2005,
  MSGID_PLAYER_INFO = 0x2007,
  MSGID_GET_LOGIN_NOTICE = 0x20d6,
};

// The server types of the configuration's server table.
constexpr short kGameServer = 1;
constexpr short kAccountServer = 2;
// The slots of the network thread.
constexpr int kGameSlot = 1;
constexpr int kAccountSlot = 2;
constexpr int kThirdSlot = 3;
// The parts of the data requests of a fresh login.
constexpr unsigned kAllMiscParts = 0xFFFF;
constexpr unsigned kAllPlayerParts = 0x80FFFFFF;
// The version-table ids sent with the version check.
constexpr int kVersionIds[] = {0, 1, 2, 3};
// Texts of the string table.
constexpr int kTextReconnectFailed = 21792;

// The automatic pick among the game servers: sort word descending, then id descending.
bool picked_before(const server_item* a, const server_item* b) {
  // Used with std::min_element, so "less" means preferred. Of (sort 5, id 1), (sort 5, id 9) and
  // (sort 3, id 20) it picks id 9: the higher sort wins, and the id settles the tie.
  if (a->sort != b->sort) return a->sort > b->sort;
  return a->id > b->id;
}

}  // namespace

// Each call that finds a server moves on to the next account server: account_server_tries is both
// the count of tries and the ordinal looked up, raised once the connect has been posted.
void player_doc::connect_account_server() {
  LOG_INFO("connect_account_server");
  const global_config_t* config = singleton_t<global_config_t>::instance();
  // The size is that of the whole table, servers of other types included, so the account servers
  // usually run out first at the null check below. An empty table ends here, 0 against 0.
  if (std::size_t(login.account_server_tries) == config->servers().size()) return;
  const server_item* server = config->get_server_item(kAccountServer, login.account_server_tries);
  if (!server) return;  // every account server was tried
  // set_server takes its address from these fields, so they are filled before it is called.
  copy_field(login.account_server_ip, server->ip);
  login.account_server_port = server->port;
  set_server(kAccountSlot, 0);
  ++login.account_server_tries;
}

// Points the game slot at a server. An id of 0 keeps the current choice; another id becomes both
// the game and the pay server. Returns 0 once the request is posted, or 1 when the table has no
// such id; the address fields then stay as they were, while login.server_id already holds the new
// id.
int player_doc::connect_master_server(int server_id, int close_flag, bool wait) {
  if (server_id != 0) {
    login.server_id = server_id;
    login.pay_server = server_id;
  }
  const server_item* server = singleton_t<global_config_t>::instance()->get_server_item(login.server_id);
  if (!server) {
    LOG_WARN("connect_master_server: no server %d", login.server_id);
    return 1;
  }
  copy_field(login.game_server_ip, server->ip);
  copy_field(login.game_server_name, server->name);
  login.game_server_port = server->port;
  set_server(kGameSlot, close_flag);
  // The wait covers the login and the data as well as the connect: it ends when NET_PLAYER_DATA is
  // handled or the login is refused.
  if (wait) CCNotificationLayer::instance()->wait_response(MSGID_PLAYER_INFO, kConnectWaitDelay, kConnectWaitTimeOut);
  return 0;
}

// Builds the request from the address the login state holds for that slot, so callers fill those
// fields first. Any slot other than the account and third ones takes the game server's address.
// The message goes to the slot it describes, and a close request carries the address too.
void player_doc::set_server(int slot, int close) {
  CInternalSetServer msg;
  msg.server_kind = unsigned(slot);
  msg.close_flag = unsigned(close);
  if (slot == kAccountSlot) {
    copy_field(msg.host, login.account_server_ip);
    msg.port = login.account_server_port;
  } else if (slot == kThirdSlot) {
    copy_field(msg.host, login.third_server_ip);
    msg.port = login.third_server_port;
  } else {
    copy_field(msg.host, login.game_server_ip);
    msg.port = login.game_server_port;
  }
  PostServerMessage(MSGID_INTERNAL_SET_SERVER, &msg, slot);
}

// Logs in with the account already stored in login. do_net_next calls it after a connect when
// auto_login is set, and on_login_response calls it again when the server asks for a repeat.
void player_doc::login_normal() {
  CLoginRequest msg;
  copy_field(msg.account, login.account_name);
  copy_field(msg.channel_id, login.channel_id);
  msg.server_id = unsigned(login.server_id);
  copy_field(msg.text, idfa);
  msg.name_count = 0;
  msg.login_number = unsigned(login.login_value);
  PostServerMessage(MSGID_LOGIN, &msg, CHANNEL_GAME);
}

// Registers the stored account as a new role. A successful answer counts as a login:
// on_register_response goes straight to NET_LOGGED_IN without calling login_normal.
void player_doc::register_role() {
  CRegisterRequest msg;
  copy_field(msg.account, login.account_name);
  copy_field(msg.user_id, login.user_id);
  copy_field(msg.text1, login.pass_text);
  copy_field(msg.channel_id, login.channel_id);
  msg.server_id = unsigned(login.server_id);
  msg.word1 = unsigned(login.guest_flag);
  msg.word2 = unsigned(login.role_kind);
  copy_field(msg.text2, login.role_name);
  copy_field(msg.text3, idfa);
  msg.name_count = 0;
  PostServerMessage(MSGID_REGISTER, &msg, CHANNEL_GAME);
}

// Makes up a guest account from random numbers. lrand48 gives at most 2147483647, ten digits, so
// the longer text is "pn" plus 20 digits, 22 characters, well within the buffer.
void player_doc::make_role() {
  char text[64];
  std::snprintf(text, sizeof text, "%ld", lrand48());
  copy_field(login.user_id, text);
  std::snprintf(text, sizeof text, "pn%ld%ld", lrand48(), lrand48());
  copy_field(login.pass_text, text);
  copy_field(login.channel_id, kDefaultChannel);
  // The user id and channel id are set before the account name is made, the same order as in
  // set_channel_account.
  login.make_account_name();
  login.guest_flag = 1;
}

bool player_doc::set_channel_account(const char* user_id, const char* channel_id) {
  // Both go into the account file line by line: a line break in them would
  // move the later lines, the developer flags among them.
  if (std::strpbrk(user_id, "\r\n") || std::strpbrk(channel_id, "\r\n")) {
    LOG_ERROR("channel account with a line break in its user id or channel id refused; the previous one kept");
    return false;
  }
  copy_field(login.user_id, user_id);
  copy_field(login.channel_id, channel_id);
  // A cut name is logged but still accepted: false is returned only for a line break, and then
  // nothing has been changed.
  if (!login.make_account_name()) LOG_WARN("account name cut to %zu bytes", sizeof login.account_name - 1);
  return true;
}

void player_doc::report_game_info(int event) {
  LOG_INFO("invoke report_game_info %d", event);
  PluginChannel* channel = PluginChannel::getInstance();
  const bool supported = channel->isFunctionSupported("submitLoginGameRole");
  LOG_INFO("isFunctionSupported submitLoginGameRole %d", supported ? 1 : 0);
  if (!supported) return;
  // The uid and creation time come from data.login, the copy take_login makes when the server
  // accepts; the server id and name come from login, the current choice.
  const login_info& active = data.login;
  LOG_INFO("channel support submitLoginGameRole, uid %d, server id %d", int(active.uid), login.server_id);
  submit_gameinfo info = {};
  info.uid = int(active.uid);
  // The name can still be empty just after a registration, since the report goes out before the
  // data requests; uid 1001 is then reported as "uid=1001".
  if (data.own.kernel.name[0]) {
    copy_field(info.role_name, data.own.kernel.name);
  } else {
    std::snprintf(info.role_name, sizeof info.role_name, "uid=%u", active.uid);
  }
  info.level = quick.m_level;
  info.server_id = login.server_id;
  copy_field(info.server_name, login.game_server_name);
  info.event = event;
  info.vip_level = quick.m_vip_level;
  info.role_create_time = active.role_create_time;
  channel->submitLoginGameRole(&info);
}

// Carries out the step that belongs to the current net_state. Handlers set the state first and
// then call this; on_get_server_list and a closed game slot only set the state, so their connect
// waits for the next call.
void player_doc::do_net_next() {
  switch (login.net_state) {
    case NET_ACCOUNT_CONNECTED:
      get_version_check();
      get_login_notice();
      // Asked for last: its successful answer closes the account connection, which the two
      // requests above also use.
      get_server_list();
      break;
    case NET_SERVER_CHOSEN:
      // The list handler chooses only an id. The address sent here is the one in login's game
      // server fields, which connect_master_server fills.
      set_server(kGameSlot, 0);
      login.net_state = NET_GAME_CONNECTING;
      CCNotificationLayer::instance()->wait_response(MSGID_PLAYER_INFO, kWaitDelay, kWaitTimeOut);
      break;
    case NET_GAME_CONNECTED:
      // Without auto_login the machine rests here until login_normal or register_role is called.
      if (login.auto_login) login_normal();
      break;
    case NET_LOGGED_IN:
      // The uid is read from data.login, so take_login must have run before this state is entered.
      get_player_misc_data(data.login.uid, kAllMiscParts);
      get_player_info(data.login.uid, kAllPlayerParts);
      get_hot_config_feature();
      break;
    case NET_PLAYER_DATA:
      login.net_state = NET_READY;
      CCNotificationLayer::instance()->cancel_wait_response(MSGID_PLAYER_INFO);
      // Cleared when the player's data has arrived, not on the connect, so connections that drop
      // before that keep adding up.
      net_fail_count = 0;
      break;
    case NET_GAME_LOST:
      // Reconnects to the same address, without the wait notice that the first connect raises.
      set_server(kGameSlot, 0);
      login.net_state = NET_GAME_CONNECTING;
      break;
    default:
      break;
  }
}

void player_doc::get_version_check() {
  const global_config_t* config = singleton_t<global_config_t>::instance();
  CGetVersionCheckRequest msg;
  for (int id : kVersionIds) {
    // An id the table lacks is sent as 0, keeping the positions fixed: with only ids 0 (version
    // 12) and 2 (version 7) present, the request carries 12, 0, 7, 0.
    auto it = config->version_table.find(id);
    msg.versions[msg.count++] = it == config->version_table.end() ? 0u : unsigned(it->second.v);
  }
  PostServerMessage(MSGID_GET_VERSION_CHECK, &msg, CHANNEL_ACCOUNT);
}

void player_doc::get_login_notice() {
  CBuyJinyinFubenRequest msg;
  // On a first run this may still be 0, because the request leaves before the server list has been
  // answered.
  msg.argument = unsigned(login.server_id);
  PostServerMessage(MSGID_GET_LOGIN_NOTICE, &msg, CHANNEL_ACCOUNT);
}

void player_doc::get_server_list() {
  CGetServerListRequest msg;
  PostServerMessage(MSGID_GET_SERVER_LIST, &msg, CHANNEL_ACCOUNT);
}

// ---- handlers -----------------------------------------------------------------

int player_doc::on_report_net_state(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CInternalNetState*>(body);
  const int slot = int(msg->server_kind);
  switch (msg->event) {
    case CInternalNetState::CONNECTED:
      if (slot == kAccountSlot) {
        login.net_state = NET_ACCOUNT_CONNECTED;
      } else if (slot == kGameSlot) {
        login.net_state = NET_GAME_CONNECTED;
        // A new game connection gets the full allowance of repeated logins again.
        login_again_count = 0;
        CCNotifyAllMessageWnd(WM_GAME_CONNECTED, 1, 0);
      }
      do_net_next();
      break;
    case CInternalNetState::CONNECT_FAILED:
      if (slot == kAccountSlot) {
        show_float_message("account connect fail!", 0);
      } else if (slot == kGameSlot) {
        ++net_fail_count;
        reconnect_prompt = 0;
        CCNotifyAllMessageWnd(WM_GAME_CONNECTION_LOST, 1, net_fail_count);
        // take_login sets the deadline, so failures within kReconnectWindow of a login raise no
        // message, only the notification above.
        if (login.reconnect_deadline < now()) show_float_message(kTextReconnectFailed);
      }
      break;
    case CInternalNetState::CLOSED:
      if (slot == kAccountSlot) {
        // on_get_server_list closes this slot itself after choosing a server. That expected close
        // must not undo NET_SERVER_CHOSEN, so only the earlier states fall back to idle; this
        // relies on the order of the state values.
        if (login.net_state <= NET_ACCOUNT_CONNECTED) login.net_state = NET_IDLE;
      } else if (slot == kGameSlot) {
        login.net_state = NET_GAME_LOST;
        ++net_fail_count;
        CCNotifyAllMessageWnd(WM_GAME_CONNECTION_LOST, 1, net_fail_count);
      }
      break;
    default:
      LOG_WARN("connection report %u of slot %d not known", msg->event, slot);
      break;
  }
  return 0;
}

int player_doc::on_get_server_list(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CGetServerListResponse*>(body);
  // A failed answer changes nothing and leaves the account connection open.
  if (msg->result != 0) return 0;
  global_config_t* config = singleton_t<global_config_t>::instance();
  for (unsigned i = 0; i < msg->server_count; ++i) {
    const server_t& entry = msg->servers[i];
    server_item& server = config->add_server_item(entry.server_id);
    copy_field(server.name, entry.name);
    copy_field(server.ip, entry.host);
    server.id = entry.server_id;
    server.port = entry.port;
    server.flag = entry.flags;
    server.sort = int(entry.weight);
    // The list carries no type; without this the automatic pick below would pass over the entry.
    server.type = kGameServer;
  }
  // Keeps the server's own count, which may exceed the three entries stored. With 5 announced, the
  // count is 5 and three are kept; with 1, the other two are cleared.
  recent_server_count = msg->recent_count;
  const unsigned kept = std::min<unsigned>(msg->recent_count, 3);
  for (unsigned i = 0; i < 3; ++i) {
    recent_servers[i] = i < kept ? recent_server{msg->recent[i].weight, msg->recent[i].server_id} : recent_server{};
  }
  // An earlier choice stands; otherwise the heaviest recent server is taken. Weights 10, 30, 30
  // give the second, as a tie does not replace it, and an entry of weight 0 is not chosen.
  if (login.server_id == 0) {
    unsigned best_weight = 0;
    for (unsigned i = 0; i < kept; ++i) {
      if (recent_servers[i].weight > best_weight) {
        best_weight = recent_servers[i].weight;
        login.server_id = int(recent_servers[i].server_id);
      }
    }
  }
  if (login.server_id == 0) {
    std::vector<const server_item*> candidates;
    for (const auto& [id, server] : config->servers()) {
      if (server.type == kGameServer && !(server.flag & server_t::NEVER_PICKED)) candidates.push_back(&server);
    }
    // With no candidate min_element would return end(), which must not be dereferenced; the server
    // id then stays 0.
    if (!candidates.empty()) {
      login.server_id = int((*std::min_element(candidates.begin(), candidates.end(), picked_before))->id);
    }
  }
  set_server(kAccountSlot, 1);
  login.net_state = NET_SERVER_CHOSEN;
  return 0;
}

int player_doc::on_get_version_check(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CGetVersionCheckResponse*>(body);
  if (msg->result == 0) singleton_t<global_config_t>::instance()->load_version1_str(msg->text);
  return 0;
}

int player_doc::on_get_login_notice(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CGetLoginNoticeResponse*>(body);
  login_notices.clear();
  // Bounded by the array's capacity as well as by the announced count, so a larger count cannot
  // read past the notices.
  for (unsigned i = 0; i < msg->count && i < CGetLoginNoticeResponse::kNoticeCapacity; ++i) {
    login_notices.emplace_back(msg->notices[i]);
  }
  return 0;
}

// Shared by the login and register answers. It copies login into data.login and then overwrites
// the session's own values, so the copy has to come first; login itself remains the input for the
// next attempt.
void player_doc::take_login(unsigned uid, int login_value, int role_create_time) {
  data.login = login;
  data.login.login_time = now();
  data.login.uid = uid;
  data.login.login_value = login_value;
  data.login.role_create_time = role_create_time;
  ++login_count;
  ++channel_report_count;
  CInternalSetUser set_user;
  set_user.uid = uid;
  set_user.login_word1 = data.login.extra_word1;
  set_user.login_word2 = data.login.extra_word2;
  set_user.login_value = unsigned(login_value);
  // Posted before the callers run do_net_next, so the user is set ahead of the data requests on
  // the same channel.
  PostServerMessage(MSGID_INTERNAL_SET_USER, &set_user, CHANNEL_GAME);
  login.reconnect_deadline = data.login.login_time + kReconnectWindow;
  PluginChannel::getInstance()->setGameUid(int(uid));
}

int player_doc::on_login_response(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CLoginResponse*>(body);
  LOG_INFO("login %s %s. result %d, pay server %d", msg->account, msg->text, int(msg->result), int(msg->pay_server));
  if (msg->result != 0) {
    CCNotificationLayer::instance()->cancel_wait_response(MSGID_PLAYER_INFO);
    if (msg->result == CLoginResponse::RESULT_LOGIN_AGAIN) {
      // The count grows only over consecutive requests to log in again; a success, another failure
      // or a new game connection clears it. At the limit nothing more is sent.
      if (login_again_count < kLoginAgainLimit) {
        ++login_again_count;
        login_normal();
      } else {
        LOG_WARN("login: asked to log in again %d times in a row; giving up", login_again_count);
      }
    } else {
      login_again_count = 0;
      // The result code doubles as the string table id of the message.
      if (msg->result == CLoginResponse::RESULT_SHOWN) show_float_message(int(CLoginResponse::RESULT_SHOWN));
    }
    return 0;
  }
  login_again_count = 0;
  take_login(msg->uid, int(msg->login_number), int(msg->word2));
  // Set after take_login, which replaces data.login as a whole and would wipe them.
  data.login.pay_server = int(msg->pay_server);
  data.login.pay_flag = int(msg->pay_flag);
  login.net_state = NET_LOGGED_IN;
  do_net_next();
  if (data.login.pay_flag != 0) pending_payment = &PluginChannel::pay_product_sp;
  return 0;
}

int player_doc::on_register_response(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CRegisterResponse*>(body);
  CCNotificationLayer::instance()->cancel_wait_response(MSGID_REGISTER_ANSWER);
  if (msg->result != 0) {
    login.role_kind = 0;
    return 0;
  }
  // This answer's creation time is taken from the clock, as the role has just been made; a login
  // gets it from the server.
  take_login(msg->uid, int(msg->login_number), now());
  save_account_data();
  report_game_info(2);
  // The data requests go once, after the role is reported.
  login.net_state = NET_LOGGED_IN;
  do_net_next();
  return 0;
}

int player_doc::on_heart_beat(PHDR&, CMessageBody* body) {
  adjust_time(int(static_cast<const CResponseHeartBeat*>(body)->server_time));
  return 0;
}

int player_doc::on_be_kick(PHDR&, CMessageBody*) {
  // Only records the kick; the connection and net_state are left alone here.
  kick_reason = 1;
  kicked = 1;
  return 0;
}
