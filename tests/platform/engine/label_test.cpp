// The labels and the text metric they share.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/label_bmfont.h"
#include "platform/engine/label_ttf.h"
#include "platform/engine/text_metric.h"

namespace {

using engine::LabelBMFont;
using engine::LabelTTF;
using engine::Point;
using engine::Size;
using engine::TextAlignment;

// A line's width is the sum of its characters, half the font size each below U+0080 and the full
// size from there on. The widest line gives the width, and the number of lines times the font size
// the height.
TEST(TextMetric, HalfWidthBelowU0080FullWidthAboveOneLineAFontSizeTall) {
  struct Case {
    const char* text;
    float size;
    Size expected;
  };
  // In the third case the second line is the wider: 2 * 10 + 2 * 5 = 30. Empty text has no height
  // at all, while a trailing line break opens an empty second line, so "a" with a break at size 16
  // is 32 tall.
  const Case cases[] = {
      {"abcd", 20, Size(40, 20)},
      {"\xE4\xB8\xAD\xE6\x96\x87", 20, Size(40, 20)},  // two CJK units
      {"ab\n\xE4\xB8\xAD\xE6\x96\x87xy", 10, Size(30, 20)},
      {"", 20, Size()},
      {"a\n", 16, Size(8, 32)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, engine::measure_text(c.text, "fnt/fzcy.ttf", c.size)) << c.text;
}

// Collects the tags of the visible letters, which are their character codes, line by line. It
// relies on the children being in text order, and a letter whose y differs from the previous one's
// opens a new line.
std::vector<std::vector<int>> lines_of(const LabelBMFont* label) {
  // Letters of one line share their y; lines run from the top.
  std::vector<std::vector<int>> lines;
  // The starting value does not matter, since the first letter opens a line anyway.
  float y = -1;
  for (const engine::Node* c : label->getChildren()) {
    if (!c->isVisible()) continue;
    if (lines.empty() || c->getPosition().y != y) lines.emplace_back();
    y = c->getPosition().y;
    lines.back().push_back(c->getTag());
  }
  return lines;
}

TEST(LabelBMFont, WrapsAtBlanksOrAnywhereWithLineBreaksWithoutSpaces) {
  struct Case {
    const char* text;
    float width;
    bool anywhere;
    std::vector<std::vector<int>> lines;
    Size size;
  };
  const Case cases[] = {
      {"ab cd ef", 64, false, {{'a', 'b'}, {'c', 'd'}, {'e', 'f'}}, Size(64, 96)},
      {"ab cd ef", 90, false, {{'a', 'b', ' ', 'c', 'd'}, {'e', 'f'}}, Size(90, 64)},
      {"\xE4\xB8\x80\xE4\xB8\x81\xE4\xB8\x82\xE4\xB8\x83", 70, false, {{0x4E00, 0x4E01, 0x4E02, 0x4E03}},
       Size(128, 32)},
      {"\xE4\xB8\x80\xE4\xB8\x81\xE4\xB8\x82\xE4\xB8\x83", 70, true, {{0x4E00, 0x4E01}, {0x4E02, 0x4E03}},
       Size(70, 64)},
      {"ab\ncd", 0, false, {{'a', 'b'}, {'c', 'd'}}, Size(32, 64)},
  };
  for (const Case& c : cases) {
    // Created empty and given its text last, so the layout is made with the breaking rule already
    // set.
    LabelBMFont* label = LabelBMFont::create("", "fnt/default.fnt", c.width);
    label->setLineBreakWithoutSpace(c.anywhere);
    label->setString(c.text);
    EXPECT_EQ(c.lines, lines_of(label)) << c.text << " in " << c.width;
    EXPECT_EQ(c.size, label->getContentSize()) << c.text << " in " << c.width;
  }
}

TEST(LabelBMFont, AlignmentPlacesEachLineInTheWidestAndScaleLeavesTheLayout) {
  struct Case {
    TextAlignment alignment;
    float firstLetterX;
  };
  // "ab" is 32 wide in a label of 64, so its line starts at 0, 16 or 32. A letter's position is
  // its centre, 8 further on, which gives 8, 24 and 40.
  const Case cases[] = {{TextAlignment::kLeft, 8}, {TextAlignment::kCenter, 24}, {TextAlignment::kRight, 40}};
  for (const Case& c : cases) {
    LabelBMFont* label = LabelBMFont::create("ab\ncdef", "fnt/default.fnt", 0, c.alignment);
    label->setScale(0.8f);
    EXPECT_EQ(Point(c.firstLetterX, 48), label->getChildren()[0]->getPosition());
    // The line break has no child of its own, so index 2 is the "c".
    EXPECT_EQ(Point(8, 16), label->getChildren()[2]->getPosition()) << "the widest line starts at 0";
    EXPECT_EQ(Size(64, 64), label->getContentSize());
    EXPECT_EQ(Point(0.5f, 0.5f), label->getAnchorPoint());
  }
}

TEST(Labels, TakePartInTheColourAndLabelProtocols) {
  LabelBMFont* bitmap = LabelBMFont::create("hp", "fnt/hurt_num.fnt");
  LabelTTF* ttf = LabelTTF::create("name", "fnt/fzcy.ttf", 20);
  for (engine::Node* n : std::vector<engine::Node*>{bitmap, ttf}) {
    auto* rgba = dynamic_cast<engine::RGBAProtocol*>(n);
    auto* text = dynamic_cast<engine::LabelProtocol*>(n);
    ASSERT_NE(nullptr, rgba);
    ASSERT_NE(nullptr, text);
    rgba->setColor(engine::Color3B(255, 0, 0));
    rgba->setOpacity(128);
    // The text changes after the colour and opacity are set, so the letters for the new text must
    // take them over from the label.
    text->setString("999");
    EXPECT_EQ(engine::Color3B(255, 0, 0), rgba->getColor());
    EXPECT_EQ(128, rgba->getOpacity());
    EXPECT_STREQ("999", text->getString());
    EXPECT_EQ("999", n->describe());
  }
  auto* letter = static_cast<engine::Sprite*>(bitmap->getChildren()[0]);
  EXPECT_EQ(engine::Color3B(255, 0, 0), letter->getColor()) << "letters take the label's colour";
  EXPECT_EQ(128, letter->getOpacity());
  // A plain node has no text, so the cast gives null and can be used to ask whether a node is a
  // label.
  EXPECT_EQ(nullptr, dynamic_cast<engine::LabelProtocol*>(engine::Node::create()));
}

TEST(LabelTTF, SizedByTheMetricOrItsDimensionsWithAnOutline) {
  LabelTTF* plain = LabelTTF::create("12", "fnt/fzcy.ttf", 20);
  EXPECT_EQ(Size(20, 20), plain->getContentSize());
  LabelTTF* boxed = LabelTTF::create("12", "fnt/fzcy.ttf", 20, Size(80, 24), TextAlignment::kRight,
                                     engine::VerticalTextAlignment::kCenter);
  // Given dimensions replace the measured size, which would be 20 by 20 here.
  EXPECT_EQ(Size(80, 24), boxed->getContentSize());
  EXPECT_EQ(TextAlignment::kRight, boxed->getHorizontalAlignment());
  EXPECT_EQ(engine::VerticalTextAlignment::kCenter, boxed->getVerticalAlignment());
  EXPECT_EQ("fnt/fzcy.ttf", boxed->getFontName());
  boxed->enableStroke(engine::Color3B(47, 5, 5), 0.2f);
  EXPECT_TRUE(boxed->isStrokeEnabled());
  EXPECT_EQ(engine::Color3B(47, 5, 5), boxed->getStrokeColor());
  EXPECT_EQ(0.2f, boxed->getStrokeSize());
  // At size 10 a letter is 5 wide, so "aaaa bbbb" takes 9 * 5 = 45 and just fits. The third word
  // goes to a second line, which makes the height 20.
  LabelTTF* wrapped = LabelTTF::create("aaaa bbbb cccc", "x", 10, Size(45, 0), TextAlignment::kLeft);
  EXPECT_EQ(Size(45, 20), wrapped->getContentSize()) << "a height of 0 grows with the lines";
}

}  // namespace
