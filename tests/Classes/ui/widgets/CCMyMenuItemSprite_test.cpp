// Text menu items on button backgrounds, and sprites with a text, from the
// sample sheets through the frame registry.
#include "Classes/ui/widgets/CCMyMenuItemSprite.h"

#include <gtest/gtest.h>

#include "Classes/ui/widgets/CCSpritebgFont.h"
#include "platform/engine/label_ttf.h"
#include "platform/engine/scene_dump.h"
#include "tests/Classes/ui/templates/ui_fixture.h"

namespace {

using engine::Point;

// Menu items and sprites are built from sheet frames, and their parts are then read back by frame
// name, position and scale. A menu item holds three backgrounds, each carrying the text frame as
// its child of tag 0, so a text is checked or swapped through that child. Creation gives null when
// the background frame is missing.
class TextItemTest : public ui_test::UiTest {};

TEST_F(TextItemTest, ThreeLooksOfTheBackgroundEachWithTheText) {
  // btn_ok.png has "_p" and "_d" frames; btn_bg.png has neither.
  CCMyMenuItemSprite* item = CCMyMenuItemSprite::create("text_ok.png", "btn_ok.png", Point(2, -2));
  ASSERT_NE(nullptr, item);
  EXPECT_EQ("btn_ok_p.png", item->getSelectedImage()->describe());
  EXPECT_EQ("btn_ok_d.png", item->getDisabledImage()->describe());
  EXPECT_EQ(Point(40, 20), item->getNormalImage()->getChildByTag(0)->getPosition());
  // The text sits at the middle of the 80x40 background, (40, 20), and the offset (2, -2) moves it
  // to (42, 18) in the pressed look.
  EXPECT_EQ(Point(42, 18), item->getSelectedImage()->getChildByTag(0)->getPosition()) << "shifted while pressed";
  EXPECT_EQ("text_ok.png", item->getDisabledImage()->getChildByTag(0)->describe());

  CCMyMenuItemSprite* plain = CCMyMenuItemSprite::create("text_ok.png", "btn_bg.png", Point());
  ASSERT_NE(nullptr, plain);
  // Without frames of their own, the pressed look is the normal background enlarged and the
  // disabled look is the same one darkened.
  EXPECT_EQ(1.1f, plain->getSelectedImage()->getScale());
  EXPECT_EQ(engine::Color3B(100, 100, 100), dynamic_cast<engine::Sprite*>(plain->getDisabledImage())->getColor());

  plain->changeSelectSpriteByName("btn_tab.png");
  EXPECT_EQ("btn_tab.png", plain->getSelectedImage()->getChildByTag(0)->describe());
  // The new text replaces the old child; a count of two would mean both are drawn.
  EXPECT_EQ(1u, plain->getSelectedImage()->getChildrenCount());
  plain->changeNormalSpriteByName("missing.png");
  EXPECT_EQ("text_ok.png", plain->getNormalImage()->getChildByTag(0)->describe()) << "a missing frame keeps the text";

  EXPECT_EQ(nullptr, CCMyMenuItemSprite::create("text_ok.png", "missing.png", Point()));
}

TEST_F(TextItemTest, ASpriteWithACentredText) {
  CCSpritebgFont* sprite = CCSpritebgFont::createWithSpriteFrameName("12", "fnt/fzcy.ttf", "btn_ok.png");
  ASSERT_NE(nullptr, sprite);
  engine::LabelTTF* label = sprite->getLabel();
  EXPECT_STREQ("12", label->getString());
  EXPECT_EQ(engine::Size(50, 40), label->getDimensions());
  // The label is centred on the background, although its box is narrower than the background.
  EXPECT_EQ(Point(40, 20), label->getPosition());
  EXPECT_EQ(nullptr, CCSpritebgFont::createWithSpriteFrameName("12", "fnt/fzcy.ttf", "missing.png"));
}

}  // namespace
