/*
 * Checks that the packet headers turn into big-endian 32-bit words and back. The length argument
 * goes both ways: it enters as the bytes available and leaves as the bytes used.
 */
#include "message_queue/package_header.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/hex.h"

using testing_support::from_hex;
using testing_support::to_hex;

namespace {

// Five words, with the length 0x1c = 28 first and the id fourth. The bars are for the reader;
// from_hex skips them.
const char kPhdrBytes[] = "00 00 00 1c | 00 00 00 00 | 00 00 00 00 | f0 f0 fe 14 | 00 00 00 00";

TEST(PackageHeader, PhdrDecodeNeedsTwentyBytes) {
  std::string in = from_hex(kPhdrBytes);
  // The filler after the header is not zero, so a field read from beyond byte 20 would show.
  in.resize(100, '\x77');
  PHDR h;
  unsigned available = 19;
  EXPECT_EQ(h.decode(in.data(), available), 1);
  // A refusal leaves the count alone, so the caller can wait for more bytes and try again.
  EXPECT_EQ(available, 19u);
  EXPECT_EQ(h.id, 0u) << "a refused decode reads nothing";

  available = 100;
  EXPECT_EQ(h.decode(in.data(), available), 0);
  EXPECT_EQ(available, 20u);
  EXPECT_EQ(h.length, 28u);
  EXPECT_EQ(h.id, 0xF0F0FE14u);

  available = 100;
  EXPECT_EQ(h.decode(nullptr, available), 1);
}

TEST(PackageHeader, PhdrEncode) {
  // The fields not set here are expected as zeros in the output, so the constructor has to clear
  // them.
  PHDR h;
  h.length = 28;
  h.id = 0xF0F0FE14;
  char out[24];
  unsigned room = sizeof out;
  EXPECT_EQ(h.encode(out, room), 0);
  EXPECT_EQ(room, 20u);
  EXPECT_EQ(to_hex(out, 20), to_hex(from_hex(kPhdrBytes)));
  room = 19;
  EXPECT_EQ(h.encode(out, room), 1) << "less room than the header";
}

// Each field gets its own value, so two swapped words cannot go unnoticed. The id is the fourth
// word, as in PHDR.
TEST(PackageHeader, CsphdrWordOrder) {
  CSPHDR h;
  EXPECT_EQ(h.login_word1, 0u);
  h.login_word1 = 0x11;
  h.sequence = 0x22;
  h.login_word2 = 0x33;
  h.id = 0x2006;
  h.uid = 0x55;
  char out[20];
  unsigned room = sizeof out;
  ASSERT_EQ(h.encode(out, room), 0);
  EXPECT_EQ(to_hex(out, 20),
            to_hex(from_hex("00 00 00 11 | 00 00 00 22 | 00 00 00 33 | 00 00 20 06 | 00 00 00 55")));
  CSPHDR back;
  unsigned available = 20;
  ASSERT_EQ(back.decode(out, available), 0);
  EXPECT_EQ(back.sequence, 0x22u);
  EXPECT_EQ(back.uid, 0x55u);
}

// Six package words and five PHDR words make 24 + 20 = 44 bytes.
TEST(PackageHeader, MsgHdrIsPackageThenPhdr) {
  MSG_HDR m;
  for (unsigned i = 0; i < 6; ++i) m.package.words[i] = i + 1;
  m.header.id = 0x2007;
  char out[44];
  unsigned room = sizeof out;
  ASSERT_EQ(m.encode(out, room), 0);
  EXPECT_EQ(room, 44u);
  EXPECT_EQ(to_hex(out, 44),
            to_hex(from_hex("00000001 00000002 00000003 00000004 00000005 00000006"
                            "00000000 00000000 00000000 00002007 00000000")));
  MSG_HDR back;
  // 43 bytes hold the package part but leave 19 for the PHDR, so the whole decode is refused.
  unsigned available = 43;
  EXPECT_EQ(back.decode(out, available), 1) << "the PHDR part is one byte short";
  available = 44;
  ASSERT_EQ(back.decode(out, available), 0);
  EXPECT_EQ(available, 44u);
  EXPECT_EQ(back.package.words[5], 6u);
  EXPECT_EQ(back.header.id, 0x2007u);
}

}  // namespace
