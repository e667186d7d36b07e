// The buttons' looks in each state, from the sample sheets: pressed and
// disabled frames where the sheet has them, grey where it does not, the scale
// button's growth and the text button's moving text; creation without a frame.
#include "Classes/ui/widgets/CCButtonSprite.h"

#include <gtest/gtest.h>

#include "tests/Classes/ui/templates/ui_fixture.h"

namespace {

using ui_test::UiTest;

// The tint expected on a disabled button that shows no disabled frame of its own; engine::kWhite
// is the untinted state it returns to.
constexpr engine::Color3B kGrey(100, 100, 100);

// Each kind of button is built from the same sample sheet, so differences in the result come from
// the class and not from the art.
TEST_F(UiTest, ButtonLooksByState) {
  CCButtonSprite* ok = CCButtonSprite::createWithSpriteFrameName("btn_ok.png");
  CCButtonSprite* tab = CCButtonSprite::createWithSpriteFrameName("btn_tab.png");
  ASSERT_TRUE(ok && tab);
  // The sheet holds btn_ok_p.png and btn_ok_d.png beside btn_ok.png but neither variant for
  // btn_tab.png, so a press changes the first button's frame and leaves the second on its own.
  ok->selected();
  tab->selected();
  EXPECT_EQ(ok->getFrameName(), "btn_ok_p.png");
  EXPECT_EQ(tab->getFrameName(), "btn_tab.png");
  ok->unselected();
  EXPECT_EQ(ok->getFrameName(), "btn_ok.png");
  ok->setEnabled(false);
  tab->setEnabled(false);
  EXPECT_EQ(ok->getFrameName(), "btn_ok_d.png");
  // A button takes either the disabled frame or the grey tint, not both: with btn_ok_d.png shown
  // the colour stays white.
  EXPECT_EQ(ok->getColor(), engine::kWhite);
  EXPECT_EQ(tab->getColor(), kGrey);
  tab->setEnabled(true);
  EXPECT_EQ(tab->getColor(), engine::kWhite);

  // The simple button ignores the state frames even where the sheet has them: it keeps btn_ok.png
  // when pressed and turns grey when disabled.
  CCButtonSimpleSprite* simple = CCButtonSimpleSprite::createWithSpriteFrameName("btn_ok.png");
  simple->selected();
  EXPECT_EQ(simple->getFrameName(), "btn_ok.png");
  simple->setEnabled(false);
  EXPECT_EQ(simple->getColor(), kGrey);
  EXPECT_FALSE(simple->isEnabled());

  CCButtonScaleSprite* scale = CCButtonScaleSprite::createWithSpriteFrameName("btn_ok.png");
  scale->selected();
  EXPECT_FLOAT_EQ(scale->getScale(), 1.1f);
  EXPECT_EQ(scale->getFrameName(), "btn_ok_p.png");
  scale->unselected();
  EXPECT_FLOAT_EQ(scale->getScale(), 1.0f);
  scale->setEnabled(false);
  // The disabled look is read from the child with tag 0, not from the button itself.
  EXPECT_EQ(scale->getChildByTag(0)->describe(), "btn_ok_d.png");

  CCButtonWithTextSprite* text =
      CCButtonWithTextSprite::createWithSpriteFrameName("text_ok.png", "btn_bg.png", engine::Point(2, -2));
  ASSERT_NE(text, nullptr);
  auto* label = static_cast<engine::Sprite*>(text->getChildByTag(0));
  // The last argument of the creation is the shift of the text while pressed: (45, 22) plus (2,
  // -2) gives (47, 20), and the release must take the shift back exactly.
  EXPECT_EQ(label->getPosition(), engine::Point(45, 22));
  text->selected();
  EXPECT_EQ(label->getPosition(), engine::Point(47, 20));
  text->unselected();
  EXPECT_EQ(label->getPosition(), engine::Point(45, 22));
  text->setEnabled(false);
  EXPECT_EQ(label->getColor(), kGrey);
  EXPECT_EQ(text->getColor(), kGrey);  // btn_bg.png has no disabled frame
  text->changeSpriteFrameName("shared.png");
  EXPECT_EQ(label->getFrameName(), "shared.png");
  text->changeSpriteFrameName("missing.png");  // keeps its look
  EXPECT_EQ(label->getFrameName(), "shared.png");
}

// A missing frame makes these factories return null, so callers have to check the result; the text
// button needs both its text and its background frame. The simple button is the exception and
// comes back usable with an empty frame name.
TEST_F(UiTest, ButtonsWithoutTheirFrame) {
  EXPECT_EQ(CCButtonSprite::createWithSpriteFrameName("missing.png"), nullptr);
  EXPECT_EQ(CCButtonScaleSprite::createWithSpriteFrameName("missing.png"), nullptr);
  EXPECT_EQ(CCButtonWithTextSprite::createWithSpriteFrameName("missing.png", "btn_bg.png", {}), nullptr);
  EXPECT_EQ(CCButtonWithTextSprite::createWithSpriteFrameName("text_ok.png", "missing.png", {}), nullptr);
  CCButtonSimpleSprite* simple = CCButtonSimpleSprite::createWithSpriteFrameName("missing.png");
  ASSERT_NE(simple, nullptr);
  EXPECT_EQ(simple->getFrameName(), "");
  EXPECT_EQ(simple->getButtonSound(), CCButtonBase::kDefaultSound);
  CCButtonBase* bare = CCButtonBase::create();
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->getFrameName(), "");
  EXPECT_TRUE(bare->isEnabled());
  EXPECT_EQ(bare->getCommand(), 0);
}

}  // namespace
