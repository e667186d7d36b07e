// A text item as the finger meets it in a menu, in the font of the moment.
#include "platform/engine/menu_item_font.h"

#include <gtest/gtest.h>

#include "platform/engine/label_ttf.h"
#include "platform/engine/menu.h"
#include "tests/platform/engine/touch_fixture.h"

namespace {

// Font name and size are static settings that outlive a test, so TearDown restores them before the
// base fixture shuts the engine down.
class MenuItemFontTest : public engine_test::EngineTest {
 protected:
  void TearDown() override {
    engine::MenuItemFont::setFontName("Marker Felt");
    engine::MenuItemFont::setFontSize(engine::MenuItemFont::kDefaultFontSize);
    EngineTest::TearDown();
  }
};

TEST_F(MenuItemFontTest, ALabelOfTheSharedFontThatRunsItsCallback) {
  engine::MenuItemFont::setFontName("fnt/fzcy.ttf");
  engine::MenuItemFont::setFontSize(20);
  int clicks = 0;
  engine::MenuItemFont* item = engine::MenuItemFont::create("Skip", [&](engine::MenuItem*) { ++clicks; });
  auto* label = dynamic_cast<engine::LabelTTF*>(item->getLabel());
  ASSERT_NE(nullptr, label);
  EXPECT_EQ("fnt/fzcy.ttf", label->getFontName());
  EXPECT_EQ(std::string("Skip"), label->getString());
  EXPECT_EQ(label->getContentSize(), item->getContentSize());
  // The setting applies to items made afterwards: this one was made at 20 and must still report
  // 20.
  engine::MenuItemFont::setFontSize(32);
  EXPECT_EQ(20, static_cast<engine::LabelTTF*>(item->getLabel())->getFontSize()) << "made items keep their font";

  engine::Scene* scene = engine::Scene::create();
  engine::Menu* menu = engine::Menu::createWithItems({item});
  // The item itself is never positioned, so moving the menu is what brings it under the tap at
  // (100, 100).
  menu->setPosition(100, 100);
  scene->addChild(menu);
  engine::Director::instance()->runWithScene(scene);
  // The scene is entered at the first frame, not by runWithScene, so a frame must pass before the
  // tap.
  frames(1);
  engine_test::tap(100, 100);
  EXPECT_EQ(1, clicks);
}

}  // namespace
