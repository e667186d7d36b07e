/*
 * Checks the conversion between unsigned 32-bit values and base-36 text in both directions. One
 * table drives the reader and one the writer, and the last loop feeds the writer's text to the
 * reader. Outputs are filled with a marker beforehand, 4242 or '#', so a refused call that still
 * wrote something shows up.
 */
#include "message_queue/base36.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Base36, Reads) {
  struct Case {
    const char* text;
    int rc;
    unsigned value;  // 4242 when out must be unchanged
  };
  // Letters count from 10 in either case, so "Ab" is 10 * 36 + 11 = 371. Blanks and the dash are
  // skipped, and leading zeros don't count towards the length. 1Z141Z3 is the largest 32-bit
  // value, and one more is refused.
  const Case cases[] = {
      {"0", 0, 0},          {"", 0, 0},           {"9", 0, 9},        {"A", 0, 10},
      {"z", 0, 35},         {"Z", 0, 35},         {"10", 0, 36},      {"zz", 0, 1295},
      {"Ab", 0, 371},       {"1-0", 0, 36},       {"  1 0 ", 0, 36},  {"1Z141Z3", 0, 4294967295u},
      {"1Z141Z4", 1, 4242}, {"zzzzzzz", 1, 4242}, {"00000000000000000001", 0, 1},
  };
  for (const Case& c : cases) {
    unsigned out = 4242;
    EXPECT_EQ(charactertoint(c.text, &out), c.rc) << c.text;
    EXPECT_EQ(out, c.value) << c.text;
  }
  unsigned out = 4242;
  EXPECT_EQ(1, charactertoint(nullptr, &out));
  EXPECT_EQ(4242u, out);
  EXPECT_EQ(1, charactertoint("1", nullptr));
}

TEST(Base36, Writes) {
  struct Case {
    unsigned value;
    std::size_t size;
    int rc;
    std::string text;
  };
  // The size includes the NUL: 36 is "10", which needs 3 bytes and fails in 2. Zero is written as
  // empty text, which the reader takes as 0 again.
  const Case cases[] = {
      {0, 8, 0, ""},           {9, 8, 0, "9"},         {10, 8, 0, "A"},   {35, 8, 0, "Z"},
      {36, 8, 0, "10"},        {1295, 8, 0, "ZZ"},     {371, 8, 0, "AB"}, {4294967295u, 8, 0, "1Z141Z3"},
      {4294967295u, 7, 1, ""}, {36, 2, 1, ""},         {36, 3, 0, "10"},  {0, 1, 0, ""},
  };
  for (const Case& c : cases) {
    std::string out(c.size + 1, '#');
    EXPECT_EQ(inttocharacter(c.value, &out[0], c.size), c.rc) << c.value << " in " << c.size;
    EXPECT_EQ(std::string(out.c_str()), c.text) << c.value << " in " << c.size;
    EXPECT_EQ('#', out[c.size]) << "written past the buffer";
  }
  EXPECT_EQ(1, inttocharacter(1, nullptr, 8));
  char none = '#';
  EXPECT_EQ(1, inttocharacter(1, &none, 0));
  EXPECT_EQ('#', none);
  // Every value written reads back.
  for (unsigned v : {1u, 35u, 36u, 46655u, 46656u, 123456789u, 2147483648u}) {
    // The largest value takes seven digits, so eight bytes hold any value with its NUL.
    char text[8];
    ASSERT_EQ(0, inttocharacter(v, text, sizeof text));
    unsigned back = 0;
    ASSERT_EQ(0, charactertoint(text, &back));
    EXPECT_EQ(v, back) << text;
  }
}

}  // namespace
