// What the item tips show of the player's own items and where their compose
// buttons lead: the client logged in at the Python game server with the
// items, the tips opened by the chooser, buttons pressed by real touches.
#include "Classes/ui/tips/item_tips.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/tips/CCItemTipsDelegate.h"
#include "Classes/ui/tips/CCcomposeUILayer.h"
#include "Classes/ui/tips/CCsimple_itemUILayer.h"
#include "platform/engine/director.h"
#include "platform/engine/label_ttf.h"
#include "platform/engine/scene.h"
#include "tests/Classes/ui/tips/client_fixture.h"
#include "tests/platform/engine/touch_fixture.h"

namespace {

using model_test::item;

// The ruby scroll composes the clear ruby from three chips, held in two bag
// entries; the amber charm's recipe is four materials, two of them short.
enum : unsigned { kRubyScroll = 801, kAmber = 802 };

class ItemTipsFillTest : public ui_test::ClientUiTest {
 protected:
  void SetUp() override {
    ClientUiTest::SetUp();
    log_in_with({item(kRubyScroll, 11751, 1), item(kAmber, 11351, 1), item(611, 11151, 1), item(612, 11151, 1),
                 item(601, 11406, 1), item(602, 11402, 3), item(604, 11404, 1)});
    screen = new ui_test::RecordingScreen(0);
    screen->init();
    screen->ModifyStyle(0, WS_TOP);  // the root of a screen, as a template makes it
    engine::Director::instance()->getRunningScene()->addChild(screen);
    screen->release();
  }
  CCTipsLayer* open(unsigned uid) {
    CCTipsLayer* tip = CCItemTipsDelegate::showTips(int(uid), screen, engine::Point(500, 300), engine::Size(60, 60), 0);
    frame();
    return tip;
  }
  static engine::LabelTTF* label(engine::Node* tip, int tag) {
    return dynamic_cast<engine::LabelTTF*>(tip->getChildByTag(tag));
  }
  ui_test::RecordingScreen* screen = nullptr;
};

TEST_F(ItemTipsFillTest, TheStoneScrollsLineCountsEveryBagEntry) {
  CCTipsLayer* tip = open(kRubyScroll);
  ASSERT_NE(nullptr, tip);
  EXPECT_STREQ("CCstone_scrollUILayer", tip->typeName());
  EXPECT_EQ("Chip Ruby(2/3)", std::string(label(tip, 4)->getString()));
}

TEST_F(ItemTipsFillTest, TheJewelleryShowsItsMaterialsRedWhenShort) {
  CCTipsLayer* tip = open(kAmber);
  ASSERT_NE(nullptr, tip);
  const engine::Color3B red(255, 0, 0), white(255, 255, 255);
  const struct {
    int tag;
    const char* text;
    engine::Color3B colour;
  } lines[] = {{5, "Iron Ore 1/2", red}, {6, "Oak Plank 3/3", white}, {7, "Blade Scroll 0/1", red}, {9, "Wolf Fang 1/1", white}};
  for (const auto& line : lines) {
    SCOPED_TRACE(line.tag);
    ASSERT_NE(nullptr, label(tip, line.tag));
    EXPECT_EQ(std::string(line.text), label(tip, line.tag)->getString());
    EXPECT_EQ(line.colour, label(tip, line.tag)->getColor());
  }
}

// The scroll's compose button opens the item compose dialog of what the
// scroll composes, its cells owned by the screen that asked.
TEST_F(ItemTipsFillTest, TheScrollsComposeButtonOpensTheComposeDialog) {
  CCTipsLayer* tip = open(kRubyScroll);
  ASSERT_NE(nullptr, tip);
  engine::Node* button = tip->getChildByTag(100);  // 13153
  const engine::Point at = button->convertToWorldSpace(
      engine::Point(button->getContentSize().width / 2, button->getContentSize().height / 2));
  engine_test::tap(at.x, at.y);
  frame();
  EXPECT_EQ(nullptr, tip->getParent());
  auto* dialog = dynamic_cast<CCcomposeUILayer*>(CCTipsLayer::current());
  ASSERT_NE(nullptr, dialog);
  EXPECT_EQ(11152, dialog->dict());
  EXPECT_EQ(CCNotificationLayer::instance(), dialog->getParent());
  EXPECT_EQ(screen->GetHandle(), dialog->cell(0)->owner());
}

}  // namespace
