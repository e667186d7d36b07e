// The probe library of JniEntryTest.java: natives that call the game
// library's exports, so the Java side can see what they do.
#include <jni.h>

#include <string>
#include <thread>

#include "Classes/runtime/phone_helpers.h"

// JNI_OnLoad is called here as a plain function, so the version it answers comes back as a return
// value that the Java side can compare.
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {

// Copies the characters into a string of its own and gives the JVM's buffer back before returning,
// so no caller has to release anything. A null reference becomes an empty string, so a null passed
// from Java reaches the exports as "" and not as a null pointer.
std::string text(JNIEnv* env, jstring s) {
  if (!s) return std::string();
  const char* chars = env->GetStringUTFChars(s, nullptr);
  std::string out(chars);
  env->ReleaseStringUTFChars(s, chars);
  return out;
}

// NewStringUTF reads up to the first NUL and expects modified UTF-8, so text after an embedded NUL
// would be lost.
jstring java(JNIEnv* env, const std::string& s) { return env->NewStringUTF(s.c_str()); }

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_JniProbe_onLoadVersion(JNIEnv* env, jclass) {
  JavaVM* vm = nullptr;
  env->GetJavaVM(&vm);
  return JNI_OnLoad(vm, nullptr);
}

JNIEXPORT void JNICALL Java_JniProbe_phoneBrowser(JNIEnv* env, jclass, jstring url) {
  // The temporary string lives until the call returns, so the pointer is valid for the length of
  // the call and no longer.
  PhoneBrowserJNI(text(env, url).c_str());
}

JNIEXPORT jstring JNICALL Java_JniProbe_phoneNumber(JNIEnv* env, jclass) { return java(env, getPhoneNumberJNI()); }

JNIEXPORT jstring JNICALL Java_JniProbe_phoneContacts(JNIEnv* env, jclass) {
  return java(env, getPhoneContactsJNI());
}

JNIEXPORT void JNICALL Java_JniProbe_quickSendSms(JNIEnv* env, jclass, jstring number, jstring message) {
  quickSendSMSJNI(text(env, number).c_str(), text(env, message).c_str());
}

JNIEXPORT jint JNICALL Java_JniProbe_apnType(JNIEnv*, jclass) { return getPhoneAPNTypeJNI(); }

JNIEXPORT jint JNICALL Java_JniProbe_wifiSignalLevel(JNIEnv*, jclass) { return getPhoneWIFISignalLevelJNI(); }

JNIEXPORT void JNICALL Java_JniProbe_vibrate(JNIEnv*, jclass, jint duration) { PhonevibrateJNI(duration); }

JNIEXPORT jstring JNICALL Java_JniProbe_phoneCardPath(JNIEnv* env, jclass) {
  return java(env, getPhoneCardPathJNI("ignored"));
}

JNIEXPORT jstring JNICALL Java_JniProbe_sdCardPath(JNIEnv* env, jclass) {
  return java(env, getNormalSDCardPathJNI("ignored"));
}

JNIEXPORT jint JNICALL Java_JniProbe_availableSize(JNIEnv* env, jclass, jstring path) {
  return getAvailableSize(text(env, path).c_str());
}

JNIEXPORT jstring JNICALL Java_JniProbe_macAddress(JNIEnv* env, jclass) { return java(env, getMacAddress()); }

JNIEXPORT jstring JNICALL Java_JniProbe_phoneNumberFromNativeThread(JNIEnv* env, jclass) {
  std::string number;
  // The lambda runs on a thread that the JVM has not attached, so the export can't count on a
  // JNIEnv being there already. The join comes before number is read, which keeps the captured
  // reference alive and the write visible. The Java string is made back on the calling thread,
  // because env belongs to that thread.
  std::thread([&number] { number = getPhoneNumberJNI(); }).join();
  return java(env, number);
}

}  // extern "C"
