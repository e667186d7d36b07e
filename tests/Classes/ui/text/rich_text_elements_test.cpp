// A template's rich-text element: an empty, touch-enabled label of the
// element's size whose default font size comes from the element.
#include "Classes/ui/text/rich_text_elements.h"

#include <gtest/gtest.h>

#include "engine_ext/CCHtmlTTF.h"
#include "tests/Classes/ui/templates/ui_fixture.h"

namespace {

class RichTextElementTest : public ui_test::UiTest {};

TEST_F(RichTextElementTest, TheElementBuildsAnEmptyTouchEnabledLabelWithItsFontSize) {
  ui_test::RecordingScreen* screen = open_screen(9001);
  auto* label = dynamic_cast<CCHtmlTTF*>(screen->getChildByTag(31));
  ASSERT_NE(nullptr, label);
  EXPECT_EQ("CCHtmlTTF tag=31 z=0 id=21 pos=(100,100) size=(0,0)", line(label));
  EXPECT_EQ(engine::Size(120, 40), label->getDimensions());
  EXPECT_TRUE(label->isTouchEnabled());
  EXPECT_EQ("", label->getString());
  label->setString("hp <font color=\"#FF0000\">up</font>");
  ASSERT_EQ(2u, label->getElements().size());
  EXPECT_EQ(24, label->getElements()[0].font.size);
  EXPECT_EQ(24, label->getElements()[1].font.size);
}

}  // namespace
