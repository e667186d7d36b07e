/*
 * Checks the conversion of UTF-8 bytes to 16-bit units against tables of inputs and expected
 * buffers. A helper converts into a buffer prefilled with 0xABCD, so that written units can be
 * told from untouched ones. One test covers decoded values and malformed bytes with room to spare,
 * the other the capacity limit and a null text.
 */
#include "engine_ext/utf16.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Decodes an exact-size heap copy of the bytes (and their NUL), so that a read
// past the NUL is an overflow that AddressSanitizer reports.
std::vector<unsigned short> decode(const std::string& bytes, std::size_t capacity) {
  std::unique_ptr<char[]> text(new char[bytes.size() + 1]);
  std::memcpy(text.get(), bytes.c_str(), bytes.size() + 1);
  // The conversion is told only `capacity`, so the last unit must still be 0xABCD afterwards.
  std::vector<unsigned short> buffer(capacity + 1, 0xABCD);  // one guard unit past the capacity
  cc_utf8_to_utf16(text.get(), buffer.data(), capacity);
  return buffer;
}

TEST(Utf8ToUtf16, DecodesSequencesAndMarksMalformedOnes) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<unsigned short> units;  // up to and with the terminating 0
  };
  // Values above 0xFFFF are cut, not split into surrogates. A malformed sequence gives a single
  // 0xFFFF and the length its lead byte announces is passed over, but not beyond the NUL: E4
  // claims three bytes, so after E4 A B decoding resumes at C (0x43).
  const Case cases[] = {
      {"one byte", "Az", {0x41, 0x7A, 0}},
      {"two bytes: U+00E9", "\xC3\xA9", {0x00E9, 0}},
      {"three bytes: U+4E2D", "\xE4\xB8\xAD", {0x4E2D, 0}},
      {"four bytes: U+1F600 keeps its low 16 bits", "\xF0\x9F\x98\x80", {0xF600, 0}},
      {"five bytes: 0x200042", "\xF8\x88\x80\x81\x82", {0x0042, 0}},
      {"six bytes: 0x4000043", "\xFC\x84\x80\x80\x81\x83", {0x0043, 0}},
      {"a stray continuation byte", "\x80" "A", {0xFFFF, 0x41, 0}},
      {"lead byte 0xFF", "\xFF" "A", {0xFFFF, 0x41, 0}},
      {"lead byte 0xFE", "\xFE" "A", {0xFFFF, 0x41, 0}},
      {"no continuation after a lead: its length is skipped", "\xE4" "ABC", {0xFFFF, 0x43, 0}},
      {"a three-byte lead right before the NUL", std::string("A\xE4"), {0x41, 0xFFFF, 0}},
      {"a three-byte sequence cut after two bytes", "\xE4\xB8", {0xFFFF, 0}},
      {"a four-byte lead with one byte left", "\xF0\x9F", {0xFFFF, 0}},
      {"empty", "", {0}},
  };
  for (const Case& c : cases) {
    const std::vector<unsigned short> out = decode(c.bytes, 16);
    const std::vector<unsigned short> head(out.begin(), out.begin() + long(c.units.size()));
    EXPECT_EQ(c.units, head) << c.name;
  }
}

TEST(Utf8ToUtf16, WritesNoMoreThanTheCapacityWithItsTerminatingZero) {
  struct Case {
    std::size_t capacity;
    std::vector<unsigned short> buffer;  // the capacity's units and the guard
  };
  // The text needs five units and the 0, so 6 fits exactly; 3 leaves room for A, B and the 0, and
  // 0 permits no write.
  const Case cases[] = {
      {3, {0x41, 0x42, 0, 0xABCD}},
      {1, {0, 0xABCD}},
      {0, {0xABCD}},
      {6, {0x41, 0x42, 0x43, 0x4E2D, 0x44, 0, 0xABCD}},
  };
  for (const Case& c : cases) {
    // The literal is split because D is a hex digit and would otherwise join the escape before it.
    EXPECT_EQ(c.buffer, decode("ABC\xE4\xB8\xAD" "D", c.capacity)) << "capacity " << c.capacity;
  }
  unsigned short buffer[2] = {0xABCD, 0xABCD};
  cc_utf8_to_utf16(nullptr, buffer, 2);
  EXPECT_EQ(0, buffer[0]) << "no text counts as empty";
}

}  // namespace
