/*
 * Checks URL encoding and decoding with tables of texts, buffer sizes and lengths, then with a
 * round trip over byte values. The tables go through two wrappers that put a mark byte behind the
 * buffer, so a write past the end fails whatever the text is. Null pointers and a zero size are
 * tried by direct calls, since the wrappers supply a real buffer.
 */
#include "message_queue/url_coding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Encodes into a buffer of `size` bytes with a mark byte behind it.
std::string encoded(const std::string& text, std::size_t size, std::size_t length = 0) {
  std::vector<char> out(size + 1, '#');
  // The encoder returns the buffer it was given, so the pointer is compared here and the text is
  // read from the buffer.
  EXPECT_EQ(out.data(), urlencode(text.c_str(), length, out.data(), size));
  EXPECT_EQ('#', out[size]) << "written past the buffer";
  return out.data();
}

std::string decoded(const std::string& text, std::size_t size, std::size_t length = 0) {
  std::vector<char> out(size + 1, '#');
  const std::size_t n = urldecode(text.c_str(), length, out.data(), size);
  EXPECT_EQ('#', out[size]) << "written past the buffer";
  EXPECT_EQ('\0', out[n]);
  // Building the string from the count keeps a decoded NUL byte, which would otherwise end the
  // text early.
  return std::string(out.data(), n);
}

// A text coded into a buffer of `size` bytes, `length` bytes of it (0: all).
struct Case {
  const char* what;
  std::string text;
  std::size_t size, length;
  std::string expected;
};

TEST(UrlCoding, Encode) {
  // In 5 bytes there is room for 4 characters: "ab" fits, but "%26" would need 5 in all, so the
  // code is left out whole and the "c" after it is not written either. With 6 bytes "ab%26" and
  // its terminator fit exactly.
  const Case cases[] = {
      {"letters, digits, - . _ stay", "azAZ09-._", 64, 0, "azAZ09-._"},
      {"a blank is +", "a b", 64, 0, "a+b"},
      {"reserved characters", "&=?/:#%+~*'()", 64, 0, "%26%3D%3F%2F%3A%23%25%2B%7E%2A%27%28%29"},
      {"bytes of UTF-8 and controls", "\xE5\x85\xB3\n\x7F", 64, 0, "%E5%85%B3%0A%7F"},
      {"a length takes that many bytes, NULs too", std::string("a\0b", 3), 64, 3, "a%00b"},
      {"a length shorter than the text", "abcdef", 64, 2, "ab"},
      {"the empty text", "", 64, 0, ""},
      {"cut before a code that does not fit whole", "ab&c", 5, 0, "ab"},
      {"a code that just fits", "ab&", 6, 0, "ab%26"},
      {"a one-byte buffer", "abc", 1, 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(encoded(c.text, c.size, c.length), c.expected) << c.what;
  char out[4] = "###";
  EXPECT_EQ(out, urlencode(nullptr, 0, out, sizeof out));
  EXPECT_STREQ("", out);
  EXPECT_EQ(nullptr, urlencode("a", 0, nullptr, 8));
}

TEST(UrlCoding, Decode) {
  const Case cases[] = {
      {"+ is a blank", "a+b", 64, 0, "a b"},
      {"codes of either case", "%e5%85%B3%2f", 64, 0, "\xE5\x85\xB3/"},
      {"%00 gives a NUL byte", "a%00b", 64, 0, std::string("a\0b", 3)},
      {"a cut code at the end stays", "ab%4", 64, 0, "ab%4"},
      {"a lone % at the end stays", "ab%", 64, 0, "ab%"},
      {"a % without hexadecimal digits stays", "%G1%1G%%41", 64, 0, "%G1%1G%A"},
      {"a code cut by the length stays", "a%41", 64, 3, "a%4"},
      {"cut to the buffer", "abcdef", 4, 0, "abc"},
      {"the empty text", "", 64, 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(decoded(c.text, c.size, c.length), c.expected) << c.what;
  char out[4] = "###";
  EXPECT_EQ(0u, urldecode(nullptr, 0, out, sizeof out));
  EXPECT_EQ(0u, urldecode("a", 0, nullptr, 8));
  EXPECT_EQ(0u, urldecode("a", 0, out, 0));
  // Neither the null text nor the size of 0 has touched the buffer, whereas the encoder answers a
  // null text by writing an empty one.
  EXPECT_EQ('#', out[0]);
}

TEST(UrlCoding, RoundTripsEveryByte) {
  std::string all;
  // The loop starts at 1 because a length of 0 means "up to the terminator"; the NUL byte is
  // covered below with an explicit length.
  for (int c = 1; c < 256; ++c) all += char(c);
  // A byte becomes at most three characters, so 255 bytes need up to 765 and one for the
  // terminator.
  std::vector<char> code(3 * all.size() + 1);
  urlencode(all.c_str(), 0, code.data(), code.size());
  EXPECT_EQ(all, decoded(code.data(), all.size() + 1));
  const std::string with_nul("x\0y z", 5);
  urlencode(with_nul.data(), with_nul.size(), code.data(), code.size());
  EXPECT_STREQ("x%00y+z", code.data());
  EXPECT_EQ(with_nul, decoded(code.data(), 64));
}

}  // namespace
