// The field-list machinery on small classes that use every form of the
// notation. Golden bytes are written by hand from the layouts in the comments.
#include "Classes/protocol/field_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <list>
#include <string>
#include <vector>

#include "Classes/protocol/message_body.h"
#include "tests/support/hex.h"

using protocol::kCodecListTooLong;
using protocol::kCodecNoBuffer;
using protocol::kCodecNoRoom;
using protocol::kCodecOk;
using protocol::kCodecOverCapacity;
using protocol::kCodecTruncated;
using testing_support::from_hex;
using testing_support::to_hex;

// Named, not anonymous: the message macros define members that not every
// test type uses, which an anonymous namespace would report as unused.
namespace field_list_test {

// item_t: u32 uid; str[8] name; u32 (member s16) delta
struct item_t {
  unsigned uid;
  char name[8];
  short delta;

  template <class F> void fields(F& f) {
    f.u32(uid);
    f.str(name);
    f.u32(delta);
  }
  DECLARE_RECORD(item_t);
};

// group_t: u32 id; u16 n, then item_t[n] of capacity 3, the encoder lowering n to 3
struct group_t {
  unsigned id;
  unsigned short count;
  item_t members[3];

  template <class F> void fields(F& f) {
    f.u32(id);
    f.array16(count, members, protocol::clamp_count);
  }
  DECLARE_RECORD(group_t);
};

// stats_t: (an unsent member that decode sets to 0); u32 value; a last word
// written as u16 and read as u32
struct stats_t {
  unsigned unsent;
  unsigned value;
  unsigned last;

  template <class F> void fields(F& f) {
    if (f.decoding) unsent = 0;
    f.u32(value);
    if (f.decoding) {
      f.u32(last);
    } else {
      f.u16(last);
    }
  }
  DECLARE_RECORD(stats_t);
};

// CScalars: u8; u16 (member u32); s16 (member int); u32 (member s16); u64; s32
struct CScalars : CMessageBody {
  unsigned char a = 0;
  unsigned b = 0;
  int c = 0;
  short d = 0;
  unsigned long long e = 0;
  int g = 0;

  template <class F> void fields(F& f) {
    f.u8(a);
    f.u16(b);
    f.s16(c);
    f.u32(d);
    f.u64(e);
    f.s32(g);
  }
  DECLARE_MESSAGE(CScalars);
};

// CText: str[8]; u16
struct CText : CMessageBody {
  char text[8] = {};
  unsigned short after = 0;

  template <class F> void fields(F& f) {
    f.str(text);
    f.u16(after);
  }
  DECLARE_MESSAGE(CText);
};

// CLayout: u32 flags; if flags & 0x1 item_t; if flags & 0x6 list of item_t;
// u8 kind; kind 1: u16, kind 2: str[8], other kinds nothing;
// s16 n, then u32[n] of capacity 4; u32 n (signed), then u16[n] of capacity 4;
// u16 n, then str[4][n] of capacity 3; u32[2]; u16 L; bytes[L] of capacity 16
struct CLayout : CMessageBody {
  unsigned flags = 0;
  item_t head = {};
  std::vector<item_t> items;
  unsigned char kind = 0;
  unsigned short a = 0;
  char label[8] = {};
  short signed_count = 0;
  unsigned values[4] = {};
  int long_count = 0;
  unsigned short shorts[4] = {};
  unsigned short name_count = 0;
  char names[3][4] = {};
  unsigned fixed_words[2] = {};
  unsigned short length = 0;
  char block[16] = {};

  template <class F> void fields(F& f) {
    f.u32(flags);
    if (flags & 0x1) f.record(head);
    if (flags & 0x6) f.list(items);
    f.u8(kind);
    switch (kind) {
      case 1: f.u16(a); break;
      case 2: f.str(label); break;
      default: break;
    }
    f.array_s16(signed_count, values);
    f.array_s32(long_count, shorts);
    f.array16(name_count, names);
    f.fixed(fixed_words);
    f.u16(length);
    f.bytes(block, length);
  }
  DECLARE_MESSAGE(CLayout);
};

// CHolder: u32; group_t; stats_t; a std::list of item_t
struct CHolder : CMessageBody {
  unsigned word = 0;
  group_t group = {};
  stats_t stats = {};
  std::list<item_t> more;

  template <class F> void fields(F& f) {
    f.u32(word);
    f.record(group);
    f.record(stats);
    f.list(more);
  }
  DECLARE_MESSAGE(CHolder);
};

DEFINE_RECORD(item_t)
DEFINE_RECORD(group_t)
DEFINE_RECORD(stats_t)
DEFINE_MESSAGE(CScalars)
DEFINE_MESSAGE(CText)
DEFINE_MESSAGE(CLayout)
DEFINE_MESSAGE(CHolder)

// Decodes from a heap copy of exactly the given bytes, so that AddressSanitizer
// reports any read past them.
template <class B>
int decode_exact(B& body, const std::string& bytes) {
  std::vector<char> exact(bytes.begin(), bytes.end());
  char none = 0;
  return body.decode(exact.empty() ? &none : exact.data(), static_cast<unsigned>(exact.size()));
}

// Encodes into a buffer of `capacity` bytes; the result and the bytes written.
template <class B>
std::pair<int, std::string> encode_into(B& body, std::size_t capacity) {
  std::vector<char> exact(capacity == 0 ? 1 : capacity);
  unsigned len = static_cast<unsigned>(capacity);
  const int r = body.encode(exact.data(), len);
  return {r, std::string(exact.data(), len)};
}

CLayout sample_layout() {
  CLayout m;
  m.flags = 0x3;
  m.head = item_t{7, "ab", -2};
  m.items = {item_t{1, "x", 1}, item_t{2, "", -1}};
  m.kind = 2;
  std::strcpy(m.label, "hi");
  m.signed_count = 1;
  m.values[0] = 0x0A0B0C0D;
  m.long_count = 2;
  m.shorts[0] = 1;
  m.shorts[1] = 0xFFFF;
  m.name_count = 2;
  std::strcpy(m.names[0], "abc");
  std::strcpy(m.names[1], "d");
  m.fixed_words[0] = 5;
  m.fixed_words[1] = 6;
  m.length = 3;
  std::memcpy(m.block, "\x01\x02\x03", 3);
  return m;
}

const char kSampleLayout[] =
    "00 00 00 03"                                    // flags
    "| 00 00 00 07 | 00 03 61 62 00 | ff ff ff fe"   // head: uid, "ab", -2 sent as u32
    "| 00 02"                                        // list count
    "| 00 00 00 01 | 00 02 78 00 | 00 00 00 01"      // {1, "x", 1}
    "| 00 00 00 02 | 00 00 | ff ff ff ff"            // {2, "", -1}
    "| 02 | 00 03 68 69 00"                          // kind 2: "hi"
    "| 00 01 | 0a 0b 0c 0d"                          // s16 count 1, one u32
    "| 00 00 00 02 | 00 01 | ff ff"                  // s32 count 2, two u16
    "| 00 02 | 00 04 61 62 63 00 | 00 02 64 00"      // two strings of capacity 4
    "| 00 00 00 05 | 00 00 00 06"                    // u32[2]
    "| 00 03 | 01 02 03";                            // u16 L, bytes[L]

TEST(FieldList, ScalarWidthsAndSigns) {
  CScalars m;
  m.a = 0xfe;
  m.b = 0x12345678;  // only the low 16 bits travel
  m.c = -3;
  m.d = -2;          // sign-extended to 32 bits
  m.e = 0x0102030405060708ull;
  m.g = -1;
  const std::string golden = from_hex("fe | 56 78 | ff fd | ff ff ff fe | 01 02 03 04 05 06 07 08 | ff ff ff ff");
  auto [r, bytes] = encode_into(m, 64);
  ASSERT_EQ(r, kCodecOk);
  EXPECT_EQ(to_hex(bytes), to_hex(golden));
  EXPECT_EQ(m.encoded_size(), golden.size());

  CScalars back;
  ASSERT_EQ(decode_exact(back, golden), kCodecOk);
  EXPECT_EQ(back.b, 0x5678u) << "widened with the upper bits 0";
  EXPECT_EQ(back.c, -3) << "s16 widened with its sign";
  EXPECT_EQ(back.d, -2) << "the low 16 bits of the u32";
  EXPECT_EQ(back.e, m.e);
  EXPECT_EQ(back.g, -1);

  CScalars wide;
  ASSERT_EQ(decode_exact(wide, from_hex("00 | ff fe | 80 00 | 00 01 ff fe | 0000000000000000 | 00000000")), kCodecOk);
  EXPECT_EQ(wide.b, 0xfffeu);
  EXPECT_EQ(wide.c, -32768);
  EXPECT_EQ(wide.d, -2) << "0x0001fffe keeps 0xfffe";
}

struct TextCase {
  const char* name;
  const char* text;   // what the member holds; null: all 8 bytes 'z', no NUL
  const char* bytes;  // its encoding, then the u16 0x0707
};

TEST(FieldList, StringRulesOnEncode) {
  const TextCase cases[] = {
      {"empty", "", "00 00 | 07 07"},
      {"one character", "a", "00 02 61 00 | 07 07"},
      {"C - 1 characters travel whole", "abcdefg", "00 08 61 62 63 64 65 66 67 00 | 07 07"},
      {"an array without NUL is cut to C - 1", nullptr, "00 08 7a 7a 7a 7a 7a 7a 7a 00 | 07 07"},
  };
  for (const TextCase& t : cases) {
    SCOPED_TRACE(t.name);
    CText m;
    if (t.text) {
      std::strcpy(m.text, t.text);
    } else {
      std::memset(m.text, 'z', sizeof m.text);
    }
    m.after = 0x0707;
    auto [r, bytes] = encode_into(m, 32);
    ASSERT_EQ(r, kCodecOk);
    EXPECT_EQ(to_hex(bytes), to_hex(from_hex(t.bytes)));
  }
}

struct TextDecodeCase {
  const char* name;
  const char* bytes;
  int result;
  const char* text;
};

TEST(FieldList, StringRulesOnDecode) {
  const TextDecodeCase cases[] = {
      {"empty", "00 00 | 07 07", kCodecOk, ""},
      {"fits", "00 04 61 62 63 00 | 07 07", kCodecOk, "abc"},
      {"count above C keeps C - 1 and skips the rest", "00 0a 61 62 63 64 65 66 67 68 69 00 | 07 07", kCodecOk,
       "abcdefg"},
      {"no NUL in the data", "00 03 61 62 63 | 07 07", kCodecOk, "ab"},
      {"text runs past the body", "00 0a 61 62 63", kCodecTruncated, nullptr},
      {"count cut in half", "00", kCodecTruncated, nullptr},
      {"nothing after the text", "00 02 61 00", kCodecTruncated, nullptr},
  };
  for (const TextDecodeCase& t : cases) {
    SCOPED_TRACE(t.name);
    CText m;
    EXPECT_EQ(decode_exact(m, from_hex(t.bytes)), t.result);
    if (t.result == kCodecOk) {
      EXPECT_STREQ(m.text, t.text);
      EXPECT_EQ(m.after, 0x0707) << "the next field is read from the right place";
    }
  }
}

TEST(FieldList, EveryFormOnTheWire) {
  CLayout m = sample_layout();
  auto [r, bytes] = encode_into(m, 256);
  ASSERT_EQ(r, kCodecOk);
  EXPECT_EQ(to_hex(bytes), to_hex(from_hex(kSampleLayout)));
  EXPECT_EQ(m.encoded_size(), bytes.size());

  CLayout back;
  ASSERT_EQ(decode_exact(back, from_hex(kSampleLayout)), kCodecOk);
  EXPECT_EQ(back.head.uid, 7u);
  EXPECT_EQ(back.head.delta, -2);
  ASSERT_EQ(back.items.size(), 2u);
  EXPECT_STREQ(back.items[0].name, "x");
  EXPECT_EQ(back.items[1].delta, -1);
  EXPECT_STREQ(back.label, "hi");
  EXPECT_EQ(back.values[0], 0x0A0B0C0Du);
  EXPECT_EQ(back.long_count, 2);
  EXPECT_EQ(back.shorts[1], 0xFFFF);
  EXPECT_STREQ(back.names[0], "abc");
  EXPECT_STREQ(back.names[1], "d");
  EXPECT_EQ(back.fixed_words[1], 6u);
  EXPECT_EQ(std::memcmp(back.block, "\x01\x02\x03", 3), 0);

  EXPECT_EQ(m.describe(),
            "CLayout{3, item_t{7, \"ab\", -2}, [2:item_t{1, \"x\", 1}, item_t{2, \"\", -1}], 2, \"hi\", "
            "[1:168496141], [2:1, 65535], [2:\"abc\", \"d\"], [5, 6], 3, <3:010203>}");
}

TEST(FieldList, SectionsAndSelectorFollowTheMembersReadBefore) {
  // flags 0x4 brings the list alone; kind 1 a u16; kind 9 nothing.
  const std::string bytes = from_hex(
      "00 00 00 04 | 00 01 | 00 00 00 09 | 00 00 | 00 00 00 00"
      "| 01 | ab cd | 00 00 | 00 00 00 00 | 00 00 | 00 00 00 00 00 00 00 00 | 00 00");
  CLayout m;
  ASSERT_EQ(decode_exact(m, bytes), kCodecOk);
  EXPECT_EQ(m.head.uid, 0u);
  ASSERT_EQ(m.items.size(), 1u);
  EXPECT_EQ(m.items[0].uid, 9u);
  EXPECT_EQ(m.a, 0xabcd);
  auto [r, again] = encode_into(m, 256);
  ASSERT_EQ(r, kCodecOk);
  EXPECT_EQ(to_hex(again), to_hex(bytes));

  CLayout plain;
  plain.kind = 9;
  auto [r2, bare] = encode_into(plain, 256);
  ASSERT_EQ(r2, kCodecOk);
  EXPECT_EQ(to_hex(bare), to_hex(from_hex("00000000 09 0000 00000000 0000 0000000000000000 0000")));
}

TEST(FieldList, TruncatedBodyFailsAndReadsNothingPastItsEnd) {
  const std::string whole = from_hex(kSampleLayout);
  for (std::size_t n = 0; n < whole.size(); ++n) {
    SCOPED_TRACE(n);
    CLayout m;
    const int r = decode_exact(m, whole.substr(0, n));
    EXPECT_NE(r, kCodecOk);
    EXPECT_EQ(r, n == 0 ? kCodecNoBuffer : kCodecTruncated);
  }
  CLayout m;
  EXPECT_EQ(m.decode(nullptr, 10), kCodecNoBuffer);
}

TEST(FieldList, UndersizedEncodeIsRefused) {
  CLayout m = sample_layout();
  const std::string golden = from_hex(kSampleLayout);
  for (std::size_t capacity = 0; capacity < golden.size(); ++capacity) {
    SCOPED_TRACE(capacity);
    auto [r, bytes] = encode_into(m, capacity);
    EXPECT_EQ(r, kCodecNoRoom);
    EXPECT_TRUE(bytes.empty()) << "len is 0 after a refusal";
  }
  auto [r, bytes] = encode_into(m, golden.size());
  EXPECT_EQ(r, kCodecOk) << "exactly the size fits";
  unsigned len = 77;
  EXPECT_EQ(m.encode(nullptr, len), kCodecNoBuffer);
  EXPECT_EQ(len, 77u) << "a null buffer leaves len as it was";
}

struct BadCountCase {
  const char* name;
  const char* bytes;  // a CLayout body with flags 0 and kind 0 unless said
  int result;
};

TEST(FieldList, CountsAndLengthsAreBoundedOnDecode) {
  const BadCountCase cases[] = {
      {"u16 count above the capacity of 3 strings",
       "00000000 00 | 0000 | 00000000 | 00 04 | 00 02 61 00 00 02 62 00 00 02 63 00 00 02 64 00", kCodecOverCapacity},
      {"s16 count of 5 above 4", "00000000 00 | 00 05 | ...", kCodecOverCapacity},
      {"s32 count of 5 above 4", "00000000 00 | 0000 | 00 00 00 05 | ...", kCodecOverCapacity},
      {"block length above its 16 bytes", "00000000 00 0000 00000000 0000 0000000000000000 | 00 11 | ...",
       kCodecOverCapacity},
      {"block running past the body", "00000000 00 0000 00000000 0000 0000000000000000 | 00 05 | 01 02",
       kCodecTruncated},
      {"list count above the bytes left", "00000002 | 00 40 | 00 00 00 01", kCodecTruncated},
  };
  for (const BadCountCase& t : cases) {
    SCOPED_TRACE(t.name);
    std::string text = t.bytes;
    // "..." stands for enough trailing bytes that only the count can fail.
    const auto dots = text.find("...");
    if (dots != std::string::npos) text.replace(dots, 3, std::string(64 * 2, '0'));
    CLayout m;
    EXPECT_EQ(decode_exact(m, from_hex(text)), t.result);
  }
}

TEST(FieldList, NegativeSignedCountsCarryNothing) {
  // s16 count 0x8000, s32 count 0x80000001, list count 0x8000 with flags 0x2.
  const std::string bytes = from_hex(
      "00000002 | 80 00 | 00 | 80 00 | 80 00 00 01 | 0000 | 0000000000000000 | 0000");
  CLayout m;
  m.items.push_back(item_t{42, "kept", 0});  // the list is not cleared first
  ASSERT_EQ(decode_exact(m, bytes), kCodecOk);
  EXPECT_EQ(m.items.size(), 1u);
  EXPECT_EQ(m.signed_count, 0) << "the count member agrees with the elements";
  EXPECT_EQ(m.long_count, 0);
}

TEST(FieldList, EncodeRefusesWhatCannotBeRead) {
  CLayout over = sample_layout();
  over.name_count = 4;  // capacity 3
  EXPECT_EQ(encode_into(over, 256).first, kCodecOverCapacity);
  EXPECT_EQ(over.encoded_size(), 0u);

  CLayout block = sample_layout();
  block.length = 17;
  EXPECT_EQ(encode_into(block, 256).first, kCodecOverCapacity);

  CLayout negative;
  negative.signed_count = -1;  // a signed count may be negative: no elements
  negative.long_count = -7;
  auto [r, bytes] = encode_into(negative, 256);
  ASSERT_EQ(r, kCodecOk);
  EXPECT_EQ(to_hex(bytes), to_hex(from_hex("00000000 00 ffff fffffff9 0000 0000000000000000 0000")));

  CLayout many;
  many.flags = 0x2;
  many.items.resize(32768);
  EXPECT_EQ(encode_into(many, 1 << 20).first, kCodecListTooLong) << "its count would read as negative";
  many.items.resize(32767);
  EXPECT_EQ(encode_into(many, 1 << 20).first, kCodecOk);
}

TEST(FieldList, ClampDecodeOnlyEffectsAndRecordsInside) {
  CHolder m;
  m.word = 1;
  m.group.id = 9;
  m.group.count = 5;  // above the capacity of 3: the encoder lowers it
  for (unsigned i = 0; i < 3; ++i) m.group.members[i] = item_t{i + 1, "", 0};
  m.stats = stats_t{0x55, 0x66, 0x00010002};
  m.more.push_back(item_t{8, "m", 0});
  EXPECT_EQ(m.encoded_size(), 4u + (4 + 2 + 3 * 10) + (4 + 2) + (2 + 12));
  auto [r, bytes] = encode_into(m, 256);
  ASSERT_EQ(r, kCodecOk);
  EXPECT_EQ(m.group.count, 3) << "the stored count is lowered too";
  EXPECT_EQ(to_hex(bytes),
            to_hex(from_hex("00000001 | 00000009 0003 | 00000001 0000 00000000 | 00000002 0000 00000000"
                            "| 00000003 0000 00000000 | 00000066 0002 | 0001 | 00000008 0002 6d00 00000000")));

  // The decoder reads the last stats word as u32 and clears the unsent member.
  CHolder back;
  back.stats.unsent = 0x99;
  const std::string in = from_hex(
      "00000001 | 00000009 0000 | 00000066 00010002 | 0001 | 00000008 0002 6d00 00000000");
  ASSERT_EQ(decode_exact(back, in), kCodecOk);
  EXPECT_EQ(back.stats.unsent, 0u);
  EXPECT_EQ(back.stats.last, 0x00010002u);
  ASSERT_EQ(back.more.size(), 1u);
  EXPECT_STREQ(back.more.front().name, "m");

  CHolder over;
  const std::string four = from_hex("00000001 | 00000009 0004 | 00000000 0000 00000000 00000000 0000 00000000"
                                    "00000000 0000 00000000 00000000 0000 00000000 | 00000000 00000000 | 0000");
  EXPECT_EQ(decode_exact(over, four), kCodecOverCapacity) << "the decoder does not clamp";
}

TEST(FieldList, RecordCodecReportsBytesConsumed) {
  const std::string bytes = from_hex("00000007 0003 616200 fffffffe | ee ee");
  std::vector<char> exact(bytes.begin(), bytes.end());
  item_t r{};
  EXPECT_EQ(r.decode(exact.data(), static_cast<unsigned>(exact.size())), 13u);
  EXPECT_EQ(r.delta, -2);
  EXPECT_EQ(r.decode(exact.data(), 12), 0u) << "one byte short";
  EXPECT_EQ(r.decode(nullptr, 13), 0u);
  EXPECT_EQ(r.decode(exact.data(), 0), 0u);

  char out[13];
  unsigned len = sizeof out;
  EXPECT_EQ(r.encode(out, len), kCodecOk);
  EXPECT_EQ(len, 13u);
  len = 12;
  EXPECT_EQ(r.encode(out, len), kCodecNoRoom);
  EXPECT_EQ(r.encoded_size(), 13u);
  EXPECT_EQ(r.describe(), "item_t{7, \"ab\", -2}");
}

}  // namespace field_list_test
