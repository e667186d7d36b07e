#include "Classes/runtime/phone_helpers.h"

#include <initializer_list>

#include "platform/engine/jni_helper.h"

namespace {

using engine::JniHelper;
using engine::JniMethodInfo;

// A found static method of the helper class; releases its class reference.
class helper_call {
 public:
  helper_call(const char* method, const char* signature) {
    found_ = JniHelper::getStaticMethodInfo(info_, engine::kJavaHelperClass, method, signature);
  }
  ~helper_call() {
    if (found_) info_.env->DeleteLocalRef(info_.classID);
  }
  helper_call(const helper_call&) = delete;
  helper_call& operator=(const helper_call&) = delete;

  bool found() const { return found_; }
  // A Java string of the text (null for null), to be released with drop().
  jstring text(const char* value) const { return value ? info_.env->NewStringUTF(value) : nullptr; }
  void drop(std::initializer_list<jobject> refs) const {
    for (jobject ref : refs) {
      if (ref) info_.env->DeleteLocalRef(ref);
    }
  }
  // A Java exception thrown by the method must not stay pending.
  void settle() const {
    if (info_.env->ExceptionCheck()) info_.env->ExceptionClear();
  }

  template <class... A>
  void call_void(A... args) const {
    info_.env->CallStaticVoidMethod(info_.classID, info_.methodID, args...);
    settle();
  }
  template <class... A>
  int call_int(A... args) const {
    const jint v = info_.env->CallStaticIntMethod(info_.classID, info_.methodID, args...);
    settle();
    return int(v);
  }
  template <class... A>
  std::string call_string(A... args) const {
    auto result = static_cast<jstring>(info_.env->CallStaticObjectMethod(info_.classID, info_.methodID, args...));
    settle();
    std::string out = JniHelper::jstring2string(info_.env, result);
    drop({result});
    return out;
  }

 private:
  JniMethodInfo info_;
  bool found_ = false;
};

std::string string_of(const char* method) {
  helper_call call(method, "()Ljava/lang/String;");
  return call.found() ? call.call_string() : std::string();
}

int int_of(const char* method) {
  helper_call call(method, "()I");
  return call.found() ? call.call_int() : 0;
}

}  // namespace

void PhoneBrowserJNI(const char* url) {
  helper_call call("openURL", "(Ljava/lang/String;)V");
  if (!call.found()) return;
  jstring j_url = call.text(url);
  call.call_void(j_url);
  call.drop({j_url});
}

std::string getPhoneNumberJNI() { return string_of("getPhoneNumber"); }

std::string getPhoneContactsJNI() { return string_of("getPhoneContacts"); }

void quickSendSMSJNI(const char* number, const char* text) {
  helper_call call("quickSendSMS", "(Ljava/lang/String;Ljava/lang/String;)V");
  if (!call.found()) return;
  jstring j_number = call.text(number);
  jstring j_text = call.text(text);
  call.call_void(j_number, j_text);
  call.drop({j_number, j_text});
}

int getPhoneAPNTypeJNI() { return int_of("getAPNType"); }

int getPhoneWIFISignalLevelJNI() { return int_of("getWifiSignalLevel"); }

void PhonevibrateJNI(int duration) {
  helper_call call("vibrate", "(I)V");
  if (call.found()) call.call_void(jint(duration));
}

std::string getPhoneCardPathJNI(const char*) { return string_of("getPhoneCardPath"); }

std::string getNormalSDCardPathJNI(const char*) { return string_of("getSDCardPath"); }

int getAvailableSize(const char* path) {
  helper_call call("getAvailableSize", "(Ljava/lang/String;)I");
  if (!call.found()) return 0;
  jstring j_path = call.text(path);
  const int size = call.call_int(j_path);
  call.drop({j_path});
  return size;
}

std::string getMacAddress() { return string_of("getMacAddress"); }
