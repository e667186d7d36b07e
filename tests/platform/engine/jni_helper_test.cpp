// The bytes the library hands to Java as strings: UTF-8, also in the virtual
// machine's own form, and anything else without a malformed sequence reaching it.
#include "platform/engine/jni_helper.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(JniHelper, Utf16OfBytes) {
  const struct {
    const char* name;
    std::string bytes;
    std::u16string units;
  } cases[] = {
      {"ascii", "abc", u"abc"},
      {"empty", "", u""},
      {"two bytes", "\xc3\xa9", u"\u00e9"},
      {"three bytes", "\xe5\x85\xb3\xe7\xbe\xbd", u"\u5173\u7fbd"},
      {"four bytes as a surrogate pair", "\xf0\x9f\x98\x80", u"\U0001F600"},
      {"the virtual machine's NUL", "a\xc0\x80" "b", std::u16string(u"a\0b", 3)},
      {"a plain NUL byte", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"surrogates one by one", "\xed\xa0\xbd\xed\xb8\x80", u"\U0001F600"},
      {"cut inside a character", "ab\xe5\x85", u"ab\ufffd"},
      {"a lone continuation byte", "a\x80" "b", u"a\ufffdb"},
      {"overlong slash", "\xc0\xaf", u"\ufffd\ufffd"},
      {"overlong three bytes", "\xe0\x80\xaf", u"\ufffd"},
      {"past U+10FFFF", "\xf4\x90\x80\x80", u"\ufffd"},
      {"no such lead byte", "\xff\xfe" "x", u"\ufffd\ufffdx"},
      {"a lead byte before ascii", "\xe5z", u"\ufffdz"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.units, engine::JniHelper::utf16_of(c.bytes)) << c.name;
}

}  // namespace
