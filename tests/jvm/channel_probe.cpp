// The probe library of ChannelBridgeTest.java: an application shell on the
// Java thread that starts it, and the bridge's operations that no export
// reaches, so that the Java side can drive and see them.
#include <dlfcn.h>
#include <jni.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/runtime/AppShell.h"
#include "Classes/runtime/PluginChannel.h"
#include "engine_ext/client_settings.h"
#include "platform/channel_sdk/agent_manager.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/jni_helper.h"

namespace {

using engine::JniHelper;

// A shell whose document only notes the inner messages it is offered.
class ProbeShell : public AppShell {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  // Filled by document_inner_message and emptied by pumpFrame before it pumps, so after a frame it
  // holds that frame's messages in the order they were offered.
  std::vector<std::string> offered;

 protected:
  void document_update(float) override {}
  void document_receive(tagPackage&) override {}
  void document_download(tagPackage&) override {}
  // Flattens a message to one line that Java can compare as text: message 5 with wparam 1 and
  // lparam 2 becomes "5 1 2", and the same message with hwnd 7 becomes "window 7 5 1 2". The
  // prefix appears only for a nonzero hwnd.
  int document_inner_message(const __INNER_MSG& m) override {
    offered.push_back((m.hwnd ? "window " + std::to_string(m.hwnd) + " " : std::string()) + std::to_string(m.message) +
                      " " + std::to_string(m.wparam) + " " + std::to_string(m.lparam));
    return 0;
  }
};

// Owned by the probe: startShell creates it and stopShell deletes it. pumpFrame dereferences it
// unchecked, so it may run only between those two.
ProbeShell* g_shell = nullptr;
// Guards g_functions, so the handler that appends names may run on a different thread from the
// Java call that reads them.
std::mutex g_functions_mutex;
// Grows for as long as the library stays loaded; reading does not empty it, so each read also
// returns the names from earlier calls.
std::vector<std::string> g_functions;

std::string text(JNIEnv* env, jstring s) { return JniHelper::jstring2string(env, s); }

// The array's bytes into a fixed field: cut to the field, without a NUL when they fill it.
template <std::size_t N>
void fill(JNIEnv* env, char (&field)[N], jbyteArray bytes) {
  // Zeroing first gives a null array an all-zero field and pads a short one: 3 bytes into a field
  // of 8 leave 5 zeros behind them.
  std::memset(field, 0, N);
  if (!bytes) return;
  // Asking GetByteArrayRegion for more than the array holds would raise a Java exception, and more
  // than N would overrun the field, so the smaller length wins.
  const jsize n = std::min<jsize>(env->GetArrayLength(bytes), jsize(N));
  env->GetByteArrayRegion(bytes, 0, n, reinterpret_cast<jbyte*>(field));
}

jobjectArray strings(JNIEnv* env, const std::vector<std::string>& values) {
  jclass string_class = env->FindClass("java/lang/String");
  jobjectArray out = env->NewObjectArray(jsize(values.size()), string_class, nullptr);
  for (std::size_t i = 0; i < values.size(); ++i) {
    jstring s = JniHelper::string2jstring(env, values[i]);
    env->SetObjectArrayElement(out, jsize(i), s);
    // The array now keeps the string alive. Dropping the local reference in each round stops a
    // long list from filling the JNI local reference table.
    env->DeleteLocalRef(s);
  }
  env->DeleteLocalRef(string_class);
  return out;
}

// The game library's configuration object. The probe holds copies of its own
// of the library's template singletons (the virtual machine loads libraries
// apart), so the library's instance() is looked up in the library.
global_config_t* library_config() {
  Dl_info info{};
  // The address of a function that lives in the game library leads to the path of the file it was
  // loaded from, so no library name is hard-coded here.
  dladdr(reinterpret_cast<void*>(&PluginChannel::getInstance), &info);
  // RTLD_NOLOAD yields a handle only to the copy already in memory; loading another would bring a
  // separate configuration object.
  void* library = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
  using instance_fn = global_config_t* (*)();
  // The mangled name of singleton_t<global_config_t>::instance(), where 11 and 15 are the lengths
  // of the two type names. Renaming either type breaks this lookup at run time, with no compile
  // error.
  auto instance = reinterpret_cast<instance_fn>(dlsym(library, "_ZN11singleton_tI15global_config_tE8instanceEv"));
  // Gives back only the reference taken by dlopen above. The library was loaded before that, so
  // the function pointer stays valid for the call below.
  dlclose(library);
  return instance();
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_ChannelProbe_startShell(JNIEnv* env, jclass, jstring data) {
  // The slash is added here, so Java passes the directory without one. The root is set before the
  // shell is constructed.
  engine::FileUtils::instance()->setAssetsRoot(text(env, data) + "/");
  g_shell = new ProbeShell();
}

JNIEXPORT void JNICALL Java_ChannelProbe_stopShell(JNIEnv*, jclass) {
  delete g_shell;
  // With the pointer cleared, a repeated stop deletes null, which does nothing.
  g_shell = nullptr;
}

JNIEXPORT jobjectArray JNICALL Java_ChannelProbe_pumpFrame(JNIEnv* env, jclass) {
  g_shell->offered.clear();
  g_shell->pump_message();
  return strings(env, g_shell->offered);
}

JNIEXPORT void JNICALL Java_ChannelProbe_setSetting(JNIEnv* env, jclass, jstring name, jstring value) {
  client_settings::instance().set(text(env, name), text(env, value));
}

JNIEXPORT void JNICALL Java_ChannelProbe_enablePosting(JNIEnv*, jclass, jboolean on) {
  PluginChannel::getInstance()->enable_post_app(on == JNI_TRUE);
}

JNIEXPORT jboolean JNICALL Java_ChannelProbe_isReady(JNIEnv*, jclass) {
  return PluginChannel::getInstance()->is_ready() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_ChannelProbe_errorMessage(JNIEnv* env, jclass) {
  return JniHelper::string2jstring(env, PluginChannel::getInstance()->getErrorMsg());
}

JNIEXPORT void JNICALL Java_ChannelProbe_setUserId(JNIEnv* env, jclass, jstring id) {
  PluginChannel::getInstance()->setUserId(text(env, id).c_str());
}

JNIEXPORT void JNICALL Java_ChannelProbe_setGameUid(JNIEnv*, jclass, jint uid) {
  PluginChannel::getInstance()->setGameUid(uid);
}

JNIEXPORT jstring JNICALL Java_ChannelProbe_getUserId(JNIEnv* env, jclass) {
  return JniHelper::string2jstring(env, PluginChannel::getInstance()->getUserId());
}

JNIEXPORT jstring JNICALL Java_ChannelProbe_orderId(JNIEnv* env, jclass) {
  return JniHelper::string2jstring(env, PluginChannel::getInstance()->getOrderId());
}

JNIEXPORT jint JNICALL Java_ChannelProbe_rechargeCurrency(JNIEnv*, jclass) {
  return PluginChannel::getInstance()->get_recharge_currency();
}

JNIEXPORT jobjectArray JNICALL Java_ChannelProbe_choosePayMode(JNIEnv* env, jclass, jobjectArray modes) {
  std::vector<std::string> offered;
  for (jsize i = 0; i < env->GetArrayLength(modes); ++i) {
    auto mode = static_cast<jstring>(env->GetObjectArrayElement(modes, i));
    offered.push_back(text(env, mode));
    // text() has already copied the characters, so the reference can go before the next element is
    // fetched.
    env->DeleteLocalRef(mode);
  }
  return strings(env, ChoosePayMode(offered));
}

JNIEXPORT void JNICALL Java_ChannelProbe_showTipDialog(JNIEnv*, jclass) { ShowTipDialog(); }

// Texts arrive as byte arrays, not strings, so that Java decides the exact bytes in each field,
// including ones that fill it to the end, with no string conversion in between.
JNIEXPORT void JNICALL Java_ChannelProbe_payProduct(JNIEnv* env, jclass, jint recharge_id, jbyteArray product_name,
                                                    jbyteArray product_id, jint price, jint amount, jint pay_flag,
                                                    jint uid, jbyteArray role_name, jint level, jint pay_server,
                                                    jint group, jbyteArray server_name, jbyteArray group_text,
                                                    jboolean special) {
  product_item item;
  item.recharge_id = recharge_id;
  fill(env, item.product_name, product_name);
  fill(env, item.product_id, product_id);
  // The item is declared without an initializer; passing null uses fill's zeroing to give this
  // field a defined value, as no argument supplies one.
  fill(env, item.reserved_text, nullptr);
  item.price = price;
  item.amount = amount;
  item.pay_flag = pay_flag;
  item.uid = uid;
  fill(env, item.role_name, role_name);
  item.level = level;
  item.level_copy = level;
  item.pay_server = pay_server;
  item.group = group;
  fill(env, item.server_name, server_name);
  fill(env, item.group_text, group_text);
  if (special == JNI_TRUE) {
    PluginChannel::getInstance()->pay_product_sp(&item);
  } else {
    PluginChannel::getInstance()->pay_product(&item);
  }
}

JNIEXPORT void JNICALL Java_ChannelProbe_recharge(JNIEnv*, jclass, jint recharge_id, jboolean special) {
  // The table must go into the library's own configuration object; the probe's instance() would
  // fill a different one.
  library_config()->load_recharge_table("recharge_table.xml");
  // Here the probe's own instance will do: the values below are set on the same object that
  // recharge() is then called on.
  player_doc* doc = singleton_t<player_doc>::instance();
  copy_field(doc->data.own.kernel.name, "Zhao Yun");
  doc->data.own.kernel.uid = 10001;
  doc->quick.m_level = 32;
  doc->data.login.pay_server = 3;
  copy_field(doc->data.login.game_server_name, "Server One");
  // Assigned on both paths, so a special recharge leaves nothing behind for an ordinary one that
  // follows.
  doc->pending_payment = special == JNI_TRUE ? &PluginChannel::pay_product_sp : nullptr;
  doc->recharge(0, recharge_id);
}

JNIEXPORT void JNICALL Java_ChannelProbe_submitRole(JNIEnv* env, jclass, jint uid, jbyteArray role_name, jint level,
                                                    jint server_id, jbyteArray server_name, jint event, jint vip_level,
                                                    jint role_create_time, jbyteArray text_bytes) {
  submit_gameinfo info;
  info.uid = uid;
  fill(env, info.role_name, role_name);
  info.level = level;
  info.server_id = server_id;
  fill(env, info.server_name, server_name);
  info.event = event;
  info.vip_level = vip_level;
  info.role_create_time = role_create_time;
  fill(env, info.text, text_bytes);
  PluginChannel::getInstance()->submitLoginGameRole(&info);
}

JNIEXPORT void JNICALL Java_ChannelProbe_noteUserFunctions(JNIEnv*, jclass) {
  // The handler captures nothing and touches only globals, so it can outlive this call. Names are
  // noted only from this point on.
  channel_sdk::agent_manager::instance().user_plugin()->set_function_handler([](const std::string& name) {
    std::lock_guard<std::mutex> lock(g_functions_mutex);
    g_functions.push_back(name);
  });
}

JNIEXPORT jobjectArray JNICALL Java_ChannelProbe_userFunctionsRun(JNIEnv* env, jclass) {
  // Held while the Java array is built: strings() sizes the array first and then walks the vector,
  // which a concurrent push_back could reallocate.
  std::lock_guard<std::mutex> lock(g_functions_mutex);
  return strings(env, g_functions);
}

}  // extern "C"
