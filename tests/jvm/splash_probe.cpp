// The probe library of SplashChannelTest.java: a start-up layer that takes
// the channel SDK's results as the shell would broadcast them, and the
// developer test layer's purchase, both reaching the channel's Java class.
#include <jni.h>

#include "Classes/flow/CCmtestUILayer.h"
#include "Classes/flow/splashlayer.h"
#include "engine_ext/CCWnd.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/jni_helper.h"

namespace {

SplashLayer* g_splash = nullptr;

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_SplashProbe_start(JNIEnv* env, jclass, jstring data) {
  engine::FileUtils::instance()->setAssetsRoot(engine::JniHelper::jstring2string(env, data) + "/");
  g_splash = SplashLayer::create();
  g_splash->retain();
}

JNIEXPORT void JNICALL Java_SplashProbe_stop(JNIEnv*, jclass) {
  g_splash->release();
  g_splash = nullptr;
}

JNIEXPORT jint JNICALL Java_SplashProbe_results(JNIEnv* env, jclass, jintArray codes) {
  const jsize n = env->GetArrayLength(codes);
  jint* code = env->GetIntArrayElements(codes, nullptr);
  for (jsize i = 0; i < n; ++i) g_splash->OnWndMsg(WM_SDK_USER_RESULT, code[i], i);
  env->ReleaseIntArrayElements(codes, code, JNI_ABORT);
  return g_splash->login_retries();
}

JNIEXPORT void JNICALL Java_SplashProbe_testPurchase(JNIEnv*, jclass) {
  auto* layer = new CCmtestUILayer();
  layer->onButtonClicked(CCmtestUILayer::kCmdTestPurchase, 0);
  layer->release();
}

}  // extern "C"
