/*
 * Checks the byte layout that the encoder writes and the decoder reads, against hand-written hex.
 * Every operation works through a pointer to a cursor, moves the cursor by what it wrote or read
 * and returns that same number, with 0 for a refusal. The tables therefore compare the return
 * value, the bytes and the cursor's final place together. Integers go high byte first, and strings
 * carry a 16-bit count in front.
 */
#include "message_queue/code_engine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/hex.h"

using testing_support::from_hex;
using testing_support::to_hex;

namespace {

// One encoding: what the operation wrote (read back from the cursor's
// advance) and what it returned.
struct EncodeCase {
  const char* name;
  // Takes the cursor's address, because the encoder has to move the caller's cursor.
  std::function<int(char**)> op;
  const char* bytes;  // golden, written by hand from the layout
  int result;
};

TEST(CodeEngine, EncodeVectors) {
  // The count includes the NUL, so 65535 characters would need 65536, which wraps to 0 in 16 bits.
  // With 65534 characters the count is 65535 and still fits.
  const std::string long_text(65535, 'x');
  const std::string longest(65534, 'y');
  // A string is its count, its characters and a NUL, where the count covers the NUL: "abc" gives
  // 00 04 61 62 63 00, which is 2 + 4 = 6 bytes. The capacity covers the NUL as well, so capacity
  // 3 keeps "ab", writes the count 3 and returns 5. An empty string is the count 0 alone, with no
  // NUL after it.
  const EncodeCase cases[] = {
      {"u8", [](char** c) { return CCodeEngine::encode_int8(c, 0xab); }, "ab", 1},
      {"u16 high byte first", [](char** c) { return CCodeEngine::encode_int16(c, 0x0102); }, "01 02", 2},
      {"u32 high byte first", [](char** c) { return CCodeEngine::encode_int32(c, 0x01020304); }, "01 02 03 04", 4},
      {"u64 high word first",
       [](char** c) { return CCodeEngine::encode_int64(c, 0x0102030405060708ull); },
       "01 02 03 04 05 06 07 08", 8},
      {"abc at capacity 36", [](char** c) { return CCodeEngine::encode_string(c, "abc", 36); },
       "00 04 61 62 63 00", 6},
      {"abc at capacity 3 is cut", [](char** c) { return CCodeEngine::encode_string(c, "abc", 3); },
       "00 03 61 62 00", 5},
      {"abc at capacity 4 fits", [](char** c) { return CCodeEngine::encode_string(c, "abc", 4); },
       "00 04 61 62 63 00", 6},
      {"empty string", [](char** c) { return CCodeEngine::encode_string(c, "", 36); }, "00 00", 2},
      {"null string", [](char** c) { return CCodeEngine::encode_string(c, nullptr, 36); }, "", 0},
      {"capacity 0", [](char** c) { return CCodeEngine::encode_string(c, "abc", 0); }, "", 0},
      {"65535 characters refused, not sent empty",
       [&](char** c) { return CCodeEngine::encode_string(c, long_text.c_str(), 36); }, "", 0},
      {"block", [](char** c) { return CCodeEngine::encode_memory(c, const_cast<char*>("xyz"), 3); },
       "78 79 7a", 3},
      {"block of length 0", [](char** c) { return CCodeEngine::encode_memory(c, const_cast<char*>("x"), 0); },
       "", 0},
      {"block of negative length",
       [](char** c) { return CCodeEngine::encode_memory(c, const_cast<char*>("x"), -1); }, "", 0},
  };
  for (const EncodeCase& t : cases) {
    SCOPED_TRACE(t.name);
    std::vector<char> buf(64, '\x5a');
    char* cursor = buf.data();
    EXPECT_EQ(t.op(&cursor), t.result);
    // The number of bytes compared comes from the cursor's advance, so a cursor that moved too far
    // or too little fails here even if the return value is right. The golden hex goes through
    // from_hex and to_hex to get the same spacing as the output.
    EXPECT_EQ(to_hex(buf.data(), static_cast<std::size_t>(cursor - buf.data())), to_hex(from_hex(t.bytes)));
    EXPECT_EQ(buf[static_cast<std::size_t>(cursor - buf.data())], '\x5a') << "wrote past what it reported";
  }

  // The longest text a count can carry: 65534 characters at capacity 65535.
  std::vector<char> big(2 + 65535);
  char* cursor = big.data();
  EXPECT_EQ(CCodeEngine::encode_string(&cursor, longest.c_str(), 65535), 2 + 65535);
  EXPECT_EQ(to_hex(big.data(), 2), "ff ff");
  EXPECT_EQ(big.back(), '\0');
}

// Three kinds of null are refused: no cursor address, a cursor that is itself null, and no place
// for the result. The last kind must also leave a good cursor where it was, or the next field
// would be read from the wrong place.
TEST(CodeEngine, NullCursorsMoveNothing) {
  char byte = 0;
  char* null_target = nullptr;
  unsigned char c8;
  unsigned short c16;
  unsigned int c32;
  unsigned long long c64;
  EXPECT_EQ(CCodeEngine::encode_int8(nullptr, 1), 0);
  EXPECT_EQ(CCodeEngine::encode_int32(&null_target, 1), 0);
  char* cursor = &byte;
  EXPECT_EQ(CCodeEngine::decode_int8(&cursor, nullptr), 0);
  EXPECT_EQ(CCodeEngine::decode_int16(&null_target, &c16), 0);
  EXPECT_EQ(CCodeEngine::decode_int32(nullptr, &c32), 0);
  EXPECT_EQ(CCodeEngine::decode_int64(&cursor, nullptr), 0);
  EXPECT_EQ(CCodeEngine::decode_int64(nullptr, &c64), 0);
  EXPECT_EQ(CCodeEngine::decode_string(&cursor, nullptr, 4), 0);
  EXPECT_EQ(CCodeEngine::decode_memory(&cursor, nullptr, 1), 0);
  EXPECT_EQ(cursor, &byte);
  (void)c8;
}

TEST(CodeEngine, DecodeIntegers) {
  // The 32-bit field has the top bit set in every byte. If the decoder widened plain char without
  // making it unsigned first, sign extension would spoil the higher bytes.
  std::string in = from_hex("fe | 01 02 | 81 82 83 84 | 01 02 03 04 05 06 07 08");
  char* cursor = in.data();
  unsigned char v8;
  unsigned short v16;
  unsigned int v32;
  unsigned long long v64;
  EXPECT_EQ(CCodeEngine::decode_int8(&cursor, &v8), 1);
  EXPECT_EQ(CCodeEngine::decode_int16(&cursor, &v16), 2);
  EXPECT_EQ(CCodeEngine::decode_int32(&cursor, &v32), 4);
  EXPECT_EQ(CCodeEngine::decode_int64(&cursor, &v64), 8);
  EXPECT_EQ(v8, 0xfe);
  EXPECT_EQ(v16, 0x0102);
  EXPECT_EQ(v32, 0x81828384u);
  EXPECT_EQ(v64, 0x0102030405060708ull);
  EXPECT_EQ(cursor, in.data() + in.size());
}

struct StringDecodeCase {
  const char* name;
  const char* bytes;
  unsigned short capacity;
  int result;
  const char* out;        // the kept bytes (with their NULs) as hex
  const char* next_u16;   // the field after the string, to show the cursor's place
};

// The result is 2 plus the count on the wire, even when the text is cut: count 6 at capacity 4
// keeps "hel" and a NUL but returns 8. The last counted byte is taken as the NUL's place whatever
// it holds, so 00 03 61 62 63 yields "ab".
TEST(CodeEngine, DecodeStrings) {
  const StringDecodeCase cases[] = {
      {"count above capacity is cut and skipped", "00 06 68 65 6c 6c 6f 00 | 00 07", 4, 8, "68 65 6c 00", "00 07"},
      {"empty string", "00 00 | 00 07", 4, 2, "00", "00 07"},
      {"fits", "00 04 61 62 63 00 | 00 07", 36, 6, "61 62 63 00", "00 07"},
      {"NUL inside the data ends the text", "00 04 61 00 62 63 | 00 07", 36, 6, "61 00 00 00", "00 07"},
      {"no NUL in the data", "00 03 61 62 63 | 00 07", 36, 5, "61 62 00", "00 07"},
  };
  for (const StringDecodeCase& t : cases) {
    SCOPED_TRACE(t.name);
    std::string in = from_hex(t.bytes);
    char out[40];
    // The fill is not zero, so the NULs expected after the text must come from the decoder.
    std::memset(out, 0x5a, sizeof out);
    char* cursor = in.data();
    EXPECT_EQ(CCodeEngine::decode_string(&cursor, out, t.capacity), t.result);
    const std::string kept = from_hex(t.out);
    EXPECT_EQ(to_hex(out, kept.size()), to_hex(kept));
    unsigned short next = 0;
    // The next field reads correctly only if the cursor passed the whole string, including bytes
    // that did not fit in out.
    EXPECT_EQ(CCodeEngine::decode_int16(&cursor, &next), 2);
    EXPECT_EQ(next, wire::get16(from_hex(t.next_u16).data()));
  }
  std::string in = from_hex("00 02 61 00");
  char out[4];
  char* cursor = in.data();
  // Capacity 0 has no room even for the NUL, so the call is refused and the string stays unread.
  EXPECT_EQ(CCodeEngine::decode_string(&cursor, out, 0), 0);
  EXPECT_EQ(cursor, in.data());
}

}  // namespace
