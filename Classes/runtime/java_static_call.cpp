/*
 * Looks the method up on construction; found_ then decides whether strings are made and whether
 * the references are released at the end.
 */
#include "Classes/runtime/java_static_call.h"

java_static_call::java_static_call(const char* class_name, const char* method, const char* signature) {
  found_ = engine::JniHelper::getStaticMethodInfo(info_, class_name, method, signature);
}

java_static_call::~java_static_call() {
  if (!found_) return;
  for (jstring s : made_) info_.env->DeleteLocalRef(s);
  info_.env->DeleteLocalRef(info_.classID);
}

jstring java_static_call::text(const char* value) {
  if (!value) return nullptr;
  return text(std::string(value));
}

jstring java_static_call::text(const std::string& bytes) {
  if (!found_) return nullptr;
  return keep(engine::JniHelper::string2jstring(info_.env, bytes));
}

// Uses info_.env unconditionally, so the call functions require found() to be true.
void java_static_call::settle() const {
  if (info_.env->ExceptionCheck()) info_.env->ExceptionClear();
}

// Null is not recorded, so the destructor deletes only real references.
jstring java_static_call::keep(jstring made) {
  if (made) made_.push_back(made);
  return made;
}
