/*
 * Passes the game's requests to static Java methods through the functions of channel_jni.h, and
 * brings the SDK's results back. A result enters at onActionResult or onPayResult, has its text
 * copied in deliver, and reaches take_result on the rendering thread, which numbers it, stores its
 * text and posts it if posting is on. Purchases and role reports are unpacked from fixed-size
 * records on the way out.
 */
#include "Classes/runtime/PluginChannel.h"

#include <cstring>
#include <ctime>
#include <mutex>
#include <optional>

#include "Classes/data/player_doc.h"
#include "Classes/runtime/channel_jni.h"
#include "Classes/runtime/session_check.h"
#include "engine_ext/CCWnd.h"
#include "engine_ext/application_ext.h"
#include "engine_ext/client_settings.h"
#include "engine_ext/rendering_handoff.h"
#include "message_queue/singleton.h"
#include "platform/android/system_log.h"

namespace {

constexpr const char* kLogTag = "PluginChannel";

// Guards only the g_instance pointer, not the state of the object it points to.
std::mutex g_instance_mutex;
PluginChannel* g_instance = nullptr;

// A fixed text field as bytes: up to its first NUL, never past its end.
template <std::size_t N>
std::string field(const char (&text)[N]) {
  // A 36-byte field filled to the last byte has no NUL; strnlen then stops at 36 instead of
  // reading into the next member.
  return std::string(text, strnlen(text, N));
}

}  // namespace

PluginChannel* PluginChannel::getInstance() {
  std::lock_guard<std::mutex> lock(g_instance_mutex);
  if (!g_instance) g_instance = new PluginChannel();
  return g_instance;
}

// The pointer is detached under the lock but deleted outside it: the destructor calls into Java,
// and a getInstance from there on the same thread would deadlock on the mutex. Pointers fetched
// earlier dangle afterwards, and the next getInstance makes a new bridge with its counter at 1000
// and posting off.
void PluginChannel::purge() {
  PluginChannel* gone = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_instance_mutex);
    gone = g_instance;
    g_instance = nullptr;
  }
  delete gone;
}

PluginChannel::~PluginChannel() { unloadPlugins(); }

void PluginChannel::loadPlugins() {
  system_log(LOG_PRIO_DEBUG, kLogTag, "Load plugins invoked");
  initSDKJni();
}

void PluginChannel::unloadPlugins() { unloadPluginsJni(); }

void PluginChannel::login() { loginJni(); }

void PluginChannel::logout() { logoutJni(); }

void PluginChannel::Exit() { ExitJni(); }

void PluginChannel::enterPlatform() { enterPlatformJni(); }

void PluginChannel::showToolBar(int) { showToolBarJni(); }

void PluginChannel::hideToolBar() { hideToolBarJni(); }

std::string PluginChannel::getUserId() {
  std::string id = getUserIdJni();
  system_log(LOG_PRIO_DEBUG, kLogTag, "uid [%s] ok", id.c_str());
  return id;
}

std::string PluginChannel::getChannelId() {
  std::string id = getChannelIdJni();
  system_log(LOG_PRIO_DEBUG, kLogTag, "uid [%s] ok", id.c_str());
  return id;
}

void PluginChannel::setUserId(const char* user_id) { setUserIdJni(user_id); }

void PluginChannel::setGameUid(int uid) { setGameUidJni(uid); }

void PluginChannel::pay_product(product_item* item) {
  if (!item) return;
  payForProductJni(item->recharge_id, item->price, field(item->product_name), item->amount, item->uid,
                   field(item->role_name), item->level, item->pay_server, field(item->server_name),
                   field(item->group_text));
}

void PluginChannel::pay_product_sp(product_item* item) { pay_product(item); }

void PluginChannel::submitLoginGameRole(submit_gameinfo* info) {
  if (!info) return;
  sendGameInfoJni(info->uid, field(info->role_name), info->level, info->server_id, field(info->server_name),
                  info->event, info->role_create_time, field(info->text));
}

bool PluginChannel::isFunctionSupported(const char*) { return true; }

void PluginChannel::enable_post_app(bool on) { post_results_ = on; }

void PluginChannel::onActionResult(channel_sdk::ProtocolUser*, int code, const char* message) {
  deliver(WM_SDK_USER_RESULT, code, message);
}

void PluginChannel::onPayResult(int code, const char* message, const channel_sdk::pay_info&) {
  deliver(WM_SDK_PAY_RESULT, code, message);
}

void PluginChannel::deliver(unsigned message, int code, const char* text) {
  // The text is copied: the caller's goes when it returns.
  std::optional<std::string> kept;
  // The optional keeps a null text apart from an empty one: null leaves the stored message alone,
  // while "" replaces it.
  if (text) kept = text;
  // The bridge is looked up when the task runs, not captured now, so a purge in between leaves no
  // dangling pointer in the task.
  rendering_handoff::instance().run_on_rendering_thread([message, code, kept] {
    PluginChannel::getInstance()->take_result(message, code, kept ? kept->c_str() : nullptr);
  });
}

void PluginChannel::take_result(unsigned message, int code, const char* text) {
  // The SDK's text may carry what the user typed or a token: only the code is logged.
  system_log(LOG_PRIO_DEBUG, kLogTag, message == WM_SDK_USER_RESULT ? "onActionResult %d" : "onPayResult %d", code);
  // A number is used up even when the result is not posted. After two results with posting off
  // (1000 and 1001), the first posted one carries 1002.
  const __INNER_MSG record{0, message, code, counter_};
  counter_ += 1;
  // Stored before posting, so whoever handles the message can already read its text through
  // getErrorMsg.
  if (text) message_ = text;
  if (post_results_) {
    ApplicationExt* app = ApplicationExt::shared();
    if (!app || app->PostInnerQueueMessage(&record) != 0) {
      system_log(LOG_PRIO_WARN, kLogTag, "result %u %d dropped: the inner queue is full or missing", message, code);
    }
  }
  // A payment result with code 0 does not count. Nothing sets ready_ back to false; only a new
  // bridge starts unready.
  if (message == WM_SDK_USER_RESULT && code == kActionInitialised) ready_ = true;
}

void PluginChannel::onPayInner(int a, int recharge_id) {
  rendering_handoff::instance().run_on_rendering_thread(
      [a, recharge_id] { singleton_t<player_doc>::instance()->pay_inner(a, recharge_id); });
}

void PluginChannel::curl_verify_session(const char* url, const char* sid, int game_id) {
  const std::optional<std::string> answer =
      session_check::verify(url ? url : "", sid ? sid : "", game_id,
                            client_settings::instance().text(session_check::kAppKeySetting), int(std::time(nullptr)));
  // An empty answer still goes to Java as "", distinct from the null of a failed check.
  ParseJsonVerifyJni(answer ? answer->c_str() : nullptr);
}

std::vector<std::string> ChoosePayMode(const std::vector<std::string>& modes) { return modes; }

void ShowTipDialog() {}
