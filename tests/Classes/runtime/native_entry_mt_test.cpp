// The renderer's callbacks as the Java renderer calls them: the first surface
// creation launches the shell (with its real network thread), a second one
// builds nothing, frames run the pump, keys reach the keypad.
#include "platform/engine/renderer_callbacks.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "Classes/runtime/AppShell.h"
#include "Classes/runtime/CEnvHelper.h"
#include "Classes/runtime/Utils.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "platform/engine/application.h"
#include "platform/engine/keypad.h"
#include "platform/engine/scene.h"
#include "tests/Classes/runtime/shell_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using namespace shell_test;

class NativeEntryTest : public ShellTest {
 protected:
  // The device target is static and outlives a test. It is restored here and not at the end of the
  // table loop, because a fatal assertion in an IPad row would leave the test early and pass that
  // target on to the next one.
  void TearDown() override {
    engine::Application::setDeviceTarget(engine::TargetPlatform::Android);
    ShellTest::TearDown();
  }
};

TEST_F(NativeEntryTest, DesignResolutionFollowsTheFrameAndTheTarget) {
  struct Row {
    int width, height;
    float scale;
    engine::TargetPlatform target;
    float design_width, design_height;
  };
  // The design height is 640 for Android and 768 for IPad, divided by the content scale; the width
  // keeps the frame's proportions and loses its fraction. So 800x480 gives 800 * 640 / 480 =
  // 1066.67, cut to 1066, and 2048x1536 on IPad at scale 2 gives a height of 384 and a width of
  // 2048 * 384 / 1536 = 512.
  const Row rows[] = {
      {1280, 720, 1, engine::TargetPlatform::Android, 1137, 640},  // 1137.77 cut to 1137
      {960, 640, 1, engine::TargetPlatform::Android, 960, 640},
      {800, 480, 1, engine::TargetPlatform::Android, 1066, 640},
      {720, 1280, 1, engine::TargetPlatform::Android, 360, 640},
      {1280, 720, 1, engine::TargetPlatform::IPad, 1365, 768},
      {2048, 1536, 2, engine::TargetPlatform::IPad, 512, 384},
      {1280, 720, 2, engine::TargetPlatform::Android, 568, 320},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height));
    // Target and scale have to be set before the surface is created, because the design resolution
    // is worked out during that call.
    engine::Application::setDeviceTarget(row.target);
    engine::Director::instance()->setContentScaleFactor(row.scale);
    renderer_surface_created(row.width, row.height);
    engine::GLView* view = engine::Director::instance()->getOpenGLView();
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(engine::Size(float(row.width), float(row.height)), view->getFrameSize());
    EXPECT_EQ(engine::Size(row.design_width, row.design_height), view->getDesignResolutionSize());
    EXPECT_EQ(engine::ResolutionPolicy::NoBorder, view->getResolutionPolicy());
    EXPECT_EQ(view->getDesignResolutionSize(), Utils::WINSIZE);
    // While a shell exists, another surface creation builds nothing. Each row therefore removes
    // the shell and purges the director, or the next row would see this row's view.
    delete ApplicationExt::shared();
    engine::Director::instance()->purge();
  }
}

// Without a usable network key no connection could succeed: the launch stops
// with the reason before any worker or scene starts.
TEST_F(NativeEntryTest, ASettingNoConnectionCanDoWithoutStopsTheLaunch) {
  struct Row {
    const char* settings;
    const char* error;
  };
  // The first row has a readable settings file that merely lacks the key; the others are one
  // character too short and one too long, right at the edges of the 16 that are needed.
  const Row rows[] = {
      {"resource_key = Hb6kPz3Vm8Qr1Ns5\n", "the network_key setting is missing; the client cannot connect"},
      {"network_key = Rq8pLm2ZkW5tBn7\n", "the network_key setting has 15 characters, 16 needed; the client cannot connect"},
      {"network_key = Rq8pLm2ZkW5tBn7HX\n", "the network_key setting has 17 characters, 16 needed; the client cannot connect"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.settings);
    // Each row gets its own assets folder, and the root is switched before the launch reads the
    // settings from it.
    testing_support::TempDir assets;
    std::ofstream(assets.file("settings.ini"), std::ios::binary) << row.settings;
    engine::FileUtils::instance()->setAssetsRoot(assets.path());
    renderer_surface_created(1280, 720);
    AppShell* shell = AppShell::instance();
    ASSERT_NE(nullptr, shell);
    EXPECT_EQ(row.error, shell->startup_error());
    EXPECT_FALSE(shell->net_service_running());
    // A start-up scene would enter only with the first frame, so without drawing one the check for
    // no running scene would pass even after a full launch.
    renderer_draw_frame();
    EXPECT_EQ(nullptr, engine::Director::instance()->getRunningScene()) << "no start-up scene";
    delete ApplicationExt::shared();
    engine::Director::instance()->purge();
  }
}

TEST_F(NativeEntryTest, LaunchingSetsUpLogsTreeNetworkOverlayAndTheStartUpScene) {
  engine::Director* director = engine::Director::instance();
  // Statistics are switched on first so that the launch has something to switch off; the check
  // further down would otherwise prove nothing.
  director->setDisplayStats(true);
  renderer_surface_created(1280, 720);
  AppShell* shell = AppShell::instance();
  ASSERT_NE(nullptr, shell);

  const CProcessorSettings* settings = CProcessorSettings::shareSettings();
  EXPECT_EQ(writable_.path() + "/log/", std::string(settings->log_path));
  EXPECT_EQ("HEX", std::string(settings->level_name));
  EXPECT_EQ(CProcessorSettings::kLogToFile, settings->flags);
  // The settings hold the log path with a trailing slash, while the log itself reports its
  // directory without one.
  EXPECT_EQ(writable_.path() + "/log", std::string(shell->processor()->log().directory())) << "the main log moved there";
  EXPECT_EQ("main", std::string(shell->processor()->log().file_name()));
  EXPECT_TRUE(shell->processor()->log().print_file());
  EXPECT_FALSE(shell->processor()->log().print_screen());

  const std::string update = CEnvHelper().get_download_path();
  EXPECT_TRUE(CEnvHelper::is_dir(update + "bg/tmx/objects/prop"));
  // The update folder must come first in the search order, so that a downloaded file is found
  // ahead of a packaged one of the same name.
  EXPECT_EQ(update, engine::FileUtils::instance()->getSearchPaths().front());
  EXPECT_TRUE(shell->net_service_running()) << "the network thread runs without a server";
  EXPECT_FALSE(shell->download_service_running()) << "the download thread waits for the start-up scene";

  EXPECT_FALSE(director->isDisplayStats());
  EXPECT_DOUBLE_EQ(1.0 / 30, director->getAnimationInterval());
  EXPECT_TRUE(director->isAnimating());
  CCNotificationLayer* overlay = CCNotificationLayer::instance();
  EXPECT_EQ(overlay, director->getNotificationNode());
  EXPECT_TRUE(overlay->isRunning()) << "entered by the shell, not by the director";
  EXPECT_TRUE(overlay->HasStyle(WS_TOP));
  EXPECT_FALSE(overlay->isTouchEnabled());
  EXPECT_TRUE(overlay->isKeypadEnabled());

  EXPECT_EQ(nullptr, director->getRunningScene()) << "the start-up scene enters with the first frame";
  // One frame brings in the start-up scene, whose single child is the splash layer, and brings the
  // frame count to exactly 1.
  renderer_draw_frame();
  ASSERT_NE(nullptr, director->getRunningScene());
  ASSERT_EQ(1u, director->getRunningScene()->getChildrenCount());
  EXPECT_STREQ("SplashLayer", director->getRunningScene()->getChildren()[0]->typeName());
  EXPECT_EQ(1u, director->getTotalFrames());
}

// What stands when the network thread is made: the design resolution, the
// logs and the update tree before it; statistics, frame rate, overlay and
// start-up scene after it.
TEST_F(NativeEntryTest, LaunchRunsItsStepsInOrder) {
  engine::Director* director = engine::Director::instance();
  director->setDisplayStats(true);
  // The view is made by hand because this test needs its own shell with a hook in it, whereas the
  // surface callback would build the regular one.
  auto* view = new engine::GLView();
  view->setFrameSize(1280, 720);
  director->setOpenGLView(view);
  auto* shell = new TestShell(true);
  shell->launch = true;
  std::vector<std::string> seen;
  // The hook runs when the shell makes its network thread and records which conditions hold at
  // that moment. The list follows the order of the ifs, not the order in time: a step that ran too
  // late, or one of the last two that ran too early, shows as a missing entry.
  shell->on_create_net = [&] {
    const std::string update = CEnvHelper().get_download_path();
    if (view->getDesignResolutionSize() == engine::Size(1137, 640)) seen.push_back("design resolution");
    if (std::string(CProcessorSettings::shareSettings()->log_path) == writable_.path() + "/log/") seen.push_back("log settings");
    if (std::string(shell->processor()->log().file_name()) == "main") seen.push_back("main log");
    if (CEnvHelper::is_dir(update + "tmp") && engine::FileUtils::instance()->getSearchPaths().front() == update) {
      seen.push_back("update tree");
    }
    if (get_cache_rawtime().tv_sec != 0) seen.push_back("frame clock");
    if (director->isDisplayStats()) seen.push_back("statistics still on");
    if (!director->getNotificationNode()) seen.push_back("no overlay yet");
  };
  // Running the shell performs the launch and calls the hook, so seen is complete once this
  // returns.
  ASSERT_EQ(0, shell->run());
  EXPECT_EQ((std::vector<std::string>{"design resolution", "log settings", "main log", "update tree", "frame clock",
                                      "statistics still on", "no overlay yet"}),
            seen);
  EXPECT_TRUE(shell->net_service_running());
  EXPECT_FALSE(director->isDisplayStats());
  EXPECT_NE(nullptr, director->getNotificationNode());
  renderer_draw_frame();
  EXPECT_NE(nullptr, director->getRunningScene());
}

TEST_F(NativeEntryTest, ASecondSurfaceCreationBuildsNothing) {
  renderer_surface_created(960, 640);
  ApplicationExt* first = ApplicationExt::shared();
  engine::GLView* view = engine::Director::instance()->getOpenGLView();
  // A frame is drawn first so that a running scene exists to compare with after the second surface
  // creation.
  renderer_draw_frame();
  engine::Scene* scene = engine::Director::instance()->getRunningScene();
  // The size differs from the first one on purpose, since a rebuilt or resized view would then
  // show in its frame size.
  renderer_surface_created(1280, 720);
  EXPECT_EQ(first, ApplicationExt::shared()) << "no second shell";
  EXPECT_EQ(view, engine::Director::instance()->getOpenGLView());
  EXPECT_EQ(engine::Size(960, 640), view->getFrameSize()) << "the frame size stays";
  renderer_draw_frame();
  EXPECT_EQ(scene, engine::Director::instance()->getRunningScene()) << "no second start-up scene";
  renderer_size_changed(800, 600);  // the shell ignores it
  // For a 960x640 frame the design resolution is also 960x640, so the window size equals the frame
  // size here.
  EXPECT_EQ(engine::Size(960, 640), engine::Director::instance()->getWinSize());
}

class Keys : public engine::KeypadDelegate {
 public:
  void keyBackClicked() override { pressed.push_back("back"); }
  void keyMenuClicked() override { pressed.push_back("menu"); }
  std::vector<std::string> pressed;
};

// The callback returns 1 when a listener got the key and 0 otherwise. That covers both a back key
// nobody listens for and keys other than back and menu.
TEST_F(NativeEntryTest, BackAndMenuKeysReachTheKeypadAndOtherKeysNothing) {
  engine::KeypadDispatcher* keypad = engine::Director::instance()->getKeypadDispatcher();
  EXPECT_EQ(0, renderer_key_down(4)) << "nobody listens yet";
  Keys keys;
  keypad->addDelegate(&keys);
  EXPECT_EQ(1, renderer_key_down(4));
  EXPECT_EQ(1, renderer_key_down(82));
  // These codes include the direct neighbours of both handled keys, 3 and 5 around 4 and 83 above
  // 82. The list compared next shows that none of them reached the delegate.
  for (int other : {0, 3, 5, 24, 66, 83}) EXPECT_EQ(0, renderer_key_down(other)) << other;
  EXPECT_EQ((std::vector<std::string>{"back", "menu"}), keys.pressed);
  // The delegate lives on this function's stack, so the dispatcher must let go of it before the
  // test returns. The checks above are all non-fatal, so this line is reached even when one fails.
  keypad->removeDelegate(&keys);
}

// With no surface there is neither a shell nor a view, and each callback has to cope with that
// without creating either.
TEST_F(NativeEntryTest, CallbacksBeforeTheFirstSurfaceDoNothing) {
  renderer_resume();
  renderer_size_changed(10, 10);
  renderer_draw_frame();
  EXPECT_EQ(nullptr, ApplicationExt::shared());
  EXPECT_EQ(nullptr, engine::Director::instance()->getOpenGLView());
}

}  // namespace
