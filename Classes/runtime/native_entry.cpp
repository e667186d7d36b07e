// The renderer's callbacks: the first surface creation starts the application,
// every frame runs the pump, the window timers and the director's main loop.
#include "Classes/runtime/AppShell.h"
#include "engine_ext/window_functions.h"
#include "platform/engine/director.h"
#include "platform/engine/notification_center.h"
#include "platform/engine/renderer_callbacks.h"

void renderer_surface_created(int width, int height) {
  engine::Director* director = engine::Director::instance();
  if (director->getOpenGLView()) return;  // a re-created surface: nothing is rebuilt or reloaded
  auto* view = new engine::GLView();
  view->setFrameSize(float(width), float(height));
  director->setOpenGLView(view);
  AppShell* shell = new AppShell();  // lives for the whole process
  shell->run();
}

void renderer_draw_frame() {
  if (ApplicationExt* app = ApplicationExt::shared()) app->pump_message();
  CCTimerManagerUpdate();
  engine::Director::instance()->mainLoop();
}

void renderer_pause() {
  if (engine::Application* app = engine::Application::instance()) app->applicationDidEnterBackground();
  engine::NotificationCenter::instance()->postNotification(engine::kNotificationEnteredBackground);
}

void renderer_resume() {
  if (!engine::Director::instance()->getOpenGLView()) return;
  if (engine::Application* app = engine::Application::instance()) app->applicationWillEnterForeground();
}

void renderer_size_changed(int width, int height) {
  if (!engine::Director::instance()->getOpenGLView()) return;
  if (engine::Application* app = engine::Application::instance()) app->applicationOnSizeChanged(width, height);
}

int renderer_key_down(int key_code) {
  engine::KeypadDispatcher* keypad = engine::Director::instance()->getKeypadDispatcher();
  if (key_code == kAndroidKeyBack) return keypad->dispatchKeypad(engine::KeypadKey::Back) ? 1 : 0;
  if (key_code == kAndroidKeyMenu) return keypad->dispatchKeypad(engine::KeypadKey::Menu) ? 1 : 0;
  return 0;
}
