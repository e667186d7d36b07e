/*
 * Runs the login screen as a set of message handlers around the shared player document, which
 * holds the chosen server, the account and the flags. Panel commands, server answers and
 * channel-SDK results all arrive through OnWndMsg and are passed on to one handler each. A start
 * checks the document's state and asks for a connection; the later answers decide which scene
 * follows. Both ways out go through leave(), whose leaving_ flag keeps a second answer from
 * replacing the scene again. Dialogs are held as handles, with 0 for none, and looked up again
 * before they are closed.
 */
#include "Classes/flow/ServerLayer.h"

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/flow/CClogin_layerUILayer.h"
#include "Classes/flow/CClogin_noticeUILayer.h"
#include "Classes/flow/CCserver_listUILayer.h"
#include "Classes/flow/loadinglayer.h"
#include "Classes/protocol/internal_messages.h"
#include "Classes/protocol/messages_login.h"
#include "Classes/protocol/messages_player_info.h"
#include "Classes/runtime/PluginChannel.h"
#include "Classes/runtime/sound_manager.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/boxes/CMessagebox.h"
#include "Classes/ui/templates/CCUILayer.h"
#include "Classes/ui/templates/release_delegates.h"
#include "message_queue/package_header.h"
#include "message_queue/singleton.h"
#include "message_queue/thread_log.h"
#include "platform/engine/director.h"
#include "platform/engine/process_exit.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture_cache.h"

namespace {

// The id picks the struct that onNetResponse reads the body as, so a new id needs the matching
// cast there.
enum : unsigned { kServerList = 0x1002, kLogin = 0x2002, kPlayerInfo = 0x2007 };
// Login results of an account without a role on the server.
constexpr unsigned kNoRole = 0x8003, kNoRoleHere = 0x8005;
// Channel-SDK results.
enum : int { kLoginSucceeded = 2, kLoginFailed = 5, kLoginCancelled = 6, kLogoutSucceeded = 7, kExitPage = 12,
             kExitAsked = 100 };
constexpr unsigned kGameSlot = 1;
constexpr unsigned kStartRefused = 0x10000;   // of the state flags word
constexpr unsigned kClosedServer = 0x2000;    // of a server's flags
constexpr int kClosedServersAllowed = 0x20;   // of the developer flags word
constexpr unsigned kDeveloperLogin = 0xf1000;  // every bit in the player flag word
constexpr int kSoundStart = 503;
constexpr int kNotifyServerChosen = 1;
constexpr long kKeyBack = 1;
// The scene kinds of the loading scene.
constexpr int kLoginScene = 0, kTown = 1, kOpeningBattle = 5;
constexpr const char* kLogo = "bg/game_logo2.png";
constexpr const char* kLoginSheet = "ui/ui_login.plist";
constexpr const char* kLoginSheetImage = "ui/ui_login.png";

player_doc* doc() { return singleton_t<player_doc>::instance(); }
global_config_t* config() { return singleton_t<global_config_t>::instance(); }

}  // namespace

engine::Scene* ServerLayer::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (ServerLayer* layer = create()) scene->addChild(layer);
  return scene;
}

ServerLayer* ServerLayer::create() { return engine::create_node<ServerLayer>(); }

bool ServerLayer::init() {
  if (!Layer::init()) return false;
  AddToMessageWnd();
  panel_ = nullptr;
  server_list_ = exit_box_ = entry_server_ = refuse_until_ = login_retries_ = 0;
  return true;
}

void ServerLayer::onEnter() {
  Layer::onEnter();
  // Remembered so that enter_game can tell whether the player changed servers and the account data
  // needs saving.
  entry_server_ = doc()->login.server_id;
  panel_ = CClogin_layerUILayer::create();
  if (panel_) addChild(panel_, 1, kTagPanel);
  if (engine::Texture2D* texture = engine::TextureCache::instance()->addImage(kLogo)) {
    const engine::Size win = engine::Director::instance()->getWinSize();
    engine::Sprite* logo = engine::Sprite::createWithTexture(texture);
    logo->setPosition(win.width / 2 - 20, win.height - logo->getContentSize().height / 2 - 30);
    addChild(logo, 3);
  }
  refrsh_server_name();
  SetTimer(kTimerOnce, 150);
  if (doc()->channel_login_on_entry) {
    // Cleared before the login call, so the request is used up and a later entry takes the other
    // branch unless it is set again.
    doc()->channel_login_on_entry = 0;
    PluginChannel::getInstance()->login();
  } else {
    // The timer must be set before the first try: show_login_notice kills it as soon as there are
    // notices, and setting it afterwards would leave it running. Until then it asks again every
    // 100 ms.
    SetTimer(kTimerNotice, 100);
    show_login_notice();
  }
}

long ServerLayer::OnWndMsg(unsigned message, long wparam, long lparam) {
  switch (message) {
    case WM_NOTIFY_MSG:
      if (wparam == kNotifyServerChosen) {
        doc()->login.server_id = int(lparam);
        refrsh_server_name();
      }
      return 1;
    case WM_COMMAND_MSG:
      onCommand(wparam);
      return 1;
    case WM_KEY_MSG:
      if (wparam == kKeyBack) on_syscommand();
      return 1;
    case WM_TIMER_MSG:
      if (wparam == kTimerNotice) show_login_notice();
      if (wparam == kTimerOnce) KillTimer(kTimerOnce);
      return 1;
    case WM_MODAL_CLOSED:
      // Only the server list's own handle clears the field, which lets the list be opened again.
      // The panel frame comes back after whichever dialog closed.
      if (wparam == server_list_) server_list_ = 0;
      show_panel_frame(true);
      return 1;
    case CCUILayer::kMsgMessageBox:
      // Button 0 confirms the exit: the channel is told first, because the process ends on the
      // next call. Button 1 only closes the box.
      if (wparam == 0) {
        exit_box_ = 0;
        PluginChannel::getInstance()->Exit();
        engine::end_and_exit(0);
      } else if (wparam == 1) {
        close_exit_box();
      }
      return 1;
    case WM_SERVER_MESSAGE:
      onNetResponse(*reinterpret_cast<const PHDR*>(wparam), reinterpret_cast<const void*>(lparam));
      return 1;
    case WM_SDK_USER_RESULT:
      onSdkAction(int(wparam));
      return 1;
    default:
      return Layer::OnWndMsg(message, wparam, lparam);
  }
}

void ServerLayer::onCommand(long command) {
  switch (command) {
    case kCmdStart:
      start();
      break;
    case kCmdServerList:
      open_server_list();
      break;
    case kCmdSwitchAccount:
      PluginChannel::getInstance()->logout();
      PluginChannel::getInstance()->login();
      break;
    case kCmdCloseServerList:
      close_server_list();
      break;
    default:
      break;
  }
}

void ServerLayer::onNetResponse(const PHDR& header, const void* body) {
  switch (header.id) {
    case kServerList:
      // The chosen server's name may have come with the new list, so the panel reads it again.
      if (static_cast<const CGetServerListResponse*>(body)->result == 0) refrsh_server_name();
      break;
    case kLogin: {
      const unsigned result = static_cast<const CLoginResponse*>(body)->result;
      doc()->login_deadline = 0;
      // All the mask's bits must be set, not just one: 0xf1000 passes, 0x71000 doesn't.
      if (result == 0 && (doc()->get_player_flag() & kDeveloperLogin) == kDeveloperLogin) config()->custom.debug0 = 1;
      // These two results mean the login worked out but there is no role to play, so the player
      // goes on to the opening battle. With result 0 nothing more happens here; the player data
      // answer is what enters the game.
      if (result == kNoRole || result == kNoRoleHere) switch_to_choose_role();
      break;
    }
    case kPlayerInfo:
      if (static_cast<const CGetPlayerInfoResponse*>(body)->result == 0) enter_game();
      break;
    case MSGID_INTERNAL_NET_STATE: {
      const auto* state = static_cast<const CInternalNetState*>(body);
      // Other connections report their state through the same message, so the slot is checked
      // before the failure is taken as the game server's.
      if (state->server_kind == kGameSlot && state->event == CInternalNetState::CONNECT_FAILED) {
        doc()->show_float_message(int(kTextConnectFailed));
        // The start waits for the player data: no data comes over a refused connection.
        CCNotificationLayer::instance()->cancel_wait_response(int(kPlayerInfo));
      }
      break;
    }
    default:
      break;
  }
}

void ServerLayer::onSdkAction(int code) {
  PluginChannel* channel = PluginChannel::getInstance();
  switch (code) {
    case kLoginSucceeded:
      channel->showToolBar(1);
      break;
    // Tries again at most five times. The count starts at 0 in init and isn't lowered by a
    // success, so it covers the layer's whole life. A cancelled login asks again without being
    // counted.
    case kLoginFailed: {
      if (login_retries_ >= kLoginRetries) break;
      ++login_retries_;
      const std::string why = channel->getErrorMsg();
      doc()->show_float_message(why.empty() ? "login fail, retry" : why.c_str(), 0);
      LOG_INFO("login fail, retry");
      channel->login();
      break;
    }
    case kLoginCancelled:
      channel->login();
      break;
    case kLogoutSucceeded:
      log_out();
      channel->login();
      break;
    case kExitPage:
      engine::end_and_exit(0);
      break;
    case kExitAsked:
      toggle_exit_box();
      break;
    default:
      break;
  }
}

// Empties the document for the next account while keeping the settings, the chosen server and the
// developer flags. They have to be copied out before reset() and written back after it.
void ServerLayer::log_out() {
  player_doc* d = doc();
  // The words the account file keeps outlive the reset.
  const unsigned settings = d->data.settings_word;
  const int server = d->login.server_id;
  const int developer = d->developer_flags;
  d->reset();
  d->set_server(int(kGameSlot), 1);
  d->server_close_mode = 2;
  d->data.settings_word = settings;
  d->login.server_id = server;
  d->developer_flags = developer;
}

// The back key leaves the exit question to the channel if it has an exit function of its own;
// otherwise the layer's own box opens, or closes if it is already open.
void ServerLayer::on_syscommand() {
  PluginChannel* channel = PluginChannel::getInstance();
  if (channel->isFunctionSupported("exit")) {
    channel->Exit();
  } else {
    toggle_exit_box();
  }
}

void ServerLayer::close_exit_box() {
  if (auto* box = dynamic_cast<engine::Layer*>(CCWnd::FromHandle(exit_box_))) box->EndDialog(0);
  // Cleared even when the handle no longer leads to a box, so the next toggle opens a new one.
  exit_box_ = 0;
}

void ServerLayer::toggle_exit_box() {
  if (exit_box_) {
    close_exit_box();
    return;
  }
  CMessagebox* box = CMessagebox::MessageBox(GetHandle(), config()->get_string(kTextExitTitle),
                                             config()->get_string(kTextExitQuestion), 1, nullptr, 0);
  exit_box_ = box ? box->GetHandle() : 0;
}

// An unknown server id leaves the name on the panel as it was, but the items are enabled either
// way.
void ServerLayer::refrsh_server_name() {
  if (!panel_) return;
  if (const server_item* server = config()->get_server_item(doc()->login.server_id)) {
    panel_->set_server_name(server->name);
  }
  panel_->enable_items(true);
}

// Goes through the refusals in order, each with its own message, and only then plays the sound and
// connects. An id without a server entry ends the start silently.
void ServerLayer::start() {
  player_doc* d = doc();
  const int now = player_doc::now();
  if (d->get_player_flag() & kStartRefused) {
    d->show_float_message(int(kTextClosed));
    return;
  }
  if (refuse_until_ > now) {
    d->show_float_message(int(kTextWait));
    return;
  }
  if (d->login.server_id == 0) {
    d->show_float_message(int(kTextNoServer));
    return;
  }
  const server_item* server = config()->get_server_item(d->login.server_id);
  if (!server) return;
  // A closed server still lets a start through when bit 0x20 of the developer flags is set.
  if ((server->flag & kClosedServer) && !(d->developer_flags & kClosedServersAllowed)) {
    d->show_float_message(int(kTextClosed));
    return;
  }
  singleton_t<sound_manager_t>::instance()->play_effect(kSoundStart, false);
  // Without an account name there is nothing to log in with, so the opening battle follows without
  // a connection being asked for.
  if (!d->login.account_name[0]) {
    switch_to_choose_role();
    return;
  }
  // Set before connecting, and put back to 0 by the login answer. A start at second 100 gives 131.
  d->login_deadline = now + kLoginSeconds;
  // Holds back further tries when the connection isn't accepted: after second 100 a start is
  // refused at 101 and 102 and allowed again at 103.
  if (d->connect_master_server(0, 0, true) != 1) refuse_until_ = now + kRefuseSeconds;
}

void ServerLayer::open_server_list() {
  if (server_list_) return;
  CCserver_listUILayer* list = CCserver_listUILayer::create();
  if (!list) return;
  list->doModal(this, false, 10);
  server_list_ = list->GetHandle();
  show_panel_frame(false);
}

void ServerLayer::close_server_list() {
  // The handle stays set here; the WM_MODAL_CLOSED case clears it and shows the panel frame again.
  if (auto* list = dynamic_cast<engine::Layer*>(CCWnd::FromHandle(server_list_))) list->EndDialog(0);
}

void ServerLayer::show_panel_frame(bool on) {
  if (panel_ && panel_->frame()) panel_->frame()->setVisible(on);
}

void ServerLayer::show_login_notice() {
  const std::vector<std::string>& notices = doc()->login_notices;
  if (notices.empty()) return;
  // The notices have arrived, so polling stops and they are shown once.
  KillTimer(kTimerNotice);
  CClogin_noticeUILayer* screen = CClogin_noticeUILayer::create();
  if (!screen) return;
  screen->doModal(this, false, 10);
  screen->fill(notices);
}

void ServerLayer::leave(int target) {
  // Set first, as enter_game and switch_to_choose_role both test it before they do anything.
  leaving_ = true;
  engine::Scene* scene = LoadingLayer::scene();
  if (auto* loading = dynamic_cast<LoadingLayer*>(scene->getChildByTag(LoadingLayer::kTag))) {
    loading->set_context(target, kLoginScene);
  }
  engine::Director::instance()->replaceScene(scene);
}

void ServerLayer::enter_game() {
  if (leaving_) return;
  player_doc* d = doc();
  // Saves only when the server differs from the one the screen opened with.
  if (d->login.server_id != entry_server_) d->save_account_data();
  CCResoureDelegate::create(kLoginSheet, kLoginSheetImage);
  leave(kTown);
  d->server_close_mode = 0;
  d->reconnect_flag = 0;
  d->channel_login_on_entry = 0;
  d->report_game_info(4);
}

void ServerLayer::switch_to_choose_role() {
  if (leaving_) return;
  // chooserolelayer sets this back to 1 when it exits.
  doc()->login.auto_login = 0;
  leave(kOpeningBattle);
  doc()->report_game_info(3);
}
