// The player-info messages against bytes written by hand from their layouts.
#include "Classes/protocol/messages_player_info.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "Classes/protocol/message_registry.h"
#include "tests/Classes/protocol/codec_fixture.h"

using codec_fixture::decode;
using codec_fixture::encode;
using codec_fixture::expect_encodes_to;
using codec_fixture::from_hex;
using protocol::kCodecOk;
using protocol::kCodecOverCapacity;
using protocol::kCodecTruncated;

namespace {

// n zero bytes as hex.
std::string zeros(std::size_t n) { return std::string(2 * n, '0') + " "; }

const char kSystem[] = "| 00000001 00000002";  // system_info, always last

// The mask goes out as it was set, top bit included, after the uid.
TEST(PlayerInfo, RequestIsUidAndMask) {
  CGetPlayerInfoRequest m;
  m.uid = 7;
  m.parts = 0x80FFFFFF;
  expect_encodes_to(m, "00000007 80ffffff");
}

// A section whose flag is clear takes no bytes, not even an empty count. With flags 0 the system
// record therefore follows the flags word directly.
TEST(PlayerInfo, FlagsZeroCarryTheThreeWordsAndTheSystemRecord) {
  const std::string hex = std::string("00000000 00000007 00000000 ") + kSystem;
  auto m = std::make_unique<CGetPlayerInfoResponse>();
  ASSERT_EQ(decode(*m, from_hex(hex)), kCodecOk);
  EXPECT_EQ(m->uid, 7u);
  EXPECT_EQ(m->system.word1, 1u);
  EXPECT_EQ(m->system.word2, 2u);
  expect_encodes_to(*m, hex);
  auto short_body = std::make_unique<CGetPlayerInfoResponse>();
  // Only the first of the two system words is there. The record is not optional, so a body that
  // ends inside it is refused.
  EXPECT_EQ(decode(*short_body, from_hex("00000000 00000007 00000000 00000001")), kCodecTruncated);
}

// One flags value and the list it must bring: souls if true, items if false.
struct ListBitCase {
  unsigned flags;
  bool souls;  // else items
};

// Three bits stand for each list: 0x100, 0x200 and 0x400 for souls, 0x20, 0x40 and 0x80 for items.
// With all three set the list is still in the body once. A reader that took it once per bit would
// eat the system words as further counts and run out of bytes.
TEST(PlayerInfo, EachBitOfAListBringsItOnce) {
  const ListBitCase cases[] = {
      {0x100, true}, {0x200, true}, {0x400, true}, {0x700, true},
      {0x20, false}, {0x40, false}, {0x80, false}, {0xe0, false},
  };
  // A soul is seven words, 28 bytes. Each value names its place, so word7 must be 0x77.
  const char soul[] = "| 0001 | 00000071 00000072 00000073 00000074 00000075 00000076 00000077 ";
  // An item mixes widths: five words, three 16-bit sockets and two words, 34 bytes. A socket read
  // as 32 bits would spoil equip_pos, which must be 0x8a.
  const char item[] = "| 0001 | 00000081 00000082 00000083 00000084 00000085 0086 0087 0088 00000089 0000008a ";
  for (const ListBitCase& c : cases) {
    SCOPED_TRACE(c.flags);
    char head[40];
    // The three fixed words with the flags filled in: 27 characters and the NUL, within the 40 of
    // the buffer.
    std::snprintf(head, sizeof head, "00000000 00000007 %08x ", c.flags);
    const std::string hex = head + std::string(c.souls ? soul : item) + kSystem;
    auto m = std::make_unique<CGetPlayerInfoResponse>();
    ASSERT_EQ(decode(*m, from_hex(hex)), kCodecOk);
    if (c.souls) {
      ASSERT_EQ(m->souls.size(), 1u);
      EXPECT_EQ(m->souls[0].word7, 0x77u);
      EXPECT_TRUE(m->items.empty());
    } else {
      ASSERT_EQ(m->items.size(), 1u);
      EXPECT_EQ(m->items[0].sockets[2], 0x88);
      EXPECT_EQ(m->items[0].equip_pos, 0x8au);
      EXPECT_TRUE(m->souls.empty());
    }
    // The last word of the body is right only if the list before it used exactly its own bytes.
    EXPECT_EQ(m->system.word2, 2u);
  }
}

// Flags 0x18 bring both lists. A skill has four words and a general six, so reading them in the
// wrong order would also misplace everything behind them.
TEST(PlayerInfo, SkillsComeBeforeGenerals) {
  const std::string hex = std::string(
                              "00000000 00000007 00000018"
                              "| 0001 | 00000051 00000052 00000053 00000054"
                              "| 0001 | 00000061 00000062 00000063 00000064 00000065 00000066 ") +
                          kSystem;
  auto m = std::make_unique<CGetPlayerInfoResponse>();
  ASSERT_EQ(decode(*m, from_hex(hex)), kCodecOk);
  ASSERT_EQ(m->skills.size(), 1u);
  ASSERT_EQ(m->generals.size(), 1u);
  EXPECT_EQ(m->skills[0].word1, 0x51u);
  EXPECT_EQ(m->generals[0].dict, 0x62u);

  // The same body is now built from members instead of decoded ones. The flags are set along with
  // the lists, as they tell the reader which sections to expect.
  auto w = std::make_unique<CGetPlayerInfoResponse>();
  w->uid = 7;
  w->flags = 0x18;
  w->skills.push_back(skill_info{0x51, 0x52, 0x53, 0x54});
  w->generals.push_back(general_info{0x61, 0x62, 0x63, 0x64, 0x65, 0x66});
  w->system = system_info{1, 2};
  expect_encodes_to(*w, hex);
}

TEST(PlayerInfo, EverySectionInItsFixedOrder) {
  // Each section's first value is its own mark, so a section read at the
  // wrong place shows in the wrong member.
  const std::string hex =
      "00000000 00000007 0080913b"
      "| 00000099 0000 " + zeros(64) +                      // player_kernel_info
      "| 00000098 " + zeros(16) +                           // player_calc
      "| 00000097 " + zeros(252) +                          // tmp_info
      "| 0000000000000096 " + zeros(212) +                  // tongji_info
      "| 0000000000000095 " + zeros(212) +                  // tongji_info
      "| 0001 00000051 " + zeros(12) +                      // skills
      "| 0001 00000061 " + zeros(20) +                      // generals
      "| 0001 00000071 " + zeros(24) +                      // souls
      "| 0001 00000081 " + zeros(30) +                      // items
      "| 0001 00000091 " + zeros(20) +                      // tasks
      "| 0001 00a1 " + zeros(112) +                         // game roles
      kSystem;
  auto m = std::make_unique<CGetPlayerInfoResponse>();
  ASSERT_EQ(decode(*m, from_hex(hex)), kCodecOk);
  EXPECT_EQ(m->kernel.uid, 0x99u);
  EXPECT_EQ(m->calc.main_general, 0x98u);
  EXPECT_EQ(m->tmp.A[0], 0x97u);
  // The two tongji_info records have the same shape, so a swap causes no decoding error. Only the
  // marks 0x96 and 0x95 tell them apart. Their totals are 64-bit, hence the 16 digits.
  EXPECT_EQ(m->tongji1.totals[0], 0x96u);
  EXPECT_EQ(m->tongji2.totals[0], 0x95u);
  // Asserted before the lines below, which read element 0 of each list.
  ASSERT_EQ(m->skills.size() + m->generals.size() + m->souls.size() + m->items.size() + m->tasks.size() +
                m->game_roles.size(),
            6u);
  EXPECT_EQ(m->skills[0].word1, 0x51u);
  EXPECT_EQ(m->generals[0].word1, 0x61u);
  EXPECT_EQ(m->souls[0].word1, 0x71u);
  EXPECT_EQ(m->items[0].uid, 0x81u);
  EXPECT_EQ(m->tasks[0].word1, 0x91u);
  // A game role begins with a 16-bit value, so its mark is 00a1 and its size 2 + 112 bytes.
  EXPECT_EQ(m->game_roles[0].half1, 0xa1);
  EXPECT_EQ(m->system.word1, 1u);
  expect_encodes_to(*m, hex);
}

// The flags govern only the sections in front. The two mine words, the players, word3, the
// storages and group_id are there even with flags 0, where both lists shrink to a count of 0000.
TEST(PlayerInfo, MiscDataTailIsAlwaysPresent) {
  // Flags 0 and a storage count of 0: straight from the count to the last word.
  const char bare[] = "00000000 00000007 00000000 | 00000011 00000012 | 0000 | 00000013 | 0000 | 00000014";
  auto m = std::make_unique<CGetPlayerMiscDataResponse>();
  ASSERT_EQ(decode(*m, from_hex(bare)), kCodecOk);
  EXPECT_EQ(m->mine_id, 0x11u);
  EXPECT_EQ(m->mine_time, 0x12u);
  EXPECT_EQ(m->word3, 0x13u);
  EXPECT_EQ(m->group_id, 0x14u);
  expect_encodes_to(*m, bare);

  // Seven bits bring eight sections, and the tail follows them. The values 0x11 to 0x14 are those
  // of the bare body, so the tail can be compared between the two.
  const std::string full =
      "00000000 00000007 0000007f"
      "| 00000021 " + zeros(44) +                              // instance_info
      "| 00000022 " + zeros(84) +                              // statistics_info
      "| 00000023 " + zeros(52) +                              // player_settings
      "| 00000024 00000000 0000 00000000 00000000"             // compensate_info
      "| 00000025 00000000 00000000 0000 00000000 00000000"    // repay_info
      "| 0001 00000026 00000000 00000000"                      // map scores
      "| 00000027 " + zeros(104) +                             // endless_info
      "| 00000028 " + zeros(64) +                              // daily_activity_info
      "| 00000011 00000012"
      "| 0001 00000031 0002 7000 00000000 00000000 " + zeros(16) +  // one player
      "| 00000013"
      "| 0001 00000009 0002 0000000a 0000000b"                 // storage of slot 9
      "| 00000014";
  auto f = std::make_unique<CGetPlayerMiscDataResponse>();
  ASSERT_EQ(decode(*f, from_hex(full)), kCodecOk);
  EXPECT_EQ(f->instance.word1, 0x21u);
  EXPECT_EQ(f->statistics.word1, 0x22u);
  EXPECT_EQ(f->settings.battle_unlock[0], 0x23u);
  EXPECT_EQ(f->compensate.word1, 0x24u);
  EXPECT_EQ(f->repay.word1, 0x25u);
  ASSERT_EQ(f->map_scores.size(), 1u);
  EXPECT_EQ(f->map_scores[0].word1, 0x26u);
  EXPECT_EQ(f->endless.word1, 0x27u);
  EXPECT_EQ(f->daily_activity.list[0], 0x28u);
  ASSERT_EQ(f->players.size(), 1u);
  EXPECT_STREQ(f->players[0].name, "p");
  // A storage is its slot, a 16-bit count of values and the values, so it is a list inside a list.
  // Here slot 9 holds 0x0a and 0x0b.
  EXPECT_EQ(f->storage_count, 1);
  EXPECT_EQ(f->storages[0].slot, 9u);
  EXPECT_EQ(f->storages[0].values[1], 0x0bu);
  EXPECT_EQ(f->group_id, 0x14u);
  expect_encodes_to(*f, full);
}

// An empty storage is a slot and a zero count, 6 bytes. Both bodies are complete to the last word,
// so 65 can be refused only for its count.
TEST(PlayerInfo, StorageCountAboveSixtyFourIsRefused) {
  for (unsigned count : {64u, 65u}) {
    SCOPED_TRACE(count);
    char n[8];
    std::snprintf(n, sizeof n, "%04x ", count);
    std::string hex = std::string("00000000 00000007 00000000 | 00000011 00000012 | 0000 | 00000013 | ") + n;
    for (unsigned i = 0; i < count; ++i) hex += "00000000 0000 ";
    hex += "| 00000014";
    auto m = std::make_unique<CGetPlayerMiscDataResponse>();
    EXPECT_EQ(decode(*m, from_hex(hex)), count == 64 ? kCodecOk : kCodecOverCapacity);
  }
}

// The flags choose the sections, and each takes its place in a fixed order. Flags 0x21 bring the
// 64-bit value with its second word, and the VIP level: 8 bytes of head, 12 and 2 make the 22
// expected.
TEST(PlayerInfo, EconomySectionsInTheirOrder) {
  CEconomyChangeNotify a;
  ASSERT_EQ(decode(a, from_hex("00000021 00000099 | 0000000100000002 00000003 | 0004")), kCodecOk);
  EXPECT_EQ(a.value64, 0x100000002ull);
  EXPECT_EQ(a.value64_second, 3u);
  EXPECT_EQ(a.vip_level, 4);
  EXPECT_EQ(a.encoded_size(), 22u) << "nothing else";

  // The order on the wire is not that of the bits. Both counters are pairs of words, so a reader
  // going from the low bit up would succeed and swap them; only the values 5 to 8 show it.
  CEconomyChangeNotify b;
  ASSERT_EQ(decode(b, from_hex("00000048 00000000 | 00000005 00000006 | 00000007 00000008")), kCodecOk);
  EXPECT_EQ(b.counter_0x40, 5u) << "0x40 stands before 0x8";
  EXPECT_EQ(b.counter_0x40_second, 6u);
  EXPECT_EQ(b.counter_0x8, 7u);
  EXPECT_EQ(b.counter_0x8_second, 8u);

  // All nine bits at once, each section with the next number, so that this one body fixes the
  // whole order. The VIP level 000d is the only 16-bit field among them.
  const char all[] =
      "000001ff 00000000 | 0000000000000001 00000002 | 00000003 00000004 | 00000005 00000006"
      "| 00000007 00000008 | 00000009 0000000a | 0000000b 0000000c | 000d | 0000000e | 0000000f";
  CEconomyChangeNotify c;
  ASSERT_EQ(decode(c, from_hex(all)), kCodecOk);
  EXPECT_EQ(c.value64, 1u);
  EXPECT_EQ(c.counter_0x2, 3u);
  EXPECT_EQ(c.general_exp, 5u);
  EXPECT_EQ(c.counter_0x40, 7u);
  EXPECT_EQ(c.counter_0x8, 9u);
  EXPECT_EQ(c.counter_0x10, 0x0bu);
  EXPECT_EQ(c.counter_0x10_second, 0x0cu);
  EXPECT_EQ(c.vip_level, 0x0d);
  EXPECT_EQ(c.recharge_total, 0x0eu);
  EXPECT_EQ(c.misc_word, 0x0fu);
  expect_encodes_to(c, all);
}

// The payload is raw bytes behind a 32-bit length, with nothing added at its end.
TEST(PlayerInfo, DeveloperCommandCarriesItsPayload) {
  auto m = std::make_unique<CGMCommandRequest>();
  m->uid = 1;
  m->inner_id = 0x6019;
  m->length = 3;
  std::memcpy(m->payload, "\x01\x02\x03", 3);
  expect_encodes_to(*m, "00000001 00006019 00000003 | 010203");
  // One byte over the capacity is refused by the encoder.
  m->length = CGMCommandRequest::kPayloadCapacity + 1;
  EXPECT_EQ(encode(*m).first, kCodecOverCapacity);

  auto r = std::make_unique<CGMCommandResponse>();
  ASSERT_EQ(decode(*r, from_hex("00000001 00000002 00000003 00000002 | abcd")), kCodecOk);
  EXPECT_EQ(r->word3, 3u);
  EXPECT_EQ(r->length, 2u);
  // Plain char may be signed, and 0xcd would then compare as -51; the cast makes it 205 on every
  // platform.
  EXPECT_EQ(static_cast<unsigned char>(r->payload[1]), 0xcd);
  // The length says three bytes and the body has two. The decoder must report this instead of
  // giving back a shorter payload.
  auto cut = std::make_unique<CGMCommandResponse>();
  EXPECT_EQ(decode(*cut, from_hex("00000001 00000002 00000003 00000003 | abcd")), kCodecTruncated);
}

// One request class is registered under two ids, 0x2006 and 0x209a, while 0x2007 and 0x209b bring
// different answer classes. The id therefore has to be given to the lookup and cannot be derived
// from the class.
TEST(PlayerInfo, Registered) {
  const auto& r = protocol::MessageRegistry::instance();
  using protocol::Flow;
  EXPECT_STREQ(r.find(CHANNEL_GAME, 0x2006, Flow::outbound)->name, "CGetPlayerInfoRequest");
  EXPECT_STREQ(r.find(CHANNEL_GAME, 0x209a, Flow::outbound)->name, "CGetPlayerInfoRequest");
  EXPECT_STREQ(r.find(CHANNEL_GAME, 0x2007, Flow::inbound)->name, "CGetPlayerInfoResponse");
  EXPECT_STREQ(r.find(CHANNEL_GAME, 0x209b, Flow::inbound)->name, "CGetPlayerMiscDataResponse");
  EXPECT_STREQ(r.find(CHANNEL_GAME, 0x209f, Flow::inbound)->name, "CEconomyChangeNotify");
  EXPECT_STREQ(r.find(CHANNEL_GAME, 0x9F72, Flow::outbound)->name, "CGMCommandRequest");
}

}  // namespace
