/*
 * Keeps one manager for the process and runs the plug-in's handler for it; setting and reading the
 * handler share a mutex, so a call gets either the old handler or the new one, whole.
 */
#include "platform/channel_sdk/agent_manager.h"

#include <utility>

#include "engine_ext/client_settings.h"
#include "platform/android/system_log.h"

namespace channel_sdk {

namespace {
constexpr const char* kLogTag = "channel_sdk";
constexpr const char* kCustomParamSetting = "channel_custom_param";
}  // namespace

void ProtocolUser::run_function(const std::string& name) {
  function_handler handler;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Copied, so a call under way keeps its own handler when another thread replaces it.
    handler = handler_;
  }
  // Outside the lock: the handler may call back into the plug-in.
  if (handler) {
    handler(name);
    return;
  }
  system_log(LOG_PRIO_DEBUG, kLogTag, "user plug-in: function %s has nothing to run", name.c_str());
}

void ProtocolUser::set_function_handler(function_handler handler) {
  std::lock_guard<std::mutex> lock(mutex_);
  handler_ = std::move(handler);
}

agent_manager& agent_manager::instance() {
  // Built at the first call; the language makes this safe when threads race to it.
  static agent_manager manager;
  return manager;
}

std::string agent_manager::custom_param() const { return client_settings::instance().text(kCustomParamSetting); }

}  // namespace channel_sdk
