/*
 * Keeps the process-wide virtual machine pointer and builds the lookups on it: getStaticMethodInfo
 * takes the thread's environment from getEnv, then finds the class and the method, clearing any
 * exception a failed step raised. setJavaVM has to run first, as getEnv returns null until then.
 * Text bound for Java is decoded to UTF-16 here, because NewStringUTF expects the virtual
 * machine's modified UTF-8 rather than the standard form.
 */
#include "platform/engine/jni_helper.h"

#include <atomic>

namespace engine {

namespace {
// Atomic, as setJavaVM and getEnv may run on different threads.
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
  // A thread attached elsewhere returns here without touching t_attached, so its end does not
  // detach what getEnv did not attach.
  if (rc == JNI_OK) return static_cast<JNIEnv*>(env);
  if (rc != JNI_EDETACHED) return nullptr;
  JNIEnv* attached = nullptr;
  if (vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) return nullptr;
  t_attached.vm = vm;
  return attached;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
  // Reset first, so a failed lookup leaves no ids from an earlier call.
  info = JniMethodInfo();
  JNIEnv* env = getEnv();
  if (!env || !className || !methodName || !signature) return false;
  jclass cls = env->FindClass(className);
  // clear_pending stands first in the test so that it runs even when cls is null.
  if (clear_pending(env) || !cls) return false;
  jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
  if (clear_pending(env) || !method) {
    // The caller receives the class reference only on success, so on this path it is released
    // here.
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

jstring JniHelper::string2jstring(JNIEnv* env, const std::string& bytes) {
  if (!env) return nullptr;
  const std::u16string units = utf16_of(bytes);
  static_assert(sizeof(char16_t) == sizeof(jchar), "Java characters are UTF-16 units");
  jstring out = env->NewString(reinterpret_cast<const jchar*>(units.data()), jsize(units.size()));
  if (!out) clear_pending(env);
  return out;
}

std::u16string JniHelper::utf16_of(const std::string& bytes) {
  constexpr char16_t kReplacement = 0xFFFD;
  std::u16string out;
  // Enough for any input: no sequence yields more UTF-16 units than it has bytes.
  out.reserve(bytes.size());
  const std::size_t n = bytes.size();
  auto byte = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  for (std::size_t i = 0; i < n;) {
    const unsigned lead = byte(i);
    if (lead < 0x80) {
      out.push_back(char16_t(lead));
      ++i;
      continue;
    }
    // The continuation count and the smallest code point of each length (no overlong forms).
    int more = 0;
    char32_t least = 0;
    if (lead == 0xC0 && i + 1 < n && byte(i + 1) == 0x80) {  // the virtual machine's NUL
      out.push_back(u'\0');
      i += 2;
      continue;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
      more = 1;
      least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      more = 2;
      least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      more = 3;
      least = 0x10000;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits. For E2 82 AC, more is 2 and the mask 0x0F, so
    // code goes from 0x2 to 0x82 to 0x20AC.
    char32_t code = lead & (0x3F >> more);
    int taken = 0;
    while (taken < more && i + 1 + taken < n && (byte(i + 1 + taken) & 0xC0) == 0x80) {
      code = (code << 6) | (byte(i + 1 + taken) & 0x3F);
      ++taken;
    }
    // A broken sequence gives one U+FFFD and skips only the bytes taken, so the byte that broke it
    // is read again as a lead: E2 82 41 becomes U+FFFD and "A". Surrogates written one by one pass
    // this check, which lets pairs in the virtual machine's form come through intact.
    if (taken < more || code < least || code > 0x10FFFF) {
      out.push_back(kReplacement);
      i += 1 + taken;
      continue;
    }
    // Above 0xFFFF a surrogate pair is needed: 0x1F600 leaves 0xF600, whose upper bits give D83D
    // and lower ten bits DE00.
    if (code >= 0x10000) {
      code -= 0x10000;
      out.push_back(char16_t(0xD800 + (code >> 10)));
      out.push_back(char16_t(0xDC00 + (code & 0x3FF)));
    } else {
      out.push_back(char16_t(code));
    }
    i += 1 + more;
  }
  return out;
}

}  // namespace engine
