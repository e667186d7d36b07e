/*
 * Runs text helpers over tables whose rows give the exact output and return value expected.
 * replace_string writes to a separate buffer or over its own input, and a refusal must leave the
 * output alone. The trimming and lower-casing helpers rewrite their argument, so in_place hands
 * each a private copy and joins result and text into one comparable string. strseparate is called
 * until it returns null, each call moving the caller's pointer on.
 */
#include "message_queue/text_helpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct Replace {
  const char* what;
  // The size told to replace_string, counting the NUL; the real buffer can be larger.
  int out_size;
  std::string text;
  const char* find;
  const char* replacement;
  int code;
  std::string out;  // "#" when out must stay untouched
};

TEST(ReplaceString, Table) {
  // With its NUL this makes 65280 bytes, the longest result accepted. Swapping the appended "#p0#"
  // for "b" gives 65280 characters, refused even though an out_size of 65281 would hold them.
  const std::string long_text(65279, 'a');
  // Two of these make 80000 characters, past the limit on the whole result. That is an error,
  // whereas a result that is only too long for out_size is cut: "hello there" at out_size 8
  // becomes "hello t" with code 0.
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
    // At least two bytes, so that for out_size 0 and 1 there is still a '#' in front of the final
    // NUL to show whether anything was written.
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

// "first" is longer than "#p0#", so writing straight into the text would overwrite characters not
// yet read; the result has to be complete before it is copied back. The second call then works on
// "first and #p1#".
TEST(ReplaceString, OutMayBeTheTextItself) {
  char text[32] = "#p0# and #p1#";
  ASSERT_EQ(replace_string(text, sizeof(text), text, "#p0#", "first"), 0);
  ASSERT_EQ(replace_string(text, sizeof(text), text, "#p1#", "second"), 0);
  EXPECT_STREQ(text, "first and second");
}

// The prefix picks the base, as with scanf's %i: "017" is octal, 1*8+7 = 15, and "08" stops at the
// 8, which is no octal digit, leaving 0. Text without a number stores 0 and still returns 0; only
// a null text returns 1.
TEST(ToInt, ReadsTheScanfIntegerRule) {
  struct Case {
    const char* text;
    int value;
  } const cases[] = {
      {"0x1F", 31}, {"017", 15}, {"abc", 0},         {"42", 42},  {"-7", -7}, {"  12", 12},
      {"12abc", 12}, {"", 0},   {"0xFFFFFFFF", -1}, {"08", 0},   {"0", 0},   {"+0x10", 16},
  };
  for (const Case& c : cases) {
    // No row expects 12345, so a call that stores nothing is caught, even where the expected value
    // is 0.
    int out = 12345;
    EXPECT_EQ(toint(c.text, &out), 0) << c.text;
    EXPECT_EQ(out, c.value) << c.text;
  }
  int out = 12345;
  EXPECT_EQ(toint(nullptr, &out), 1);
  EXPECT_EQ(out, 12345);
}

// An in-place helper applied to a copy of the bytes: "result|text".
template <class F>
std::string in_place(const std::string& bytes, F helper) {
  std::string buffer = bytes + '\0';
  const std::string result = helper(&buffer[0]);
  // Reading back through c_str stops at the first NUL, so a shortened text compares by its new
  // length and leftover bytes behind it are ignored.
  return result + "|" + std::string(buffer.c_str());
}

TEST(TrimAndLowerCase, Table) {
  // No result of TrimString is used, so a fixed "-" fills the result half of the string.
  const auto trim = [](char* s) {
    TrimString(s);
    return std::string("-");
  };
  const auto lower = [](char* s) { return std::to_string(StringToLowerCase(s)); };
  // The number returned counts the bytes of the original text, not of the result: " Ab C\td " has
  // 8 bytes and becomes the 4 characters "abcd".
  const auto key = [](char* s) { return std::to_string(StringTrimAndToLowerCase(s)); };
  struct Case {
    const char* what;
    std::function<std::string(char*)> helper;
    std::string bytes;
    std::string expected;
  };
  // Six full-width forms of three bytes each give 18 and shrink to six ASCII characters, with
  // letters lower-cased as well. Sequences cut off by the end must stay as they are, without a
  // read past the NUL. The literal "\xFF" "A" is split because a hex escape would otherwise
  // swallow the A.
  const Case cases[] = {
      {"trim the empty text", trim, "", "-|"},
      {"trim an all-blank text", trim, " \t\r\n ", "-|"},
      {"trim both ends only", trim, "\t a b \r\n", "-|a b"},
      {"trim leaves non-ASCII bytes", trim, " \xE5\x85\xB3\xE7\xBE\xBD\xA0 ", "-|\xE5\x85\xB3\xE7\xBE\xBD\xA0"},
      {"trim leaves an ideographic space", trim, "\xE3\x80\x80x", "-|\xE3\x80\x80x"},
      {"lower-case the empty text", lower, "", "0|"},
      {"lower-case ASCII letters only", lower, "AbC-Z@[", "7|abc-z@["},
      {"lower-case leaves non-ASCII bytes", lower, "\xC3\x89\xFF" "A", "4|\xC3\x89\xFF" "a"},
      {"key of the empty text", key, "", "0|"},
      {"key of an all-blank text", key, " \t\xE3\x80\x80\r\n", "7|"},
      {"key removes inner blanks", key, " Ab C\td ", "8|abcd"},
      {"key turns full-width forms into ASCII",
       key, "\xEF\xBC\x81\xEF\xBC\xA1\xEF\xBC\xBF\xEF\xBD\x80\xEF\xBD\x81\xEF\xBD\x9E", "18|!a_`a~"},
      {"key leaves what lies outside the full-width forms",
       key, "\xEF\xBC\x80\xEF\xBD\x9F\xE5\x85\xB3", "9|\xEF\xBC\x80\xEF\xBD\x9F\xE5\x85\xB3"},
      {"key leaves a sequence cut by the end", key, "A\xEF\xBC", "3|a\xEF\xBC"},
      {"key leaves a cut ideographic space", key, "\xE3\x80", "2|\xE3\x80"},
  };
  for (const Case& c : cases) EXPECT_EQ(in_place(c.bytes, c.helper), c.expected) << c.what;
  TrimString(nullptr);
  EXPECT_EQ(0, StringToLowerCase(nullptr));
  EXPECT_EQ(0, StringTrimAndToLowerCase(nullptr));
}

TEST(StrSeparate, WalksTheTokens) {
  struct Case {
    const char* what;
    std::string text;
    const char* delimiters;
    std::vector<std::string> tokens;
  };
  // Each delimiter ends a token, even an empty one, so ",a,," with three delimiters gives four
  // tokens.
  const Case cases[] = {
      {"tokens between delimiters", "a,b;c", ",;", {"a", "b", "c"}},
      {"empty tokens are kept", ",a,,", ",", {"", "a", "", ""}},
      {"no delimiter: one token", "abc", ",", {"abc"}},
      {"the empty text: one empty token", "", ",", {""}},
  };
  for (const Case& c : cases) {
    // The tokenizer takes a pointer to mutable characters, so each case works on its own
    // terminated copy.
    std::string buffer = c.text + '\0';
    char* rest = &buffer[0];
    std::vector<std::string> tokens;
    while (char* token = strseparate(&rest, c.delimiters)) tokens.push_back(token);
    EXPECT_EQ(tokens, c.tokens) << c.what;
    // The last token sets rest to null, and that makes the following call return null and end the
    // loop; an empty text therefore still yields one token.
    EXPECT_EQ(rest, nullptr) << c.what;
  }
  char* none = nullptr;
  EXPECT_EQ(nullptr, strseparate(&none, ","));
  EXPECT_EQ(nullptr, strseparate(nullptr, ","));
}

}  // namespace
