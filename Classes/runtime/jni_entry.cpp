// Library load: the Java virtual machine hands itself over when the app loads
// the library.
#include <jni.h>

#include "platform/engine/jni_helper.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
  engine::JniHelper::setJavaVM(vm);
  return JNI_VERSION_1_4;
}
