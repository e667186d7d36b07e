#pragma once
// Boxes over a running screen: the sample screens and the boxes' templates,
// and the global overlay installed as the shell installs it (notification
// node, entered by hand, its own touch off).
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "tests/Classes/ui/templates/ui_fixture.h"

namespace ui_test {

// The overlay installed on the running director, entered by hand.
inline CCNotificationLayer* install_overlay() {
  CCNotificationLayer* overlay = CCNotificationLayer::instance();
  overlay->setTouchEnabled(false);
  // The overlay outlives the tests' directors; the first may have made it before any view.
  overlay->setContentSize(engine::Director::instance()->getWinSize());
  engine::Director::instance()->setNotificationNode(overlay);
  overlay->onEnter();
  return overlay;
}

class BoxesTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(CCUITemplate::shareTemplate()->addTemplate("ui/ui_boxes.xml"));
    overlay = install_overlay();
  }
  CCNotificationLayer* overlay = nullptr;
};

}  // namespace ui_test
