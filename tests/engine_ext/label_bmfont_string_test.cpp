/*
 * Checks how a bitmap-font label stores its text and shows it through child sprites, one for each
 * UTF-16 unit, with the unit as the child's tag. Setting a text fills the current buffer and the
 * letters, and the flag decides whether the initial text changes too. Buffers and sprites from a
 * longer text are kept for shorter ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_ext/utf16.h"
#include "platform/engine/label_bmfont.h"
#include "platform/engine/sprite.h"

namespace {

using engine::LabelBMFont;

// Spare letters stay in the child list but are hidden, so only visible children spell the text.
std::vector<int> visible_tags(const LabelBMFont* label) {
  std::vector<int> tags;
  for (const engine::Node* c : label->getChildren()) {
    if (c->isVisible()) tags.push_back(c->getTag());
  }
  return tags;
}

std::u16string units(const unsigned short* text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text), cc_utf16_length(text));
}

TEST(LabelBMFontString, BuffersGrowForALongerTextOnlyAndLettersAreReused) {
  LabelBMFont* label = LabelBMFont::create("", "fnt/default.fnt");
  label->retain();
  // The empty text needs one unit for its terminator, and ten digits below need eleven.
  EXPECT_EQ(1u, label->getCapacity());
  label->setString("0123456789", true);
  EXPECT_EQ(11u, label->getCapacity());
  const unsigned short* buffer = label->getCurrentBuffer();
  const std::size_t letters = label->getChildrenCount();
  label->setString("abc", true);
  EXPECT_EQ(11u, label->getCapacity()) << "never shrunk";
  EXPECT_EQ(buffer, label->getCurrentBuffer()) << "no new buffer for a shorter text";
  EXPECT_EQ(letters, label->getChildrenCount()) << "letter sprites are reused";
  EXPECT_EQ((std::vector<int>{'a', 'b', 'c'}), visible_tags(label)) << "the other letters are hidden";
  // The three UTF-8 bytes are one unit, 0x4E2D, so the text takes four letters.
  label->setString("Lv.\xE4\xB8\xAD", true);
  EXPECT_EQ((std::vector<int>{'L', 'v', '.', 0x4E2D}), visible_tags(label)) << "tags are UTF-16 units";
  label->release();
}

TEST(LabelBMFontString, OnlyAnUpdateChangesTheInitialText) {
  LabelBMFont* label = LabelBMFont::create("first", "fnt/default.fnt");
  label->retain();
  label->setString("second", false);
  // getString gives the initial text, so it still says "first" while the letters already show
  // "second".
  EXPECT_STREQ("first", label->getString());
  EXPECT_EQ(u"first", units(label->getInitialBuffer()));
  EXPECT_EQ(u"second", units(label->getCurrentBuffer()));
  EXPECT_EQ(6u, visible_tags(label).size()) << "the letters show the current text";
  const unsigned short wide[] = {0x4E2D, 'x', 0};
  label->setString(wide, true);
  EXPECT_EQ(u"\u4E2Dx", units(label->getInitialBuffer()));
  EXPECT_EQ((std::vector<int>{0x4E2D, 'x'}), visible_tags(label));
  // The cast picks the UTF-8 overload, since a bare nullptr would fit both. Null acts as an empty
  // text.
  label->setString(static_cast<const char*>(nullptr), true);
  EXPECT_STREQ("", label->getString());
  EXPECT_TRUE(visible_tags(label).empty());
  label->release();
}

}  // namespace
