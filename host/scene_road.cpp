/*
 * Follows the game's scenes from outside, by polling the running scene once a frame and by
 * listening to broadcasts. Each step first plays the channel SDK's part, then compares the scene
 * with the one last printed and notes the town when it appears. Broadcasts arrive separately
 * through the window procedure and can only stop the road. Both paths meet in the outcome, which
 * leaves running once and then stays.
 */
#include "host/scene_road.h"

#include "Classes/data/player_doc.h"
#include "Classes/flow/splashlayer.h"
#include "Classes/protocol/internal_messages.h"
#include "Classes/protocol/messages_login.h"
#include "Classes/runtime/PluginChannel.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "engine_ext/CCWnd.h"
#include "engine_ext/window_functions.h"
#include "platform/engine/director.h"
#include "platform/engine/scene.h"

namespace {

constexpr unsigned kLoginAnswer = 0x2002;
// The SDK's user-action result of a completed login.
constexpr int kChannelLoginSucceeded = 2;

// The scene's first child counts as its layer; null when no scene runs or the scene is still
// empty, so callers must test it.
engine::Node* running_layer() {
  engine::Scene* scene = engine::Director::instance()->getRunningScene();
  return scene && !scene->getChildren().empty() ? scene->getChildren()[0] : nullptr;
}

}  // namespace

// Joining the broadcast list here is what makes OnWndMsg hear server messages; the destructor must
// leave it again, or the list would keep a dead window.
scene_road::scene_road(FILE* out, road_options options) : out_(out), options_(std::move(options)) {
  AddToMessageWnd();
}

scene_road::~scene_road() { RemoveMessageWnd(); }

std::string scene_road::player() const {
  const player_doc* d = singleton_t<player_doc>::instance();
  return std::string(d->data.own.kernel.name) + ", level " + std::to_string(d->quick.m_level);
}

void scene_road::stop(const std::string& why) {
  // The first end wins: a later stop changes neither a reached town nor an earlier reason.
  if (outcome_ != outcome::running) return;
  outcome_ = outcome::stopped;
  reason_ = why;
}

void scene_road::print_scene(const char* heading) const {
  const engine::Node* layer = running_layer();
  std::fprintf(out_, "%s: %s\n%s", heading, layer ? layer->typeName() : "no scene",
               engine::Director::instance()->dumpScene().c_str());
}

void scene_road::play_channel_login() {
  const auto* splash = dynamic_cast<const SplashLayer*>(running_layer());
  // Called on every step, this waits until the start-up layer is running and has checked its
  // environment. The flag then keeps the login from being sent twice.
  if (channel_logged_in_ || !splash || !splash->environment_checked()) return;
  channel_logged_in_ = true;
  // The SDK's user id: the one asked for, else the account file's, else a default.
  player_doc* d = singleton_t<player_doc>::instance();
  // An asked-for user replaces a stored account. With none asked for, a stored one stays
  // untouched, and only when both are empty does 1001 go in.
  if (!options_.user_id.empty()) {
    d->set_channel_account(options_.user_id.c_str(), options_.channel_id.c_str());
  } else if (!d->login.user_id[0]) {
    d->set_channel_account(road_options::kDefaultUser, options_.channel_id.c_str());
  }
  std::fprintf(out_, "road: channel login of %s\n", d->login.account_name);
  // The account is filled in before this broadcast, so a listener that reads it finds the chosen
  // user.
  CCNotifyAllMessageWnd(WM_SDK_USER_RESULT, kChannelLoginSucceeded, 0);
}

void scene_road::step() {
  ++frame_;
  if (frame_ == 1) PluginChannel::getInstance()->onActionResult(nullptr, PluginChannel::kActionInitialised, nullptr);
  play_channel_login();
  const engine::Scene* scene = engine::Director::instance()->getRunningScene();
  const engine::Node* layer = running_layer();
  const std::string type = layer ? layer->typeName() : "";
  // The layer's type is compared as well as the scene, so a scene that gets its first layer later
  // is printed again. The kept scene pointer is only compared, never followed, since the scene may
  // be gone by then.
  if (scene != shown_ || type != shown_layer_) {
    shown_ = scene;
    shown_layer_ = type;
    std::fprintf(out_, "road: frame %u\n", frame_);
    print_scene("scene");
  }
  // The flag latches: a return to the town from a battle is printed as a scene but not announced
  // again.
  if (type == "CCValdrinaScene" && !town_shown_) {
    town_shown_ = true;
    std::fprintf(out_, "road: in town: %s\n", player().c_str());
    // A road that has already stopped keeps that outcome even if the town still appears.
    if (outcome_ == outcome::running) outcome_ = outcome::in_town;
  }
}

long scene_road::OnWndMsg(unsigned message, long wparam, long lparam) {
  if (message == WM_SERVER_MESSAGE) on_server_message(wparam, lparam);
  if (message == WM_WAIT_RESPONSE_TIMEOUT) {
    char why[64];
    std::snprintf(why, sizeof why, "no answer 0x%lx in time", wparam);
    stop(why);
  }
  return 0;
}

void scene_road::on_server_message(long wparam, long lparam) {
  // wparam holds the header's address and lparam the body's. The header's id decides which struct
  // the body is read as, so it must be tested before the cast.
  const auto* header = reinterpret_cast<const PHDR*>(wparam);
  if (header->id == MSGID_INTERNAL_NET_STATE) {
    const auto* report = reinterpret_cast<const CInternalNetState*>(lparam);
    // The account server is dropped on purpose once its list is in; a loss
    // before that leaves the road nothing to wait for.
    if (report->server_kind == 2 && report->event == CInternalNetState::CLOSED &&
        singleton_t<player_doc>::instance()->net_state() < NET_SERVER_CHOSEN) {
      stop("the account server connection was lost before its server list");
    }
  } else if (header->id == kLoginAnswer) {
    const auto* answer = reinterpret_cast<const CLoginResponse*>(lparam);
    std::fprintf(out_, "road: login answer 0x%x\n", answer->result);
    // A login again, or no role yet (role creation follows), keeps the road going.
    if (answer->result != 0 && answer->result != CLoginResponse::RESULT_LOGIN_AGAIN && answer->result != 0x8003 &&
        answer->result != 0x8005) {
      char why[64];
      std::snprintf(why, sizeof why, "login refused, result 0x%x", answer->result);
      stop(why);
    }
  }
}
