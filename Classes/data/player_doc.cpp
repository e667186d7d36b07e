// The document's life, the pump's entry points other than the server
// packages, posting, and the floating texts.
#include "Classes/data/player_doc.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "Classes/data/global_config.h"
#include "Classes/runtime/AppShell.h"
#include "Classes/runtime/PluginChannel.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "engine_ext/CCWnd.h"
#include "engine_ext/inner_message.h"
#include "engine_ext/window_functions.h"
#include "message_queue/thread_log.h"

namespace {
// The SDK's user-action codes the document reacts to.
constexpr int kChannelLoginSucceeded = 2;
constexpr int kChannelLoginFailed = 5;
// The channel whose login writes the account file at once.
constexpr const char* kSaveAtLoginChannel = "yyb";
}  // namespace

player_doc::player_doc()
    : task_data_tmp(),
      tmp_data_lua(),
      net_fail_count(0),
      reconnect_countdown(0),
      login_count(0),
      channel_report_count(0),
      login_again_count(0),
      developer_flags(0),
      player_flags(0),
      idfa(),
      kick_reason(0),
      kicked(0),
      reconnect_prompt(0),
      login_quiet(false),
      recent_server_count(0),
      recent_servers(),
      pending_payment(nullptr),
      town_pos(),
      current_town(0),
      next_map(0),
      bag_columns(0),
      bag_rows(0),
      bag_word(0),
      soul_draw_count(0),
      capacity_(kDispatchCapacity),
      buffer_(static_cast<char*>(::operator new(kDispatchCapacity))) {
  login.reset();
  data.reset();
  quick.reset();
  reset();
  // The account file is read only after reset(), because reset() clears the pending login record
  // and the developer flags that this call fills. With the order turned round, the loaded values
  // would be lost at once.
  load_account_data();
  load_iap_data();
  std::memset(idfa, 0, sizeof idfa);
  pending_payment = nullptr;
}

// The buffer came from a plain operator new as raw bytes, so it is released the same way and no
// destructor runs here. dispatch() destroys each message it builds there.
player_doc::~player_doc() { ::operator delete(buffer_); }

// Clears only what is named here. Counters such as login_count, the recent servers and the notice
// ring keep their values across a logout.
void player_doc::reset() {
  data.reset();
  quick.reset();
  login.reset();
  login_notices.clear();
  other_players.clear();
  groups.clear();
  group_ready.clear();
  current_group = -1;
  battle_type = 0;
  group_state = 0;
  group_list_time = 0;
  group_sequence = 0;
  report_guard = 0;
  friends.clear();
  // Masks off everything but the script bit: 0xD becomes 0x1, so the friend list counts as not
  // received and its data as not asked for.
  friend_flags &= kScriptsStarted;
  players_in_view.clear();
  shown_players.clear();
  net_fail_count = 0;
  reconnect_countdown = 0;
  login_again_count = 0;
  // A random start place: x runs from 500 to 1999, the second value from 80 to 199, and the third
  // follows from x. A draw of 700 gives x 1200 and a third value of -700.
  const float x = 500.0f + float(lrand48() % 1500);
  town_pos[0] = x;
  town_pos[1] = 80.0f + float(lrand48() % 120);
  town_pos[2] = 500.0f - x;
  town_pos[3] = 0;
  current_town = 10001;
  next_map = 10101;
  bag_columns = 4;
  bag_rows = 5;
  bag_word = 6;
  soul_draw_count = 25;
  player_flags = 0;
  developer_flags = 0;
}

void player_doc::update(float) {
  if (reconnect_countdown <= 0) return;
  reconnect_countdown -= 1.0f;  // one step a frame, whatever the frame took
  if (reconnect_countdown > 0) return;
  // The state is set first because do_net_next() acts on the current one. The countdown is now 0
  // or less, so the check at the top stops this from running again on the next frame.
  login.net_state = NET_SERVER_CHOSEN;
  do_net_next();
}

int player_doc::on_inner_message(const char* record) {
  __INNER_MSG msg;
  // Copied into a local struct because a char pointer promises no alignment for __INNER_MSG. The
  // caller must supply at least sizeof msg readable bytes.
  std::memcpy(&msg, record, sizeof msg);
  if (msg.message == WM_SDK_USER_RESULT) {
    PluginChannel* channel = PluginChannel::getInstance();
    // The record brings only the result code in wparam; both ids are asked from the channel at
    // this moment.
    const std::string user_id = channel->getUserId();
    LOG_INFO("CCM_CHANNEL_ACTIONRESULT. result %d, user id %s", msg.wparam, user_id.c_str());
    on_channel_action_result(msg.wparam, user_id, channel->getChannelId());
    return 0;
  }
  if (msg.message == WM_SDK_PAY_RESULT) {
    // The broadcast happens here and the 0 returned below keeps the pump from delivering the same
    // record again.
    CCNotifyAllMessageWnd(WM_SDK_PAY_RESULT, msg.wparam, 0);
    return 0;
  }
  return -1;
}

void player_doc::on_channel_action_result(int code, const std::string& user_id, const std::string& channel_id) {
  if (code == kChannelLoginSucceeded) {
    // The account is taken for every channel, but the file is written only for the one named
    // above. When the ids are refused, nothing is saved and the broadcast below still goes out
    // with code 2.
    if (set_channel_account(user_id.c_str(), channel_id.c_str()) && channel_id == kSaveAtLoginChannel) {
      save_account_data();
    }
  } else if (code == kChannelLoginFailed) {
    show_float_message("login faild", 0);
  }
  CCNotifyAllMessageWnd(WM_SDK_USER_RESULT, code, 0);
}

int player_doc::PostServerMessage(int message_id, CMessageBody* body, int channel) {
  AppShell* shell = AppShell::instance();
  if (!shell) {
    LOG_ERROR("post 0x%x on channel %d: no application shell", unsigned(message_id), channel);
    return -1;
  }
  // A failure is logged here and its code is passed on unchanged, so a caller needs to look at the
  // result only if it must react.
  const int code = shell->PostServerQueueMessage(unsigned(message_id), body, channel);
  if (code != 0) LOG_WARN("post 0x%x on channel %d failed: %d", unsigned(message_id), channel, code);
  return code;
}

int player_doc::now() { return int(get_cache_time().tv_sec); }

void player_doc::set_idfa(const char* text) { copy_field(idfa, text); }

void player_doc::show_float_message(const char* text, int mode) {
  if (!text) return;
  if (!*text && !singleton_t<global_config_t>::instance()->custom.debug0) return;
  CCNotificationLayer::instance()->show_text_message(text, engine::kWhite, mode);
}

void player_doc::show_float_message(int text_id) {
  show_float_message(singleton_t<global_config_t>::instance()->get_string(unsigned(text_id)), 0);
}

// The result code doubles as the string-table id: 0 shows nothing and gives false, while 1201
// shows text 1201 and gives true, which lets a handler test and report in one call.
bool player_doc::refused(unsigned result) {
  if (result != 0) show_float_message(int(result));
  return result != 0;
}

void player_doc::show_image_message(const char* frame, int mode) {
  CCNotificationLayer::instance()->show_image_message(frame, engine::kWhite, mode);
}

void player_doc::show_image_message2(int item, int amount, int mode) {
  CCNotificationLayer::instance()->add_image_message2(item, amount, engine::kWhite, mode);
}

void player_doc::show_comat_message(int old_value, int new_value) {
  CCNotificationLayer::instance()->show_comat_message(old_value, new_value);
}
