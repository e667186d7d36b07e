// Label items as the finger meets them in a menu.
#include "platform/engine/menu_item.h"

#include <gtest/gtest.h>

#include "platform/engine/label_ttf.h"
#include "platform/engine/menu.h"
#include "tests/platform/engine/touch_fixture.h"

namespace {

// One label item at (100, 100) in a running menu. Its callback counts into the fixture, so a test
// can tell no click from one.
class LabelItemTest : public engine_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Scene* scene = engine::Scene::create();
    engine::Menu* menu = engine::Menu::create();
    scene->addChild(menu);
    label = engine::LabelTTF::create("Start", "fnt/fzcy.ttf", 20);
    // A colour that is neither white nor the disabled grey, so that enabling the item again can be
    // seen to restore the label's own colour.
    label->setColor(engine::Color3B(200, 10, 10));
    item = engine::MenuItemLabel::create(label, [this](engine::MenuItem*) { ++clicks; });
    item->setPosition(100, 100);
    menu->addChild(item);
    engine::Director::instance()->runWithScene(scene);
    frames(1);
  }
  engine::LabelTTF* label = nullptr;
  engine::MenuItemLabel* item = nullptr;
  int clicks = 0;
};

TEST_F(LabelItemTest, GrowsWhileTheFingerIsOnItAndRunsItsCallbackWhenItLifts) {
  // Five letters at font size 20 measure 50 by 20 here, ten units a letter.
  EXPECT_EQ(engine::Size(50, 20), item->getContentSize());
  // Down and up are sent separately because the zoom exists only between them; a whole tap would
  // end with the scale back at 1.
  engine_test::finger_down(1, 100, 100);
  EXPECT_FLOAT_EQ(engine::MenuItemLabel::kSelectedZoom, item->getScale());
  engine_test::finger_up(1, 100, 100);
  EXPECT_FLOAT_EQ(1, item->getScale());
  EXPECT_EQ(1, clicks);
}

TEST_F(LabelItemTest, TurnsGreyWhileDisabledAndTakesNoTouch) {
  item->setEnabled(false);
  EXPECT_EQ(engine::Color3B(126, 126, 126), label->getColor());
  engine_test::tap(100, 100);
  EXPECT_EQ(0, clicks);
  EXPECT_FLOAT_EQ(1, item->getScale());
  item->setEnabled(true);
  EXPECT_EQ(engine::Color3B(200, 10, 10), label->getColor());
}

TEST_F(LabelItemTest, ANewTextGivesTheItemTheLabelsNewSize) {
  item->setString("Start again");
  EXPECT_STREQ("Start again", label->getString());
  // Eleven characters at ten units each give 110. The tap below checks that the touch area grew
  // too, not just the reported size.
  EXPECT_EQ(engine::Size(110, 20), item->getContentSize());
  engine_test::tap(150, 100);  // inside the wider item only
  EXPECT_EQ(1, clicks);
}

}  // namespace
