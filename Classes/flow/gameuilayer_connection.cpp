// The HUD and the game-server connection: loss and reconnection, back to the
// login scene, logout and account switch, exit, and the channel SDK's results.
#include <string>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/flow/ServerLayer.h"
#include "Classes/flow/gameuilayer.h"
#include "Classes/runtime/PluginChannel.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/boxes/CMessagebox.h"
#include "message_queue/singleton.h"
#include "platform/android/system_log.h"
#include "platform/engine/director.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/process_exit.h"

namespace {

// Decides what the player sees when the game connection drops or returns, and how the HUD is left.
// on_server_close answers a loss with a timer, a floating message or a box; connection_box_ holds
// that one box until on_server_connect closes it. Logout and account switch both restart the
// document and end in back_to_login_wnd. The back key and the channel's results can both reach
// open_exit_box, which works as a toggle.
player_doc* doc() { return singleton_t<player_doc>::instance(); }
const char* text(int id) { return singleton_t<global_config_t>::instance()->get_string(id); }

constexpr int kGameSlot = 1;
constexpr int kBackKey = 1;
// Reasons of a loss: above 1 the connection is not retried quietly; 10 the
// app came back after a long time in the background (timer 16 retries as 8).
constexpr int kReasonLongBackground = 10;
constexpr int kLogoutEvent = 5;

}  // namespace

void gameuilayer2::open_connection_box(int text_id, int kind) {
  // One box at a time: a further loss leaves the first box and its kind standing.
  if (connection_box_) return;
  CCNotificationLayer::instance()->cancel_wait_response(0);
  connection_box_ = CMessagebox::MessageBox(GetHandle(), text(21223), text(text_id), 0, nullptr, kind);
}

void gameuilayer2::on_server_close(int slot, int reason) {
  if (slot != kGameSlot) return;
  engine::log("master server is closed");
  player_doc* d = doc();
  // Tested before the login mode, so this reason leads to timer 16 in every mode.
  if (reason == kReasonLongBackground) {
    SetTimer(16, 100);
    return;
  }
  // A loss that must be noticed. Login mode 1 asks for a new login; mode 0 retries by timer 18 if
  // permitted, else asks. Mode 2, set by restart_document, matches no branch, so a connection
  // dropped by logging out shows nothing.
  if (reason > 1 || d->login_mode != 0) {
    if (d->login_mode == 1) {
      open_connection_box(21914, kBoxLoginAgain);
    } else if (d->login_mode == 0 && d->reconnect_permission) {
      SetTimer(18, 200);
    } else if (d->login_mode == 0) {
      open_connection_box(21222, kBoxReconnect);
    }
    return;
  }
  // Here the reason is at most 1 and the login mode is 0. A quick resume uses timer 19 without a
  // message; otherwise message and timer 18 wait for the notice time, and a loss before it does
  // nothing here.
  if (d->quick_resume) {
    SetTimer(19, 200);
  } else if (player_doc::now() >= d->reconnect_notice_time) {
    d->show_float_message(21790);
    SetTimer(18, 200);
  }
}

void gameuilayer2::on_server_connect(int slot) {
  if (slot != kGameSlot || !connection_box_) return;
  if (auto* box = dynamic_cast<engine::Layer*>(connection_box_)) box->EndDialog(0);
  connection_box_ = nullptr;
}

void gameuilayer2::back_to_login_wnd() {
  CCNotificationLayer::instance()->show_indicate(false);
  // If the login scene cannot be created the HUD stays on, but automatic login is still set.
  if (engine::Scene* login = ServerLayer::scene()) engine::Director::instance()->replaceScene(login);
  doc()->login.auto_login = 1;
}

namespace {

// Logout and account switch alike: the document starts again, keeping the
// chosen server, the settings word and the developer flags; the channel's
// account becomes the pending one. The account name is returned.
std::string restart_document() {
  player_doc* d = doc();
  // Copied out before the reset and put back only after reset and set_server, so neither call can
  // overwrite the values to keep.
  const int server_id = d->login.server_id;
  const unsigned settings_word = d->data.settings_word;
  const int developer_flags = d->developer_flags;
  d->reset();
  d->set_server(1, 1);
  d->kick_reason = 2;
  d->login.server_id = server_id;
  d->data.settings_word = settings_word;
  d->developer_flags = developer_flags;
  d->report_game_info(kLogoutEvent);
  d->login_mode = 2;
  PluginChannel* channel = PluginChannel::getInstance();
  // Read from the channel at this point, so any channel logout has to come before this function.
  // The account name is returned by value and does not depend on later changes to the document.
  d->set_channel_account(channel->getUserId().c_str(), channel->getChannelId().c_str());
  return d->login.account_name;
}

}  // namespace

void gameuilayer2::logout() {
  PluginChannel* channel = PluginChannel::getInstance();
  // Must precede restart_document, which takes the user id from the channel. switch_account makes
  // no such call and adopts the account the channel has now.
  channel->logout();
  engine::log("logout channel: %s", channel->getChannelId().c_str());
  const std::string account = restart_document();
  engine::log("logout new account: %s", account.c_str());
  doc()->login.auto_login = 1;
  back_to_login_wnd();
}

void gameuilayer2::switch_account() {
  const std::string account = restart_document();
  engine::log("switch_account new account: %s", account.c_str());
  back_to_login_wnd();
}

void gameuilayer2::open_exit_box() {
  // A second request while the box is open closes it instead, so pressing the back key twice
  // returns to the game.
  if (exit_box_) {
    if (auto* box = dynamic_cast<engine::Layer*>(exit_box_)) box->EndDialog(0);
    exit_box_ = nullptr;
    return;
  }
  exit_box_ = CMessagebox::MessageBox(GetHandle(), text(21189), text(21190), 2, nullptr, kBoxExit);
}

void gameuilayer2::on_syscommand(int key) {
  if (key != kBackKey) return;
  PluginChannel* channel = PluginChannel::getInstance();
  // A channel with its own exit dialog takes over; the HUD's box is the fallback.
  if (channel->isFunctionSupported("exit")) {
    channel->Exit();
    return;
  }
  open_exit_box();
}

void gameuilayer2::onSdkAction(int action) {
  switch (action) {
    case 7:
      logout();
      return;
    case 15:
      switch_account();
      return;
    // Ends the director and then the process at once, without asking.
    case 12:
      engine::Director::instance()->end();
      engine::end_and_exit(0);
      return;
    case 100:
      open_exit_box();
      return;
    case 101:
      // Skipped while the exit box is open, so the two do not stack.
      if (!exit_box_) CMessagebox::MessageBox(GetHandle(), text(21189), text(21916), 0, nullptr, kBoxChannelEnded);
      return;
    default:
      return;
  }
}
