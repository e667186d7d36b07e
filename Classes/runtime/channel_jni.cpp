/*
 * Wraps each static Java method of the channel class in a plain C++ function. A function builds a
 * zub_call from a method name and JNI signature, tests found(), and only then converts its
 * arguments and calls. A missing method is therefore logged and skipped, not treated as an error.
 * Name, signature and argument list must change together with the Java side.
 */
#include "Classes/runtime/channel_jni.h"

#include "Classes/runtime/java_static_call.h"
#include "platform/android/system_log.h"

namespace {

constexpr const char* kLogTag = "Java_com_tarvo_zub_channeljni";

// A static method of the channel's Java class; says in the log whether it was found.
struct zub_call : java_static_call {
  // Runs for each call, so each request leaves a line in the log saying whether its method was
  // found.
  zub_call(const char* method, const char* signature)
      : java_static_call(kChannelJavaClass, method, signature) {
    if (found()) {
      system_log(LOG_PRIO_DEBUG, kLogTag, "%s %s found", method, signature);
    } else {
      system_log(LOG_PRIO_DEBUG, kLogTag, "%s %s not found; not called", method, signature);
    }
  }
};

void void_call(const char* method) {
  zub_call call(method, "()V");
  if (call.found()) call.call_void();
}

std::string string_call(const char* method) {
  zub_call call(method, "()Ljava/lang/String;");
  // A missing method gives the same empty text as a Java method that returns an empty string, so
  // callers cannot tell the two apart.
  return call.found() ? call.call_string() : std::string();
}

}  // namespace

void loginJni() { void_call("login"); }

void logoutJni() { void_call("logout"); }

void ExitJni() { void_call("exit"); }

void showToolBarJni() { void_call("showToolBar"); }

void hideToolBarJni() { void_call("hideToolBar"); }

void enterPlatformJni() { void_call("accountCenter"); }

std::string getUserIdJni() { return string_call("getUserId"); }

std::string getChannelIdJni() { return string_call("getChannelId"); }

void setUserIdJni(const char* user_id) {
  zub_call call("setUserId", "(Ljava/lang/String;)V");
  if (call.found()) call.call_void(call.text(user_id));
}

void setGameUidJni(int uid) {
  zub_call call("setGameUid", "(I)V");
  if (call.found()) call.call_void(jint(uid));
}

void payForProductJni(int recharge_id, int price, const std::string& product_name, int amount, int uid,
                      const std::string& role_name, int level, int pay_server, const std::string& server_name,
                      const std::string& group_text) {
  zub_call call("payForProduct",
                "(IILjava/lang/String;IILjava/lang/String;IILjava/lang/String;Ljava/lang/String;)V");
  if (!call.found()) return;
  call.call_void(jint(recharge_id), jint(price), call.text(product_name), jint(amount), jint(uid),
                 call.text(role_name), jint(level), jint(pay_server), call.text(server_name), call.text(group_text));
}

void sendGameInfoJni(int uid, const std::string& role_name, int level, int server_id, const std::string& server_name,
                     int event, int role_create_time, const std::string& text) {
  zub_call call("sendGameInfo", "(ILjava/lang/String;IILjava/lang/String;IILjava/lang/String;)V");
  // Returning here also spares building the Java strings when there is no method to receive them.
  if (!call.found()) return;
  call.call_void(jint(uid), call.text(role_name), jint(level), jint(server_id), call.text(server_name), jint(event),
                 jint(role_create_time), call.text(text));
}

void ParseJsonVerifyJni(const char* answer) {
  zub_call call("parseJsonVerify", "(Ljava/lang/String;)V");
  // A null answer still makes the call, so Java hears about a failed check too.
  if (call.found()) call.call_void(call.text(answer));
}

void initSDKJni() { void_call("initSDK"); }

// Reached both from an explicit unload and from the bridge's destructor.
void unloadPluginsJni() { void_call("unloadPlugins"); }
