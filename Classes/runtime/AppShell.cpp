#include "Classes/runtime/AppShell.h"

#include <cstdlib>
#include <ctime>

#include "Classes/flow/splashlayer.h"
#include "engine_ext/window_functions.h"
#include "platform/engine/director.h"

namespace {
// The pump handles at most this many inner messages per frame.
constexpr int kInnerMessagesPerFrame = 17;
}  // namespace

AppShell::AppShell() = default;
AppShell::~AppShell() = default;

bool AppShell::applicationDidFinishLaunching() {
  srand48(long(time(nullptr)));
  engine::Director* director = engine::Director::instance();
  const engine::Size frame = director->getOpenGLView()->getFrameSize();
  const float scale = director->getContentScaleFactor();
  float h = 640 / scale;
  if (getTargetPlatform() == engine::TargetPlatform::IPad) h = 768 / scale;
  const float w = float(int(h * frame.width / frame.height));
  director->getOpenGLView()->setDesignResolutionSize(w, h, engine::ResolutionPolicy::NoBorder);
  // The frame clock must exist before any worker thread reads it.
  get_cache_rawtime();
  director->setDisplayStats(false);
  director->setAnimationInterval(1.0 / 30);
  director->initKeyboardState();
  director->runWithScene(SplashLayer::scene());
  return true;
}

void AppShell::applicationDidEnterBackground() {
  engine::Director::instance()->stopAnimation();
  CCNotifyAllMessageWnd(WM_ENTER_BACKGROUND, 0, 1);
}

void AppShell::applicationWillEnterForeground() { engine::Director::instance()->startAnimation(); }

void AppShell::applicationOnSizeChanged(int, int) {}

int AppShell::pump_message() {
  // Up to 16 while messages come, then one more round regardless.
  for (int i = 0; i < kInnerMessagesPerFrame - 1 && ApplicationExt::pump_message(); ++i) {
  }
  ApplicationExt::pump_message();
  return 0;
}
