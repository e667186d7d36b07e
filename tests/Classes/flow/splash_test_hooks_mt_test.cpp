// The start-up scene's developer hooks: closed without the developer lock;
// with it, the test layer over the start-up picture with its templates,
// sheets and configuration, no version check after the channel login, and
// every armature of the table shown once.
#include <gtest/gtest.h>

#include <string>

#include "Classes/data/global_config.h"
#include "Classes/flow/CCmtestUILayer.h"
#include "Classes/flow/splashlayer.h"
#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "engine_ext/client_settings.h"
#include "message_queue/singleton.h"
#include "platform/engine/sprite_frame_cache.h"
#include "tests/Classes/flow/splash_fixture.h"

namespace {

class SplashHooksTest : public splash_test::SplashTest {
 protected:
  void open_lock() {
    doc()->developer_flags = int(client_settings::instance().number("developer_access_code", 0) << 16);
  }
  // The start-up layer's direct children that are armature displays.
  int armatures_shown() const {
    int n = 0;
    for (engine::Node* child : splash->getChildren()) n += dynamic_cast<ArmatureDisplay*>(child) != nullptr;
    return n;
  }
  static engine::Node* test_layer(engine::Node* node) {
    if (dynamic_cast<CCmtestUILayer*>(node)) return node;
    for (engine::Node* child : node->getChildren()) {
      if (engine::Node* found = test_layer(child)) return found;
    }
    return nullptr;
  }
};

TEST_F(SplashHooksTest, WithoutTheLockTheHooksDoNothing) {
  start();
  doc()->developer_flags = 0;
  splash->addtestlayer();
  splash->check_all_ani();
  frames(2);
  EXPECT_FALSE(splash->developer_test());
  EXPECT_EQ(nullptr, test_layer(splash));
  EXPECT_EQ(0, armatures_shown());
}

TEST_F(SplashHooksTest, TheTestLayerOpensOverThePictureAndTheVersionCheckIsNotAsked) {
  start();
  open_lock();
  splash->addtestlayer();
  frames(2);
  engine::Node* layer = test_layer(splash);
  ASSERT_NE(nullptr, layer);
  EXPECT_EQ(1, layer->getTag());
  EXPECT_EQ(300, layer->getPosition().x);
  EXPECT_EQ(100, layer->getPosition().y);
  EXPECT_TRUE(splash->developer_test());
  EXPECT_EQ(splash->phase(), SplashLayer::kIdle) << "no preload behind the test layer";
  CCUITemplate* templates = CCUITemplate::shareTemplate();
  for (int id : {106, 107, 108, 9001}) EXPECT_NE(nullptr, templates->frame(id)) << id;
  for (const char* frame : {"test_btn.png", "test_cell.png", "test_icon.png"}) {
    EXPECT_NE(nullptr, engine::SpriteFrameCache::instance()->spriteFrameByName(frame)) << frame;
  }

  check_environment();
  const std::string before = splash->status_text();
  sdk_result(2);  // the channel login succeeded
  frames(5);
  EXPECT_TRUE(splash->logged_in());
  EXPECT_EQ(before, splash->status_text()) << "the status line does not turn to the version check";
}

TEST_F(SplashHooksTest, EveryArmatureOfTheTableIsShownOnce) {
  start();
  open_lock();
  // The whole configuration, as the road reloads it after the downloads.
  singleton_t<global_config_t>::instance()->reload();
  splash->check_all_ani();
  const int shown = armatures_shown();
  EXPECT_GE(shown, 20);
  splash->check_all_ani();
  EXPECT_EQ(shown, armatures_shown()) << "the first call only";
  for (engine::Node* child : splash->getChildren()) {
    auto* display = dynamic_cast<ArmatureDisplay*>(child);
    if (!display) continue;
    EXPECT_EQ(10, display->getZOrder());
    EXPECT_EQ(100, display->getPosition().x);
    EXPECT_NE(std::string::npos, display->describe().find(' ')) << display->describe() << " plays a movement";
  }
}

}  // namespace
