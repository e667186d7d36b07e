// The developer test layer as the start-up scene's hook opens it behind the
// developer lock: its buttons, tapped with a finger, start the test purchase
// through the channel bridge and put the two test armatures in place.
#include "Classes/flow/CCmtestUILayer.h"

#include <gtest/gtest.h>

#include <string>

#include "Classes/ui/widgets/CCButtonBase.h"
#include "engine_ext/client_settings.h"
#include "platform/engine/director.h"
#include "tests/Classes/flow/splash_fixture.h"
#include "tests/platform/engine/touch_fixture.h"
#include "tests/support/stdout_capture.h"

namespace {

class TestLayerTest : public splash_test::SplashTest {
 protected:
  // The start-up scene with the test layer its hook opened.
  CCmtestUILayer* open() {
    start();
    doc()->developer_flags = int(client_settings::instance().number("developer_access_code", 0) << 16);
    splash->addtestlayer();
    frames(2);
    return find(engine::Director::instance()->getRunningScene());
  }
  static CCmtestUILayer* find(engine::Node* node) {
    if (auto* layer = dynamic_cast<CCmtestUILayer*>(node)) return layer;
    for (engine::Node* child : node->getChildren()) {
      if (CCmtestUILayer* found = find(child)) return found;
    }
    return nullptr;
  }
  void tap_button(CCmtestUILayer* layer, int command) {
    CCButtonBase* button = layer->getButtonByCmd(command);
    ASSERT_NE(nullptr, button) << command;
    engine_test::tap_middle(button);
    frames(2);
  }
  // The class and what the layer's child of that tag shows, as the scene dump prints them.
  static std::string child_line(CCmtestUILayer* layer, int tag) {
    engine::Node* child = layer->getChildByTag(tag);
    return child ? std::string(child->typeName()) + " \"" + child->describe() + "\"" : std::string();
  }
};

TEST_F(TestLayerTest, WithoutTheLockThereIsNone) {
  launch();
  doc()->developer_flags = 0;
  EXPECT_EQ(nullptr, CCmtestUILayer::create());
}

TEST_F(TestLayerTest, TheArmatureButtonsPutTheTestArmaturesInPlace) {
  CCmtestUILayer* layer = open();
  ASSERT_NE(nullptr, layer);
  const engine::Point place = layer->getChildByTag(CCmtestUILayer::kTagArmature)->getPosition();

  tap_button(layer, CCmtestUILayer::kCmdArmature);
  EXPECT_NE(std::string::npos, child_line(layer, 101).find("roleSimpleDisplay")) << child_line(layer, 101);
  EXPECT_NE(std::string::npos, child_line(layer, 101).find("\"warrior idle\"")) << "its default movement";
  EXPECT_EQ(place.x, layer->getChildByTag(101)->getPosition().x) << "where the place holder was";
  EXPECT_EQ(place.y, layer->getChildByTag(101)->getPosition().y);

  tap_button(layer, CCmtestUILayer::kCmdRun);
  EXPECT_NE(std::string::npos, child_line(layer, 101).find("\"warrior run\"")) << child_line(layer, 101);

  tap_button(layer, CCmtestUILayer::kCmdSecondArmature);
  EXPECT_NE(std::string::npos, child_line(layer, 100).find("roleSimpleDisplay")) << child_line(layer, 100);
  // A second tap replaces the armature, it does not add one.
  tap_button(layer, CCmtestUILayer::kCmdArmature);
  int armatures = 0;
  for (engine::Node* child : layer->getChildren()) armatures += child->getTag() == 101;
  EXPECT_EQ(1, armatures);
}

TEST_F(TestLayerTest, ThePurchaseButtonCallsTheChannelsPayment) {
  CCmtestUILayer* layer = open();
  ASSERT_NE(nullptr, layer);
  testing_support::StderrCapture log;
  tap_button(layer, CCmtestUILayer::kCmdTestPurchase);
  // Without Java the bridge finds no method and says so.
  EXPECT_NE(std::string::npos, log.text().find("payForProduct (IILjava/lang/String;"));
}

}  // namespace
