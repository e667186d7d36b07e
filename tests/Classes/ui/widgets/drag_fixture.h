#pragma once
// Drag views in a running scene driven frame by frame as the renderer drives
// it (the pump, the window timers on a clock the test moves, the director),
// under a UI root that records what it hears and answers drops as told.
#include <sys/time.h>

#include "Classes/ui/widgets/widget_messages.h"
#include "engine_ext/CCTimerManager.h"
#include "engine_ext/application_ext.h"
#include "platform/engine/renderer_callbacks.h"
#include "tests/Classes/ui/templates/ui_fixture.h"

namespace drag_test {

inline int64_t g_now_us = 0;
inline timeval fake_clock() { return timeval{time_t(g_now_us / 1000000), suseconds_t(g_now_us % 1000000)}; }

class App : public ApplicationExt {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

// The UI root: it answers the drop with its answer.
class DropScreen : public ui_test::RecordingScreen {
 public:
  DropScreen() : RecordingScreen(0) {}
  long OnWndMsg(unsigned message, long wparam, long lparam) override {
    const long result = RecordingScreen::OnWndMsg(message, wparam, lparam);
    return message == WM_DRAG_DROP ? answer : result;
  }
  long answer = 0;
};

class DragFixture : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    g_now_us = int64_t(1700000000) * 1000000;
    CCTimerManager::set_clock_source(&fake_clock);
    app = new App();
    root = new DropScreen();
    root->init();
    root->autorelease();
    root->ModifyStyle(0, WS_TOP);
    scene->addChild(root);
  }
  void TearDown() override {
    UiTest::TearDown();
    delete app;
    CCTimerManager::set_clock_source(nullptr);
  }
  // One frame of the renderer after ms of clock.
  void frame(int ms) {
    g_now_us += int64_t(ms) * 1000;
    renderer_draw_frame();
  }
  void frames_of(int count, int ms) {
    for (int i = 0; i < count; ++i) frame(ms);
  }
  App* app = nullptr;
  DropScreen* root = nullptr;
};

}  // namespace drag_test
