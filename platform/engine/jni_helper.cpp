#include "platform/engine/jni_helper.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<JavaVM*> g_vm{nullptr};

// A thread that getEnv attached leaves the virtual machine when it ends: an
// attached thread that never detaches keeps the virtual machine from shutting down.
struct attached_thread {
  JavaVM* vm = nullptr;
  ~attached_thread() {
    if (vm) vm->DetachCurrentThread();
  }
};
thread_local attached_thread t_attached;

// A failed lookup leaves an exception pending, which would break the next JNI call.
bool clear_pending(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}
}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) { g_vm.store(vm); }

JavaVM* JniHelper::getJavaVM() { return g_vm.load(); }

JNIEnv* JniHelper::getEnv() {
  JavaVM* vm = g_vm.load();
  if (!vm) return nullptr;
  void* env = nullptr;
  const jint rc = vm->GetEnv(&env, JNI_VERSION_1_4);
  if (rc == JNI_OK) return static_cast<JNIEnv*>(env);
  if (rc != JNI_EDETACHED) return nullptr;
  JNIEnv* attached = nullptr;
  if (vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) return nullptr;
  t_attached.vm = vm;
  return attached;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
  info = JniMethodInfo();
  JNIEnv* env = getEnv();
  if (!env || !className || !methodName || !signature) return false;
  jclass cls = env->FindClass(className);
  if (clear_pending(env) || !cls) return false;
  jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
  if (clear_pending(env) || !method) {
    env->DeleteLocalRef(cls);
    return false;
  }
  info.env = env;
  info.classID = cls;
  info.methodID = method;
  return true;
}

std::string JniHelper::jstring2string(JNIEnv* env, jstring text) {
  if (!env || !text) return std::string();
  const char* chars = env->GetStringUTFChars(text, nullptr);
  if (!chars) {
    clear_pending(env);
    return std::string();
  }
  std::string out(chars);
  env->ReleaseStringUTFChars(text, chars);
  return out;
}

}  // namespace engine
