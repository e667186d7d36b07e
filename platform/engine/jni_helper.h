#pragma once
// The engine's JNI helper: it keeps the Java virtual machine that library load
// hands over, gives each thread its JNI environment and looks up static Java
// methods by class, name and signature.
#include <jni.h>

#include <string>

namespace engine {

// The engine's Java helper class: static methods that open a URL in the
// system browser and reach the phone's services.
constexpr const char* kJavaHelperClass = "org/zub/engine/EngineHelper";

struct JniMethodInfo {
  JNIEnv* env = nullptr;
  jclass classID = nullptr;  // a local reference: the caller deletes it after the call
  jmethodID methodID = nullptr;
};

class JniHelper {
 public:
  static void setJavaVM(JavaVM* vm);
  static JavaVM* getJavaVM();
  // The calling thread's environment, attaching the thread to the virtual
  // machine when it is not yet (it detaches again when the thread ends); null
  // without a virtual machine.
  static JNIEnv* getEnv();
  // Finds a static method. False, with nothing left pending in the virtual
  // machine, when there is no virtual machine or the class or method is missing.
  static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                  const char* signature);
  // The Java string as modified UTF-8 bytes; empty for null.
  static std::string jstring2string(JNIEnv* env, jstring text);
  // A new Java string (a local reference) of UTF-8 bytes; null when env is.
  // The bytes need not be valid: see utf16_of.
  static jstring string2jstring(JNIEnv* env, const std::string& bytes);
  // UTF-16 of UTF-8 bytes, also taking the virtual machine's own form (the
  // NUL as C0 80, surrogates written one by one). A byte that starts no whole
  // character becomes U+FFFD, so a text cut inside a character, or bytes from
  // a server, never reach the virtual machine as malformed UTF-8.
  static std::u16string utf16_of(const std::string& bytes);
};

}  // namespace engine
