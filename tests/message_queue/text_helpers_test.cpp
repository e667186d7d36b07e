#include "message_queue/text_helpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Replace {
  const char* what;
  int out_size;
  std::string text;
  const char* find;
  const char* replacement;
  int code;
  std::string out;  // "#" when out must stay untouched
};

TEST(ReplaceString, Table) {
  const std::string long_text(65279, 'a');
  const std::string huge_replacement(40000, 'z');
  const Replace cases[] = {
      {"fills a placeholder", 64, "#p0# of #p1#", "#p0#", "3", 0, "3 of #p1#"},
      {"every occurrence", 64, "a#p0#b#p0#c#p0#", "#p0#", "XY", 0, "aXYbXYcXY"},
      {"no occurrence copies the text", 64, "plain", "#p0#", "x", 0, "plain"},
      {"an empty replacement deletes", 64, "a#p1#b", "#p1#", "", 0, "ab"},
      {"adjacent occurrences", 64, "#p0##p0#", "#p0#", "-", 0, "--"},
      {"out_size 8 keeps the first 7 characters", 8, "hello world", "world", "there", 0, "hello t"},
      {"out_size 1 gives the empty text", 1, "abc", "b", "x", 0, ""},
      {"a 65279-character result fits", 65280, long_text, "#p0#", "x", 0, long_text},
      {"a 65280-character result is refused", 65281, long_text + "#p0#", "#p0#", "b", 1, "#"},
      {"a replacement growing past the scratch is refused", 64, "#p0##p0#", "#p0#",
       huge_replacement.c_str(), 1, "#"},
      {"an empty find is refused instead of looping", 64, "abc", "", "x", 1, "#"},
      {"out_size 0 is refused", 0, "abc", "b", "x", 1, "#"},
  };
  for (const Replace& c : cases) {
    std::string out(c.out_size > 1 ? size_t(c.out_size) : 2, '#');
    out.back() = '\0';
    int code = replace_string(&out[0], c.out_size, c.text.c_str(), c.find, c.replacement);
    EXPECT_EQ(code, c.code) << c.what;
    if (c.out == "#") {
      EXPECT_EQ(out[0], '#') << c.what;
    } else {
      EXPECT_EQ(std::string(out.c_str()), c.out) << c.what;
    }
  }
}

TEST(ReplaceString, NullArgumentsAreRefused) {
  char out[8] = "#";
  EXPECT_EQ(replace_string(out, 8, nullptr, "a", "b"), 1);
  EXPECT_EQ(replace_string(out, 8, "a", nullptr, "b"), 1);
  EXPECT_EQ(replace_string(out, 8, "a", "a", nullptr), 1);
  EXPECT_EQ(replace_string(nullptr, 8, "a", "a", "b"), 1);
  EXPECT_STREQ(out, "#");
}

TEST(ReplaceString, OutMayBeTheTextItself) {
  char text[32] = "#p0# and #p1#";
  ASSERT_EQ(replace_string(text, sizeof(text), text, "#p0#", "first"), 0);
  ASSERT_EQ(replace_string(text, sizeof(text), text, "#p1#", "second"), 0);
  EXPECT_STREQ(text, "first and second");
}

TEST(ToInt, ReadsTheScanfIntegerRule) {
  struct Case {
    const char* text;
    int value;
  } const cases[] = {
      {"0x1F", 31}, {"017", 15}, {"abc", 0},         {"42", 42},  {"-7", -7}, {"  12", 12},
      {"12abc", 12}, {"", 0},   {"0xFFFFFFFF", -1}, {"08", 0},   {"0", 0},   {"+0x10", 16},
  };
  for (const Case& c : cases) {
    int out = 12345;
    EXPECT_EQ(toint(c.text, &out), 0) << c.text;
    EXPECT_EQ(out, c.value) << c.text;
  }
  int out = 12345;
  EXPECT_EQ(toint(nullptr, &out), 1);
  EXPECT_EQ(out, 12345);
}

}  // namespace
