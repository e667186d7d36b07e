/*
 * Carries the parts of the screen frame that do not depend on the screen's type: finding bound
 * children, checking handler classes against the message registry, and keeping timers and the
 * awaited answer. before_route runs ahead of the routing tables, so a handler already sees the
 * state its message has settled.
 */
#include "Classes/screens/screen.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <tuple>

#include "Classes/protocol/message_registry.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "message_queue/thread_log.h"

namespace {

constexpr int kOverHubZ = 10;

std::string readable(const char* mangled) {
  int status = 0;
  // The demangled name is allocated with malloc, hence std::free.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : mangled;
}

}  // namespace

child_ref child_ref::window(int id) {
  child_ref ref;
  ref.window_id_ = id;
  return ref;
}

engine::Node* child_ref::find(const CCUILayer& screen) const {
  // A window id of 0 means that the reference is a tag path.
  if (window_id_) return screen.find_item(window_id_);
  const engine::Node* node = &screen;
  for (int tag : tags_) {
    // Each tag is looked up among the last node's children: {3, 1} is child 1 of child 3.
    node = node->getChildByTag(tag);
    if (!node) return nullptr;
  }
  return const_cast<engine::Node*>(node);
}

std::string child_ref::text() const {
  if (window_id_) return "window id " + std::to_string(window_id_);
  std::string out = "tag ";
  for (std::size_t i = 0; i < tags_.size(); ++i) out += (i ? "/" : "") + std::to_string(tags_[i]);
  return out;
}

namespace screen_detail {

void log_unbound(const char* screen, int template_id, const child_ref& ref, const char* wanted, bool missing) {
  static std::set<std::tuple<std::string, int, std::string>> logged;
  if (!logged.emplace(screen, template_id, ref.text()).second) return;
  const std::string why = missing ? "is missing" : "is no " + readable(wanted);
  LOG_WARN("%s (template %d): %s %s, left unbound", screen, template_id, ref.text().c_str(), why.c_str());
}

bool body_matches(const char* screen, unsigned id, bool in_battle, const char* body) {
  const protocol::MessageClass* row =
      in_battle ? protocol::MessageRegistry::game_inside().find(CHANNEL_GAME, id, protocol::Flow::inbound)
                : protocol::MessageRegistry::instance().find_inbound(id);
  if (row && std::string(row->name) == body) return true;
  LOG_ERROR("%s: a handler of %s for 0x%x refused: the id carries %s", screen, body, id, row ? row->name : "no class");
  return false;
}

}  // namespace screen_detail

void screen_base::start_timer(long id, unsigned ms, bool once) {
  if (once) {
    once_.insert(id);
  } else {
    // Without this, a once-timer restarted as a repeating one would be killed at its first tick.
    once_.erase(id);
  }
  SetTimer(id, ms);
}

void screen_base::stop_timer(long id) {
  once_.erase(id);
  KillTimer(id);
}

void screen_base::open_over(engine::Node* hub) { doModal(hub, false, kOverHubZ); }

void screen_base::before_route(unsigned message, long wparam, long) {
  // Stopping it before routing lets the handler start the same id again.
  if (message == WM_TIMER_MSG && once_.count(wparam)) stop_timer(wparam);
  if (!expected_) return;
  if (message == 1284) {
    const auto* header = reinterpret_cast<const PHDR*>(wparam);
    // Cleared before the handler runs, so the handler can call expect() for a next answer without
    // losing it here.
    if (header && header->id == expected_) expected_ = 0;
  } else if (message == WM_WAIT_RESPONSE_TIMEOUT && unsigned(wparam) == expected_) {
    expected_ = 0;
  }
}

void screen_base::onExit() {
  // A screen that is entered again must not still be busy with an old request.
  expected_ = 0;
  CCUILayer::onExit();
}
