// The toolkit's small helpers in one table each: template colours, the pressed
// and disabled frame names, UTF-8 steps and the level texts of the sample
// string table.
#include "Classes/ui/templates/ui_colors.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Classes/runtime/Utils.h"
#include "tests/Classes/ui/templates/ui_fixture.h"

namespace {

using ui_test::UiTest;

// The same 32 bits are read two ways. int_to_color4b takes red from the highest byte and alpha
// from the lowest, while argb_to_color4b takes alpha from the highest and blue from the lowest. So
// 0x11223344 has alpha 0x44 in the first reading and 0x11 in the second. The negative rows have
// the top bit set, which must not spill into the other channels.
TEST(UiColours, TemplatePatternsAndTexts) {
  const struct {
    int32_t v;
    engine::Color4B rgba, argb;
  } patterns[] = {
      {255, {0, 0, 0, 255}, {0, 0, 255, 0}},
      {-16776961, {255, 0, 0, 255}, {0, 0, 255, 255}},      // 0xFF0000FF
      {-2130771968, {128, 255, 0, 0}, {255, 0, 0, 128}},    // 0x80FF0000
      {0x11223344, {0x11, 0x22, 0x33, 0x44}, {0x22, 0x33, 0x44, 0x11}},
      {-1, {255, 255, 255, 255}, {255, 255, 255, 255}},
  };
  for (const auto& p : patterns) {
    EXPECT_EQ(int_to_color4b(p.v), p.rgba) << p.v;
    EXPECT_EQ(argb_to_color4b(p.v), p.argb) << p.v;
    EXPECT_EQ(int_to_color3b(p.v), engine::Color3B(p.rgba.r, p.rgba.g, p.rgba.b)) << p.v;
  }
  // Numbers fill the colour from its right end: one number is alpha, two are blue and alpha, and
  // the channels left out are 0.
  const struct {
    const char* text;
    engine::Color4B colour;
  } texts[] = {
      {"10,20,30,40", {10, 20, 30, 40}}, {"40", {0, 0, 0, 40}}, {"255", {0, 0, 0, 255}},
      {"1,2", {0, 0, 1, 2}},             {"", {0, 0, 0, 0}},    {"7, 8 ,9,10", {7, 8, 9, 10}},
  };
  for (const auto& t : texts) EXPECT_EQ(str_to_color4b(t.text), t.colour) << t.text;
}

TEST(UiNames, PressedAndDisabledFramesAndUtf8Steps) {
  // The suffix goes in before the first dot, not the last, and a name without a dot gives an empty
  // string.
  const struct {
    const char* name;
    const char* pressed;
    const char* disabled;
  } names[] = {
      {"btn_ok.png", "btn_ok_p.png", "btn_ok_d.png"},
      {"a.b.png", "a_p.b.png", "a_d.b.png"},
      {"no_dot", "", ""},
      {".png", "_p.png", "_d.png"},
  };
  for (const auto& n : names) {
    // Starting from "x" shows that the empty result for "no_dot" is really written.
    char out[Utils::kNameSize] = "x";
    Utils::get_presspng_name(out, n.name);
    EXPECT_STREQ(out, n.pressed);
    Utils::get_disablepng_name(out, n.name);
    EXPECT_STREQ(out, n.disabled);
  }
  char long_name[200];
  // 195 letters, four characters of ".png" and the NUL fill the 200 bytes exactly. The result must
  // be cut to leave room for its own NUL.
  std::memset(long_name, 'a', sizeof long_name - 5);
  std::strcpy(long_name + sizeof long_name - 5, ".png");
  char out[Utils::kNameSize];
  Utils::get_presspng_name(out, long_name);
  EXPECT_EQ(std::strlen(out), std::size_t(Utils::kNameSize - 1));

  // The lead byte gives the step. 0xFE leads no UTF-8 sequence and counts as a single byte.
  const struct {
    const char* text;
    int step;
  } steps[] = {{"a", 1}, {"\xC3\xA9", 2}, {"\xE4\xB8\xAD", 3}, {"\xF0\x9F\x98\x80", 4}, {"\xFE", 1},
               {"\xE4\xB8", 2}};  // cut short: stops at the NUL
  for (const auto& s : steps) EXPECT_EQ(Utils::cc_utf8_next_char(s.text) - s.text, s.step) << s.text;
}

TEST_F(UiTest, LevelTextsFromTheStringTable) {
  // For skills, b is the number of steps in a tier: 23 with 10 is two full tiers and 3 more, so
  // tier 3 step 3. A b of 0 or less must leave the buffer alone, which its starting text reveals.
  // For equipment, a picks the quality word, and the mark variant starts from a different word: 0
  // is "Fine" there, not "Plain".
  const struct {
    void (*fill)(char*, int, int);
    int a, b;
    const char* text;
  } rows[] = {
      {&Utils::get_skill_level_str, 23, 10, "Tier 3 step 3"},
      {&Utils::get_skill_level_str, 9, 10, "Tier 1 step 9"},
      {&Utils::get_skill_level_str, 5, 0, "untouched"},
      {&Utils::get_skill_level_str, 5, -3, "untouched"},
      {&Utils::get_equip_level_str, 2, 40, "Rare Lv.40"},
      {&Utils::get_equip_level_str, 0, 1, "Plain Lv.1"},
      {&Utils::get_equip_mark_level_str, 0, 7, "Fine Lv.7"},
      {&Utils::get_equip_mark_level_str, 3, 12, "Legendary Lv.12"},
  };
  for (const auto& row : rows) {
    char out[Utils::kTextSize] = "untouched";
    row.fill(out, row.a, row.b);
    EXPECT_STREQ(out, row.text) << row.a << " " << row.b;
  }
}

}  // namespace
