// The game-inside envelopes and the battle's sub-messages against bytes
// written by hand from their layouts, and the sub-type table.
#include "Classes/protocol/messages_battle.h"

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
using codec_fixture::to_hex;
using protocol::Flow;
using protocol::kCodecOk;
using protocol::kCodecOverCapacity;
using protocol::kCodecTruncated;
using protocol::MessageRegistry;

namespace {

// Gives the hex text of n zero bytes, two digits a byte, with a blank so that another field can
// follow: zeros(20) is 40 digits.
std::string zeros(std::size_t n) { return std::string(2 * n, '0') + " "; }

// Writes a count as the four hex digits of a 16-bit field, high byte first, so 64 becomes "0040 ".
// It suits values up to 0xffff: four digits, the blank and the terminator take six of the eight
// chars.
std::string count_hex(unsigned n) {
  char c[8];
  std::snprintf(c, sizeof c, "%04x ", n);
  return c;
}

// With both counts at zero the body is still 8 bytes: the sequence and two 16-bit counts, because
// an empty list keeps its count.
TEST(Battle, SyncRequest) {
  CGIGameSyncRequest empty;
  empty.sequence = 5;
  expect_encodes_to(empty, "00000005 0000 0000");

  // Each list follows its own count, and only the counted slots are written. The values run from 1
  // to 10 so that a swapped field shows; the last two role fields take one byte each, while the
  // last three of a hurt take four.
  CGIGameSyncRequest m;
  m.sequence = 6;
  m.role_count = 1;
  m.roles[0] = role_sync_item{1, 2, 3, 4, 5};
  m.hurt_count = 1;
  m.hurts[0] = game_hurt_once{7, 8, 9, 10};
  expect_encodes_to(m, "00000006 | 0001 | 0001 0002 0003 04 05 | 0001 | 0007 00000008 00000009 0000000a");
}

// The order matters: the sub-message is encoded into the payload first, since its size is what the
// envelope's length field must hold. Here that is 4 + 2 + 2 = 8 bytes, and the envelope then
// writes just those 8 bytes of its payload.
TEST(Battle, SubMessageTravelsInTheRequestEnvelope) {
  CGIGameSyncRequest sync;
  sync.sequence = 5;
  auto envelope = std::make_unique<CGameInsideRequest>();
  // The capacity goes in and the encoded size comes out through the same variable, so it must be
  // set before the call and read after it.
  unsigned len = kGameInsidePayloadCapacity;
  ASSERT_EQ(sync.encode(envelope->payload, len), kCodecOk);
  envelope->length = static_cast<unsigned short>(len);
  envelope->sub_type = GI_GAME_SYNC_REQUEST;
  expect_encodes_to(*envelope, "00000001 | 0008 | 00000005 0000 0000");
}

TEST(Battle, GameOverRequest) {
  auto m = std::make_unique<CGIGameOverRequest>();
  m->win = 1;
  m->battle_time = 60;
  m->battle_type = 2;
  m->room_id = 0x1234;
  m->score_count = 1;
  player_score_t& s = m->scores[0];
  s.word1 = 1, s.word2 = 2, s.word3 = 3, s.word4 = 4, s.word5 = 5;
  s.half1 = 6, s.half2 = 7;
  s.role.half1 = 8;
  // The last word of the role record. With half1 in front and 108 zero bytes between, the record
  // takes 2 + 108 + 4 = 114 bytes, which pins both of its ends.
  s.role.list2[4] = 9;
  std::strcpy(m->map, "m1");
  // The map name goes out with a 16-bit length that counts the terminator: "m1" is length 3, then
  // 6d 31 00.
  const std::string hex = "0001 003c 0002 | 00001234 | 0001"
                          "| 00000001 00000002 00000003 00000004 00000005 0006 0007"
                          "| 0008 " + zeros(108) + "00000009"
                          "| 0003 6d3100";
  expect_encodes_to(*m, hex);

  // Decoding goes into a fresh object, so a value found there must have come from the bytes and
  // not from the setup above.
  auto back = std::make_unique<CGIGameOverRequest>();
  ASSERT_EQ(decode(*back, from_hex(hex)), kCodecOk);
  EXPECT_EQ(back->battle_time, 60);
  EXPECT_EQ(back->room_id, 0x1234u);
  EXPECT_EQ(back->scores[0].half2, 7);
  EXPECT_EQ(back->scores[0].role.list2[4], 9u);
  EXPECT_STREQ(back->map, "m1");
}

// One expected line of the sub-type table. A row with both names null stands for a sub-type that
// must not be registered in either direction.
struct SubTypeRow {
  unsigned sub_type;
  const char* received;  // the class of a received envelope, or null: dropped
  const char* sent;      // the class the battle sends, or null
};

TEST(Battle, SubTypeTable) {
  const SubTypeRow rows[] = {
      {1, nullptr, "CGIGameSyncRequest"},
      {2, "CGIGameSyncResponse", nullptr},
      {3, "CGIGameSyncNotify", nullptr},
      {4, nullptr, "CGIGameCheckRequest"},
      {5, "CGIGameCheckResponse", nullptr},
      {6, "CGIGameCheckNotify", nullptr},
      {7, nullptr, "CGIGameOverRequest"},
      {8, "CGIGameOverResponse", nullptr},
      {9, "CGIGameOverNotify", nullptr},
      {10, nullptr, nullptr},
      {11, nullptr, nullptr},
      {12, nullptr, "CGIGameHurtSyncRequest"},
      {13, nullptr, nullptr},
      {14, nullptr, "CGIGameGetRankRequest"},
      {15, "CGIGameGetRankResponse", nullptr},
      {16, nullptr, "CGIGameGetActivityStateRequest"},
      {17, "CGIGameGetActivityStateResponse", nullptr},
      {18, "CGIGamePlayerStateNotify", nullptr},
      {19, nullptr, nullptr},
      {20, nullptr, "CGIGameGetRandPlayerRequest"},
      {21, "CGIGameGetRandPlayerResponse", nullptr},
      {22, nullptr, "CGIGameGetActivityRewardRequest"},
      {23, "CGIGameGetActivityRewardResponse", nullptr},
      {24, nullptr, "CGIGamePkWithPlayerRequest"},
      {25, "CGIGamePkWithPlayerResponse", nullptr},
      {26, "CGIGameAiMasterNotify", nullptr},
      {27, "CGIGameAiMasterNotify", nullptr},
      {28, "CGIGameAiMasterNotify", nullptr},
      {29, "CGIGameAiMasterNotify", nullptr},
      {30, "CGIGameActivityStateNotify", nullptr},
      {31, nullptr, nullptr},
  };
  const MessageRegistry& r = MessageRegistry::game_inside();
  EXPECT_TRUE(r.conflicts().empty());
  // Both directions are looked up for each row, so a class registered the wrong way round fails
  // twice: once where it is missing and once where it is unexpected.
  for (const SubTypeRow& row : rows) {
    SCOPED_TRACE(row.sub_type);
    const protocol::MessageClass* in = r.find(CHANNEL_GAME, row.sub_type, Flow::inbound);
    const protocol::MessageClass* out = r.find(CHANNEL_GAME, row.sub_type, Flow::outbound);
    // EXPECT_STREQ treats two null pointers as equal and null against a name as a failure, so the
    // empty cells of the table are checked as well.
    EXPECT_STREQ(in ? in->name : nullptr, row.received);
    EXPECT_STREQ(out ? out->name : nullptr, row.sent);
  }
  // The table above names 26 classes by direction, so this total catches a registered row that the
  // table does not list. Sub-types 26 to 29 share one class but count as four.
  EXPECT_EQ(r.classes().size(), 26u);
  // The sub-types live in their own registry: none is a message id.
  EXPECT_EQ(MessageRegistry::instance().find_inbound(GI_GAME_SYNC_RESPONSE), nullptr);
}

TEST(Battle, EnvelopesCarryExactlyTheirLength) {
  // An answer: the leading word, the sub-type, the length, the sub-message.
  const char answer[] = "0000abcd | 00000002 | 0008 | 00000001 00000002";
  auto m = std::make_unique<CGameInsideResponse>();
  ASSERT_EQ(decode(*m, from_hex(answer)), kCodecOk);
  EXPECT_EQ(m->word1, 0xabcdu);
  EXPECT_EQ(m->sub_type, 2u);
  ASSERT_EQ(m->length, 8);
  // The receiving path: the sub-type read from the envelope picks the class, and the new object
  // decodes only the length bytes of the payload.
  const protocol::MessageClass* c = MessageRegistry::game_inside().find(CHANNEL_GAME, m->sub_type, Flow::inbound);
  ASSERT_NE(c, nullptr);
  std::unique_ptr<CMessageBody> inner = c->create();
  ASSERT_EQ(inner->decode(m->payload, m->length), kCodecOk);
  // The cast is unchecked and relies on sub-type 2 giving CGIGameSyncResponse, which the sub-type
  // table test pins.
  EXPECT_EQ(static_cast<CGIGameSyncResponse&>(*inner).word2, 2u);
  expect_encodes_to(*m, answer);

  // A notice has no leading word: it starts with the sub-type, 0x1b or 27, then the length and the
  // payload.
  const char notice[] = "0000001b | 0004 | 00000063";
  auto n = std::make_unique<CGameInsideNotify>();
  ASSERT_EQ(decode(*n, from_hex(notice)), kCodecOk);
  EXPECT_EQ(n->sub_type, 27u);
  CGIGameAiMasterNotify ai;
  ASSERT_EQ(ai.decode(n->payload, n->length), kCodecOk);
  EXPECT_EQ(ai.uid, 0x63u);

  // An inner length beyond the body is refused, whichever envelope.
  auto longer = std::make_unique<CGameInsideResponse>();
  // The length says 9 while 8 bytes remain, one too many. The notice below is short by one as
  // well, with 5 against 4.
  EXPECT_EQ(decode(*longer, from_hex("00000000 00000002 0009 | 00000001 00000002")), kCodecTruncated);
  auto longer_notice = std::make_unique<CGameInsideNotify>();
  EXPECT_EQ(decode(*longer_notice, from_hex("0000001b 0005 00000063")), kCodecTruncated);
  auto beyond_payload = std::make_unique<CGameInsideNotify>();
  // 0xff01 also exceeds the four bytes that follow, yet the expected result is over capacity, so
  // the payload limit has to be tested before the bytes left.
  EXPECT_EQ(decode(*beyond_payload, from_hex("0000001b ff01 00000063")), kCodecOverCapacity)
      << "above the 0xFF00 bytes of the payload";
  // A zero length leaves nothing to decode: the sub-message refuses it.
  CGIGameAiMasterNotify none;
  EXPECT_NE(none.decode(n->payload, 0), kCodecOk);
}

TEST(Battle, CountsAboveSixtyFourAreRefused) {
  // 64 is the last count that fits and 65 the first that does not. Each body below carries all the
  // records it announces, so the refusal at 65 comes from the count and not from missing bytes.
  for (unsigned count : {64u, 65u}) {
    SCOPED_TRACE(count);
    const int expected = count == 64 ? kCodecOk : kCodecOverCapacity;

    std::string sync = "00000001 " + count_hex(count);
    // A role record takes 2 + 2 + 2 + 1 + 1 = 8 bytes. The closing 0000 after the loop is the
    // count of the second list.
    for (unsigned i = 0; i < count; ++i) sync += "0001 0002 0003 04 05 ";
    sync += "0000";
    auto notify = std::make_unique<CGIGameSyncNotify>();
    EXPECT_EQ(decode(*notify, from_hex(sync)), expected);

    std::string rank = "00000001 " + count_hex(count);
    // The third half is the length of an empty name, so a record is 14 bytes. One more record of
    // the same shape follows the list without a count, then two words.
    for (unsigned i = 0; i < count; ++i) rank += "0001 0002 0000 00000003 00000004 ";
    rank += "0000 0000 0000 00000000 00000000 | 00000005 00000006";
    auto ranks = std::make_unique<CGIGameGetRankResponse>();
    EXPECT_EQ(decode(*ranks, from_hex(rank)), expected);

    std::string players = "00000001 " + count_hex(count);
    // With an empty name a player takes 4 + 2 + 8 + 16 = 30 bytes.
    for (unsigned i = 0; i < count; ++i) players += "00000007 0000 00000000 00000000 " + zeros(16);
    auto rand = std::make_unique<CGIGameGetRandPlayerResponse>();
    EXPECT_EQ(decode(*rand, from_hex(players)), expected);
  }
  // One counted record followed by the separate own record. Their names and numbers differ, so a
  // decoder that mixed up the two or skipped one would show.
  auto last = std::make_unique<CGIGameGetRankResponse>();
  ASSERT_EQ(decode(*last, from_hex("00000001 0001 0001 0002 0002 6100 00000003 00000004"
                                   "| 0009 000a 0002 6200 0000000b 0000000c | 00000005 00000006")),
            kCodecOk);
  EXPECT_STREQ(last->ranks[0].name, "a");
  EXPECT_STREQ(last->own.name, "b");
  EXPECT_EQ(last->own.half1, 9);
  EXPECT_EQ(last->own.word2, 0x0cu);
  EXPECT_EQ(last->word3, 6u);
}

TEST(Battle, CheckMessagesCarryTheHitSummary) {
  // Two words, then the check: two words and two counted lists with one 8-byte record each. The
  // whole is 8 + 8 + 2 + 8 + 2 + 8 = 36 bytes.
  const char notify_hex[] = "00000001 00000002 | 00000003 00000004 | 0001 0005 0006 00000007 | 0001 0008 0009 0000000a";
  auto m = std::make_unique<CGIGameCheckNotify>();
  ASSERT_EQ(decode(*m, from_hex(notify_hex)), kCodecOk);
  EXPECT_EQ(m->word2, 2u);
  EXPECT_EQ(m->check.word1, 3u);
  EXPECT_EQ(m->check.attacks[0].word1, 7u);
  EXPECT_EQ(m->check.hurts[0].word1, 0x0au);
  // A record that runs out of bytes fails the whole message.
  const std::string whole = from_hex(notify_hex);
  // Cuts the message at each length from 1 to 35, so the end falls inside each field and on each
  // boundary between fields. A cut just before a count must fail too and not pass for an empty
  // list.
  for (std::size_t n = 1; n < whole.size(); ++n) {
    auto cut = std::make_unique<CGIGameCheckNotify>();
    EXPECT_EQ(decode(*cut, whole.substr(0, n)), kCodecTruncated) << n;
  }

  CGIGameCheckRequest request;
  request.sequence = 9;
  request.check.word1 = 3;
  // Only the count is raised; no records are filled in. Encoding has to refuse it before it reads
  // past the last slot.
  request.check.hurt_count = single_game_check::kHurtCapacity + 1;
  EXPECT_EQ(encode(request).first, kCodecOverCapacity);
  request.check.hurt_count = 0;
  expect_encodes_to(request, "00000009 | 00000003 00000000 0000 0000");
}

TEST(Battle, ActivityAndResultLayouts) {
  // A 32-byte block shared by the answer and the notice below: two halves, two words, two 64-bit
  // values and a word. value2 is the second 64-bit value, and word3 closes the block.
  const char param[] = "0001 0002 00000003 00000004 0000000000000005 0000000000000006 00000007";
  // The text starts as a std::string because two plain character pointers cannot be added.
  const std::string state = std::string("00000000 | 0002 | 00000010 | 00000011 | ") + param + " | 00000012 00000013";
  CGIGameGetActivityStateResponse a;
  ASSERT_EQ(decode(a, from_hex(state)), kCodecOk);
  EXPECT_EQ(a.state, 2);
  EXPECT_EQ(a.time, 0x10u);
  EXPECT_EQ(a.word1, 0x11u);
  EXPECT_EQ(a.param.value2, 6u);
  EXPECT_EQ(a.word3, 0x13u);

  CGIGameActivityStateNotify n;
  ASSERT_EQ(decode(n, from_hex(std::string("00000010 00000011 ") + param)), kCodecOk);
  EXPECT_EQ(n.time, 0x10u);
  EXPECT_EQ(n.param.word3, 7u);

  CGIGameOverNotify over;
  // Nine words numbered by position, so a check such as amount being 7 says that it is the seventh
  // word of the message.
  ASSERT_EQ(decode(over, from_hex("00000001 00000002 00000003 00000004 00000005 00000006 00000007 00000008 00000009")),
            kCodecOk);
  EXPECT_EQ(over.score, 1u);
  EXPECT_EQ(over.amount, 7u);
  EXPECT_EQ(over.map_id, 8u);
  EXPECT_EQ(over.word9, 9u);

  auto settle = std::make_unique<CGIGameOverResponse>();
  // One score with 20 zero bytes after its first word, four words and two halves as in the
  // game-over request, and then a 114-byte role record.
  ASSERT_EQ(decode(*settle, from_hex("00000001 0002 0001 | 00000003 " + zeros(20) + zeros(114))), kCodecOk);
  EXPECT_EQ(settle->half1, 2);
  EXPECT_EQ(settle->scores[0].word1, 3u);

  auto reward = std::make_unique<CGIGameGetActivityRewardResponse>();
  // Two reward records in a row with no count. The first has the name "r" and the second an empty
  // name of length 0, so the second starts at the right place only if the name length is honoured.
  const std::string reward_hex = "00000001 0000 | 0001 0002 0002 7200 " + zeros(24) + "| 0003 0004 0000 " + zeros(24) +
                                 "| 00000005";
  ASSERT_EQ(decode(*reward, from_hex(reward_hex)), kCodecOk);
  EXPECT_STREQ(reward->reward1.name, "r");
  EXPECT_EQ(reward->reward2.half2, 4);
  EXPECT_EQ(reward->word2, 5u);

  CGIGamePlayerStateNotify joined;
  // After the uid and the name come six words; the last one is list[3], so the list covers the
  // final four.
  ASSERT_EQ(decode(joined, from_hex("00000005 0002 6a00 00000001 00000002 00000003 00000004 00000005 00000006")),
            kCodecOk);
  EXPECT_EQ(joined.player.uid, 5u);
  EXPECT_EQ(joined.player.list[3], 6u);

  CGIGameGetRandPlayerRequest ask;
  ask.count = 10;
  expect_encodes_to(ask, "000a");
}

TEST(Battle, EnvelopesRegistered) {
  const MessageRegistry& r = MessageRegistry::instance();
  // A sent class is looked up with its channel, a received one by id alone.
  EXPECT_STREQ(r.find(CHANNEL_GAME, 0x2058, Flow::outbound)->name, "CGameInsideRequest");
  EXPECT_STREQ(r.find_inbound(0x2059)->name, "CGameInsideResponse");
  EXPECT_STREQ(r.find_inbound(0x205a)->name, "CGameInsideNotify");
}

}  // namespace
