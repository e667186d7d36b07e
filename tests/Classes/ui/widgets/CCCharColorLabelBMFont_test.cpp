// Colour runs on the label's real glyph children, and the outlined label.
#include "Classes/ui/widgets/CCCharColorLabelBMFont.h"

#include <gtest/gtest.h>

#include "Classes/ui/widgets/CCStrokeLabelBMFont.h"
#include "platform/engine/sprite.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {

using engine::Color3B;

constexpr Color3B kRed(255, 0, 0);
constexpr Color3B kBase(10, 20, 30);

class ColourLabelTest : public engine_test::EngineTest {
 protected:
  // 'r' for a glyph in kRed, '.' for the base colour.
  static std::string colours(const engine::LabelBMFont* label) {
    std::string out;
    for (engine::Node* child : label->getChildren()) {
      auto* glyph = dynamic_cast<engine::Sprite*>(child);
      if (glyph && glyph->isVisible()) out += glyph->getColor() == kRed ? 'r' : glyph->getColor() == kBase ? '.' : '?';
    }
    return out;
  }
};

// The call colours the first run at or after the start index and returns the index just past it,
// so that a caller can continue from there. In "HP 12+3 (x)" the run "12+3" covers 3 to 6 and
// gives 7; starting at 7, the opening bracket alone is coloured and gives 9. The result is -1 both
// when the run reaches the end of the text and when no run is found.
TEST_F(ColourLabelTest, DigitRuns) {
  struct Case {
    const char* text;
    int start;
    int next;
    const char* colours;
  } cases[] = {
      {"HP 12+3 (x)", 0, 7, "...rrrr...."},
      {"HP 12+3 (x)", 7, 9, "........r.."},
      {"HP 12+3 (x)", 4, 7, "....rrr...."},
      {"a%/-.9", 0, -1, ".rrrrr"},
      {"HP 12", 20, -1, "....."},
      {"no digits", 0, -1, "........."},
  };
  for (const Case& c : cases) {
    CCCharColorLabelBMFont* label = CCCharColorLabelBMFont::create(c.text, "fnt/default.fnt");
    label->setColor(kBase);
    EXPECT_EQ(c.next, label->setDigitCharColor(kRed, c.start)) << c.text << " from " << c.start;
    EXPECT_EQ(c.colours, colours(label)) << c.text << " from " << c.start;
  }
}

TEST_F(ColourLabelTest, CharacterRunsAndReset) {
  CCCharColorLabelBMFont* label = CCCharColorLabelBMFont::create("a[bc]d[e]", "fnt/default.fnt");
  label->setColor(kBase);
  // Both delimiters are coloured with what they enclose: in "a[bc]d[e]" the first run covers
  // indices 1 to 4.
  label->setCharColor('[', ']', kRed, 0);
  EXPECT_EQ(".rrrr....", colours(label));
  // From index 2 the next opening bracket is at 6. The earlier run returns to the base colour, so
  // runs do not add up over calls.
  label->setCharColor('[', ']', kRed, 2);
  EXPECT_EQ("......rrr", colours(label));
  // A delimiter that does not occur colours nothing, yet the previous run is still cleared.
  label->setCharColor('"', '"', kRed, 0);
  EXPECT_EQ(".........", colours(label));
  label->setDigitCharColor(kRed, 0);
  label->setString("7x");
  label->setDigitCharColor(kRed, 0);
  EXPECT_EQ("r.", colours(label)) << "the glyphs of the new text only";
  label->resetCharColor();
  EXPECT_EQ("..", colours(label));
}

TEST_F(ColourLabelTest, TheStrokeLabelDrawsTheTextOverAnOutlineCopy) {
  CCStrokeLabelBMFont* label = CCStrokeLabelBMFont::create("ab", "fnt/gold.fnt", 80, engine::TextAlignment::kCenter);
  ASSERT_NE(nullptr, label);
  EXPECT_EQ(label->getBack(), label->getChildByTag(0));
  EXPECT_EQ(label->getFront(), label->getChildByTag(1));
  // The outline copy uses a font file of its own, not the one passed to create, which goes to the
  // front label.
  EXPECT_EQ("fnt/soul_font_d.fnt", label->getBack()->getFntFile());
  EXPECT_EQ("fnt/gold.fnt", label->getFront()->getFntFile());
  EXPECT_EQ(80, label->getBack()->getWidth());
  label->setString("xyz");
  EXPECT_STREQ("xyz", label->getBack()->getString());
  EXPECT_STREQ("xyz", label->getFront()->getString());
  // The text is passed on to both labels but the colour to the front one only, so the outline
  // keeps its white tint.
  label->setColor(kRed);
  EXPECT_EQ(kRed, label->getFront()->getColor());
  EXPECT_EQ(engine::kWhite, label->getBack()->getColor());
}

}  // namespace
