#pragma once
// One call of a static Java method, looked up by class, name and signature
// through the engine's JNI helper on the calling thread. The object releases
// the class reference and every Java string it made when it goes, and clears
// an exception the method throws, so that it never stays pending. A method
// that is not found is not called.
#include <jni.h>

#include <string>
#include <vector>

#include "platform/engine/jni_helper.h"

class java_static_call {
 public:
  java_static_call(const char* class_name, const char* method, const char* signature);
  ~java_static_call();
  java_static_call(const java_static_call&) = delete;
  java_static_call& operator=(const java_static_call&) = delete;

  bool found() const { return found_; }
  // A Java string of the text (null for null), released with the call.
  jstring text(const char* value);
  // A Java string of UTF-8 bytes (see JniHelper::utf16_of), released with the call.
  jstring text(const std::string& bytes);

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
  // The returned Java string as bytes; empty for null or when the method throws.
  template <class... A>
  std::string call_string(A... args) const {
    auto result = static_cast<jstring>(info_.env->CallStaticObjectMethod(info_.classID, info_.methodID, args...));
    settle();
    std::string out = engine::JniHelper::jstring2string(info_.env, result);
    if (result) info_.env->DeleteLocalRef(result);
    return out;
  }

 private:
  void settle() const;
  jstring keep(jstring made);

  engine::JniMethodInfo info_;
  bool found_ = false;
  std::vector<jstring> made_;
};
