#pragma once
// The channel SDK's native listener interfaces: an object that wants the SDK's
// results derives from them. Payment results carry a map of details; user
// action results (initialised, logged in, logged out, ...) name the account
// plug-in that produced them, or none.
#include <map>
#include <string>

namespace channel_sdk {

class ProtocolUser;

// Details of a payment result, by name.
using pay_info = std::map<std::string, std::string>;

class PayResultListener {
 public:
  virtual ~PayResultListener() = default;
  // A payment ended with the SDK's code; message may be null.
  virtual void onPayResult(int code, const char* message, const pay_info& info) = 0;
  // An answer to one of the SDK's own requests; listeners that make none ignore it.
  virtual void onRequestResult(int, const char*, const pay_info&) {}
};

class UserActionListener {
 public:
  virtual ~UserActionListener() = default;
  // A user action ended with the SDK's code; plugin and message may be null.
  virtual void onActionResult(ProtocolUser* plugin, int code, const char* message) = 0;
};

}  // namespace channel_sdk
