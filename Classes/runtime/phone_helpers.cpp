/*
 * Turns each phone query or action into one static call on the engine's Java helper class. Every
 * function builds a helper_call from a method name and a JNI signature, and calls through it only
 * when found() holds. The getters without a Java argument share string_of and int_of, which also
 * supply the fallback results.
 */
#include "Classes/runtime/phone_helpers.h"

#include "Classes/runtime/java_static_call.h"

namespace {

// A method of the engine's Java helper class.
struct helper_call : java_static_call {
  // JNI matches name and signature together, so changing a Java parameter or return type means
  // changing the string here too.
  helper_call(const char* method, const char* signature)
      : java_static_call(engine::kJavaHelperClass, method, signature) {}
};

std::string string_of(const char* method) {
  helper_call call(method, "()Ljava/lang/String;");
  return call.found() ? call.call_string() : std::string();
}

int int_of(const char* method) {
  helper_call call(method, "()I");
  // A 0 may also be Java's own answer; callers cannot tell the two apart.
  return call.found() ? call.call_int() : 0;
}

}  // namespace

void PhoneBrowserJNI(const char* url) {
  helper_call call("openURL", "(Ljava/lang/String;)V");
  if (call.found()) call.call_void(call.text(url));
}

std::string getPhoneNumberJNI() { return string_of("getPhoneNumber"); }

std::string getPhoneContactsJNI() { return string_of("getPhoneContacts"); }

void quickSendSMSJNI(const char* number, const char* text) {
  helper_call call("quickSendSMS", "(Ljava/lang/String;Ljava/lang/String;)V");
  if (call.found()) call.call_void(call.text(number), call.text(text));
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
  return call.found() ? call.call_int(call.text(path)) : 0;
}

std::string getMacAddress() { return string_of("getMacAddress"); }
