#pragma once
// The channel SDK's agent manager: the one object through which the native
// side reaches the SDK. It answers the channel's custom parameter (the setting
// "channel_custom_param", empty when absent) and holds the account plug-in,
// which runs its functions by name. On this build the plug-in has no functions
// of its own: a test may install a handler that answers every call; without
// one a call is only logged. Any thread may call either.
#include <functional>
#include <mutex>
#include <string>

namespace channel_sdk {

// The account (user) plug-in.
class ProtocolUser {
 public:
  using function_handler = std::function<void(const std::string& name)>;

  // Runs the plug-in's function of that name, without parameters.
  void run_function(const std::string& name);
  // Answers every later call (an empty handler: calls are only logged).
  void set_function_handler(function_handler handler);

 private:
  std::mutex mutex_;
  function_handler handler_;
};

class agent_manager {
 public:
  static agent_manager& instance();

  std::string custom_param() const;
  // The account plug-in; never null on this build.
  ProtocolUser* user_plugin() { return &user_; }

 private:
  ProtocolUser user_;
};

}  // namespace channel_sdk
