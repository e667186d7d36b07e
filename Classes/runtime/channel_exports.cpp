// The channel SDK's JNI exports: the app's classes com.tarvo.zub.wrapper (the
// game's wrapper of the SDK) and com.tarvo.zub.zub (the SDK's results) call
// them on any of their threads. They reach the bridge, which hands what belongs
// to the rendering thread over to it (PluginChannel.h).
#include <jni.h>

#include <string>

#include "Classes/runtime/PluginChannel.h"
#include "platform/android/system_log.h"
#include "platform/channel_sdk/agent_manager.h"
#include "platform/engine/jni_helper.h"

namespace {

using engine::JniHelper;

// Fetched anew for each export rather than cached, because nativeUnLoadPlugins deletes the bridge.
// An export that arrives after that gets a freshly created one.
PluginChannel* channel() { return PluginChannel::getInstance(); }

std::string text(JNIEnv* env, jstring s) { return JniHelper::jstring2string(env, s); }

}  // namespace

extern "C" {

// com.tarvo.zub.wrapper

JNIEXPORT void JNICALL Java_com_tarvo_zub_wrapper_nativeInitPlugins(JNIEnv*, jclass) { channel()->loadPlugins(); }

// Java's unloadPlugins is requested twice here, first directly and then by the destructor that
// purge runs, so the Java method has to tolerate a repeated call. The order matters little to the
// bridge, but no pointer to it may be used after purge.
JNIEXPORT void JNICALL Java_com_tarvo_zub_wrapper_nativeUnLoadPlugins(JNIEnv*, jclass) {
  channel()->unloadPlugins();
  PluginChannel::purge();
}

// The request comes from Java and goes straight back to it: the bridge calls the static Java
// method "login" on this same thread, before the export returns. The exports for logout, exit, the
// tool bar and the account centre work alike.
JNIEXPORT void JNICALL Java_com_tarvo_zub_wrapper_nativeLogin(JNIEnv*, jclass) { channel()->login(); }

JNIEXPORT void JNICALL Java_com_tarvo_zub_wrapper_nativeLogout(JNIEnv*, jclass) { channel()->logout(); }

// The bridge's accountSwitch is empty, as are destroy, pay, resetPayState, pause,
// realNameRegister, antiAddictionQuery and payMode. The exports still have to exist under these
// exact names, since the Java runtime finds a native method by its class and method name, and a
// call to one it cannot find throws.
JNIEXPORT void JNICALL Java_com_tarvo_zub_wrapper_nativeAccountSwitch(JNIEnv*, jclass) { channel()->accountSwitch(); }

JNIEXPORT void JNICALL Java_com_tarvo_zub_wrapper_nativeDestroy(JNIEnv*, jclass) { channel()->destroy(); }

JNIEXPORT void JNICALL Java_com_tarvo_zub_wrapper_nativeEnterPlatform(JNIEnv*, jclass) { channel()->enterPlatform(); }

JNIEXPORT void JNICALL Java_com_tarvo_zub_wrapper_nativePay(JNIEnv*, jclass) { channel()->pay(); }

JNIEXPORT void JNICALL Java_com_tarvo_zub_wrapper_nativeResetPayState(JNIEnv*, jclass) { channel()->resetPayState(); }

// The 1 has no effect, because showToolBar drops its argument.
JNIEXPORT void JNICALL Java_com_tarvo_zub_wrapper_nativeShowToolBar(JNIEnv*, jclass) { channel()->showToolBar(1); }

JNIEXPORT void JNICALL Java_com_tarvo_zub_wrapper_nativeHideToolBar(JNIEnv*, jclass) { channel()->hideToolBar(); }

JNIEXPORT void JNICALL Java_com_tarvo_zub_wrapper_nativePause(JNIEnv*, jclass) { channel()->pause(); }

JNIEXPORT void JNICALL Java_com_tarvo_zub_wrapper_nativeExit(JNIEnv*, jclass) { channel()->Exit(); }

JNIEXPORT void JNICALL Java_com_tarvo_zub_wrapper_nativeRealNameRegister(JNIEnv*, jclass) {
  channel()->realNameRegister();
}

JNIEXPORT void JNICALL Java_com_tarvo_zub_wrapper_nativeAntiAddictionQuery(JNIEnv*, jclass) {
  channel()->antiAddictionQuery();
}

JNIEXPORT void JNICALL Java_com_tarvo_zub_wrapper_nativePayMode(JNIEnv* env, jclass, jstring mode) {
  // The temporary string lives until the end of the full expression, so the pointer is valid
  // during the call but must not be kept.
  channel()->payMode(text(env, mode).c_str());
}

JNIEXPORT jboolean JNICALL Java_com_tarvo_zub_wrapper_nativeIsSupportFunction(JNIEnv* env, jclass, jstring name) {
  return channel()->isFunctionSupported(text(env, name).c_str()) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_tarvo_zub_wrapper_nativeExcuteFunction(JNIEnv* env, jclass, jstring name) {
  const std::string function = text(env, name);
  if (!channel()->isFunctionSupported(function.c_str())) return;
  // Without a user plug-in the request ends silently; the export returns void, so Java gets no
  // sign of it.
  if (channel_sdk::ProtocolUser* user = channel_sdk::agent_manager::instance().user_plugin()) {
    user->run_function(function);
  }
}

JNIEXPORT jstring JNICALL Java_com_tarvo_zub_wrapper_nativeGetChannelId(JNIEnv* env, jclass) {
  // The id itself comes from the static Java method getChannelId; when that method is not found,
  // the result is made from an empty string.
  return JniHelper::string2jstring(env, channel()->getChannelId());
}

JNIEXPORT jstring JNICALL Java_com_tarvo_zub_wrapper_nativeGetCustomParam(JNIEnv* env, jclass) {
  // Read from the agent manager directly, so this export does not create a bridge.
  return JniHelper::string2jstring(env, channel_sdk::agent_manager::instance().custom_param());
}

// The Java side gives no role here: the game submits its roles itself, with a
// filled record, through PluginChannel::submitLoginGameRole.
JNIEXPORT void JNICALL Java_com_tarvo_zub_wrapper_nativeSubmitLoginGameRole(JNIEnv*, jclass) {
  system_log(LOG_PRIO_DEBUG, "PluginChannel", "nativeSubmitLoginGameRole: no role record given; nothing submitted");
}

// com.tarvo.zub.zub

JNIEXPORT void JNICALL Java_com_tarvo_zub_zub_nativeInitPlugins(JNIEnv*, jclass, jint value) {
  // The value is only logged. Both nativeInitPlugins exports lead to loadPlugins, and each call
  // requests initSDK again.
  system_log(LOG_PRIO_DEBUG, "main", "Java_com_tarvo_zub_zub_nativeInitPlugins %d", int(value));
  channel()->loadPlugins();
}

JNIEXPORT void JNICALL Java_com_tarvo_zub_zub_nativeonActionResult(JNIEnv* env, jclass, jint code, jstring message) {
  system_log(LOG_PRIO_DEBUG, "PluginChannel", "Java_com_tarvo_zub_zub_nativeonActionResult");
  const std::string msg = text(env, message);
  // The null test is on the Java reference, since msg is a string object either way and could not
  // show that the message was missing. msg may go when the export returns because the bridge
  // copies the text before handing it over.
  channel()->onActionResult(nullptr, int(code), message ? msg.c_str() : nullptr);
}

JNIEXPORT void JNICALL Java_com_tarvo_zub_zub_nativeVerifySession(JNIEnv* env, jclass, jstring url, jstring sid,
                                                                  jint game_id) {
  // The outcome is not returned: it goes to Java's parseJsonVerify on this thread, before the
  // export returns.
  channel()->curl_verify_session(text(env, url).c_str(), text(env, sid).c_str(), int(game_id));
}

JNIEXPORT void JNICALL Java_com_tarvo_zub_zub_nativepayForProductInner(JNIEnv*, jclass, jint a, jint recharge_id) {
  system_log(LOG_PRIO_DEBUG, "PluginChannel", "Java_com_tarvo_zub_zub_nativepayForProductInner");
  channel()->onPayInner(int(a), int(recharge_id));
}

JNIEXPORT void JNICALL Java_com_tarvo_zub_zub_nativeonPayResult(JNIEnv* env, jclass, jint code, jstring message) {
  const std::string msg = text(env, message);
  // Java supplies no payment details, so a default pay_info fills the parameter; the bridge does
  // not read it.
  channel()->onPayResult(int(code), message ? msg.c_str() : nullptr, channel_sdk::pay_info());
}

}  // extern "C"
