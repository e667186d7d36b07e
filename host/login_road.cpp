/*
 * Drives the login from the account server to a ready player and logs each stage. The work is
 * split in two: OnWndMsg() receives broadcasts and mostly records what happened in flags, and
 * step(), called repeatedly by the owner, reads those flags and the document's network state and
 * starts the next connection. start() must come first, as it sets the account and makes the first
 * connection attempt. The outcome leaves "running" once, for logged in or stopped, and step() does
 * nothing after that.
 */
#include "host/login_road.h"

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/protocol/internal_messages.h"
#include "Classes/protocol/messages_login.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "engine_ext/CCWnd.h"

namespace {

const char* state_name(int state) {
  switch (state) {
    case NET_IDLE: return "idle";
    case NET_ACCOUNT_CONNECTED: return "account server connected";
    case NET_SERVER_CHOSEN: return "server list in, game server chosen";
    case NET_GAME_CONNECTING: return "connecting the game server";
    case NET_GAME_CONNECTED: return "game server connected";
    case NET_LOGGED_IN: return "logged in, data asked";
    case NET_PLAYER_DATA: return "player data in";
    case NET_READY: return "ready";
    case NET_GAME_LOST: return "game server lost";
    default: return "?";
  }
}

constexpr unsigned kLoginAnswer = 0x2002;

}  // namespace

// The object is registered for message broadcasts for its whole life, so they are still printed
// after the road has ended.
login_road::login_road(FILE* out) : out_(out) { AddToMessageWnd(); }

login_road::~login_road() { RemoveMessageWnd(); }

player_doc* login_road::doc() const { return singleton_t<player_doc>::instance(); }

void login_road::start(const road_options& options) {
  global_config_t* config = singleton_t<global_config_t>::instance();
  config->init("etc/");
  config->load_version_table("version_table.xml");
  player_doc* d = doc();
  if (!options.user_id.empty()) {
    d->set_channel_account(options.user_id.c_str(), options.channel_id.c_str());
  } else if (!d->login.user_id[0]) {
    d->set_channel_account(road_options::kDefaultUser, options.channel_id.c_str());
  }
  std::fprintf(out_, "road: account %s\n", d->login.account_name);
  note_state();
  connect_account_server("the server table names no account server");
}

bool login_road::connect_account_server(const char* none_left) {
  player_doc* d = doc();
  const int tries = d->login.account_server_tries;
  d->connect_account_server();
  // The document's try counter is the sign of success: if it has not moved, no attempt was made,
  // so there is no server left to try. The caller supplies the reason because that means something
  // different at the start than after a failure.
  if (d->login.account_server_tries == tries) {
    stop(none_left);
    return false;
  }
  std::fprintf(out_, "road: connect the account server %s:%u\n", d->login.account_server_ip,
               unsigned(d->login.account_server_port));
  return true;
}

void login_road::stop(const std::string& why) {
  // The first reason wins; later calls, and calls after a login, change nothing.
  if (outcome_ != outcome::running) return;
  outcome_ = outcome::stopped;
  reason_ = why;
}

std::string login_road::player() const {
  const player_doc* d = singleton_t<player_doc>::instance();
  return std::string(d->data.own.kernel.name) + ", level " + std::to_string(d->quick.m_level);
}

void login_road::note_state() {
  const int state = doc()->net_state();
  // Called after each broadcast and at each step, so a state is printed once, when it is entered.
  if (state == last_state_) return;
  last_state_ = state;
  std::fprintf(out_, "state %d: %s\n", state, state_name(state));
}

long login_road::OnWndMsg(unsigned message, long wparam, long lparam) {
  // For these three messages wparam is the address of a packet header; for others it is printed as
  // a plain number and must not be dereferenced.
  if (message == WM_SERVER_MESSAGE || message == WM_GAME_INSIDE_NOTIFY || message == WM_GAME_INSIDE_RESPONSE) {
    const auto* header = reinterpret_cast<const PHDR*>(wparam);
    const char* name = message == WM_SERVER_MESSAGE ? player_doc::received_class_name(header->id) : nullptr;
    std::fprintf(out_, "broadcast %u: 0x%x %s", message, header->id, name ? name : "");
    // Called while the output line is still open: on_server_message() adds its details in
    // brackets, and the newline follows here.
    if (message == WM_SERVER_MESSAGE) on_server_message(wparam, lparam);
    std::fputc('\n', out_);
  } else {
    std::fprintf(out_, "broadcast %u: %ld %ld\n", message, wparam, lparam);
  }
  if (message == WM_GAME_CONNECTION_LOST) game_lost_ = true;
  if (message == WM_WAIT_RESPONSE_TIMEOUT) {
    char why[64];
    std::snprintf(why, sizeof why, "no answer 0x%lx in time", wparam);
    stop(why);
  }
  note_state();
  return 0;
}

void login_road::on_server_message(long wparam, long lparam) {
  const auto* header = reinterpret_cast<const PHDR*>(wparam);
  if (header->id == MSGID_INTERNAL_NET_STATE) {
    static const char* const kEvents[] = {"?", "connected", "connect failed", "lost"};
    const auto* report = reinterpret_cast<const CInternalNetState*>(lparam);
    // An event of 4 or more is shown as entry 0, so the index stays within the table.
    std::fprintf(out_, " (slot %u %s)", report->server_kind, kEvents[report->event < 4 ? report->event : 0]);
    if (report->server_kind == 2) on_account_slot(report->event);
  } else if (header->id == kLoginAnswer) {
    const auto* answer = reinterpret_cast<const CLoginResponse*>(lparam);
    std::fprintf(out_, " (result 0x%x)", answer->result);
    const player_doc* d = doc();
    // A "log in again" answer is accepted only if the document's count has risen since the last
    // one seen. Otherwise it goes on to the next test, where a nonzero result stops the road.
    if (answer->result == CLoginResponse::RESULT_LOGIN_AGAIN && d->login_again_count > login_again_seen_) {
      login_again_seen_ = d->login_again_count;
    } else if (answer->result != 0) {
      char why[64];
      std::snprintf(why, sizeof why, "login refused, result 0x%x", answer->result);
      stop(why);
    }
  }
}

void login_road::on_account_slot(unsigned event) {
  if (event == CInternalNetState::CONNECT_FAILED) {
    // Only noted here; step() makes the next attempt, outside the message handler.
    account_failed_ = true;
  } else if (event == CInternalNetState::CLOSED && doc()->net_state() < NET_SERVER_CHOSEN) {
    // The document drops the account server itself once the list is in; a
    // loss before that leaves the road nothing to wait for.
    stop("the account server connection was lost before its server list");
  }
}

void login_road::step() {
  if (outcome_ != outcome::running) return;
  player_doc* d = doc();
  note_state();
  if (account_failed_) {
    account_failed_ = false;
    if (!connect_account_server("no account server answered")) return;
  }
  if (d->net_state() == NET_SERVER_CHOSEN && !server_picked_) {
    // Set before the checks, so the server is picked once however many steps see this state.
    server_picked_ = true;
    if (d->login.server_id == 0) {
      stop("the server list offers no game server");
      return;
    }
    if (d->connect_master_server(0, 0, true) != 0) {
      stop("server " + std::to_string(d->login.server_id) + " is not in the server table");
      return;
    }
    std::fprintf(out_, "road: picked server %d \"%s\", connect %s:%u\n", d->login.server_id,
                 d->login.game_server_name, d->login.game_server_ip, unsigned(d->login.game_server_port));
  }
  // The flag holds one loss, so several broadcasts between two steps cost one reconnect.
  if (game_lost_) {
    game_lost_ = false;
    // Tested before counting, so exactly kReconnects attempts are made and the next loss stops the
    // road.
    if (reconnects_ == kReconnects) {
      stop("the game server cannot be reached");
      return;
    }
    ++reconnects_;
    std::fprintf(out_, "road: reconnect the game server (%d)\n", reconnects_);
    d->connect_master_server(0, 0, false);
  }
  if (d->net_state() == NET_READY) {
    // Leaving the running state here also means the account is saved only once.
    outcome_ = outcome::logged_in;
    d->save_account_data();
  }
}
