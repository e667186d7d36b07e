// The shop, reward, stamina, mine and activity messages against bytes written
// by hand from their layouts, and the ids their shared bodies serve.
#include "Classes/protocol/messages_shop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "Classes/protocol/message_registry.h"
#include "tests/Classes/protocol/codec_fixture.h"

using codec_fixture::decode;
using codec_fixture::expect_encodes_to;
using codec_fixture::expect_golden;
using codec_fixture::from_hex;
using codec_fixture::hex16;
using codec_fixture::hex32;
using codec_fixture::repeated;
using codec_fixture::zeros;
using protocol::Flow;
using protocol::kCodecOk;
using protocol::kCodecOverCapacity;
using protocol::kCodecTruncated;
using protocol::MessageRegistry;

namespace {

// Five fields: result 0, word1 1, reward_id 0x77, word2 2 and the 16-bit half1 3. One test decodes
// these bytes and another expects them from a filled object, so both are held to the same layout.
const char* const kRewardAnswerHex = "00000000 00000001 00000077 00000002 0003";

std::string store_hex(unsigned offers) {
  std::string hex = "00000000 00000001 00000002 00000003 " + hex16(offers);
  // Each word of each offer has its own value, 0x100 * offer + word, so that a shifted or swapped
  // field shows up at once: the first word of offer 31 is 0x1f01.
  for (unsigned i = 0; i < offers; ++i) {
    for (unsigned w = 1; w <= 6; ++w) hex += hex32(0x100 * i + w);
  }
  return hex + "0000000a 0000000b";
}

// The two ids cross over. 0x2070 goes out as the reward request but comes in as the store answer,
// and 0x2071 goes out as the store request but comes in as the reward answer. A lookup by id alone
// could pick the wrong class, so the direction has to be part of it.
TEST(Shop, IdsUsedBothWaysDecodeAsTheirReceivedClasses) {
  const MessageRegistry& r = MessageRegistry::instance();
  EXPECT_STREQ(r.find(CHANNEL_GAME, 0x2070, Flow::outbound)->name, "CGetOnlineRewardRequest");
  EXPECT_STREQ(r.find(CHANNEL_GAME, 0x2071, Flow::outbound)->name, "CGetStoreItemsRequest");

  const protocol::MessageClass* goods = r.find_inbound(0x2070);
  ASSERT_NE(goods, nullptr);
  ASSERT_STREQ(goods->name, "CGetStoreItemsResponse");
  std::unique_ptr<CMessageBody> body = goods->create();
  ASSERT_EQ(decode(*body, from_hex(store_hex(1))), kCodecOk);
  // create hands back the base type; the cast is valid because the class name was asserted just
  // before.
  EXPECT_EQ(static_cast<CGetStoreItemsResponse&>(*body).offers[0].word6, 6u);

  const protocol::MessageClass* mine = r.find_inbound(0x2071);
  ASSERT_NE(mine, nullptr);
  ASSERT_STREQ(mine->name, "CGetOnlineRewardResponse");
  body = mine->create();
  ASSERT_EQ(decode(*body, from_hex(kRewardAnswerHex)), kCodecOk);
  EXPECT_EQ(static_cast<CGetOnlineRewardResponse&>(*body).reward_id, 0x77u);
  EXPECT_EQ(static_cast<CGetOnlineRewardResponse&>(*body).half1, 3);
}

TEST(Shop, ThirtyTwoOffersThenTheTwoTrailingWords) {
  auto m = std::make_unique<CGetStoreItemsResponse>();
  ASSERT_EQ(decode(*m, from_hex(store_hex(32))), kCodecOk);
  ASSERT_EQ(m->count, 32);
  EXPECT_EQ(m->offers[31].word1, 0x1f01u);
  EXPECT_EQ(m->offers[31].word6, 0x1f06u);
  EXPECT_EQ(m->word4, 0x0au);
  EXPECT_EQ(m->word5, 0x0bu);
  expect_encodes_to(*m, store_hex(32));

  auto over = std::make_unique<CGetStoreItemsResponse>();
  EXPECT_EQ(decode(*over, from_hex(store_hex(33))), kCodecOverCapacity);
}

// The regional answer {result, 1, "z"} and its zone block with the list count.
std::string zone_hex(const std::string& count_and_list) {
  // The same block is sent twice in a row. The text and word7 are read back from the second copy,
  // which comes out right only if the first was consumed at its full length.
  const std::string common = "00000001 0002 6300 00000002 00000003 00000004 00000005 " + zeros(40) +
                             "00000006 00000007 ";
  return "00000000 00000001 0002 7a00 | 0001 0002 | " + common + common + count_and_list;
}

TEST(Shop, RegionalListCountIsSigned) {
  // One list entry, 70 bytes long with an empty text. Its first word is 9, the value looked for in
  // the last entry of each list.
  const std::string common = "00000009 0000 00000000 00000000 00000000 00000000 " + zeros(40) +
                             "00000000 00000000 ";
  struct Row {
    std::string count_and_list;
    int result;
    short count;
  };
  // The count is a signed 16-bit number: 8000 is -32768 and ffff is -1, and both decode to an
  // empty list whose stored count is 0. Ten entries fill the list; eleven are refused although all
  // their bytes are there.
  const Row rows[] = {
      {"0000", kCodecOk, 0},
      {"0001 " + common, kCodecOk, 1},
      {"000a " + repeated(common, 10), kCodecOk, 10},
      {"8000", kCodecOk, 0},  // negative: no entries
      {"ffff", kCodecOk, 0},
      {"000b " + repeated(common, 11), kCodecOverCapacity, 0},
  };
  for (const Row& row : rows) {
    // The first four digits are the count, enough to tell the rows apart without printing a long
    // list.
    SCOPED_TRACE(row.count_and_list.substr(0, 4));
    auto m = std::make_unique<CGetZoneYuenanResponse>();
    ASSERT_EQ(decode(*m, from_hex(zone_hex(row.count_and_list))), row.result);
    if (row.result != kCodecOk) continue;
    EXPECT_STREQ(m->text, "z");
    EXPECT_EQ(m->zone.fenxiang.half2, 2);
    EXPECT_STREQ(m->zone.common2.text, "c");
    EXPECT_EQ(m->zone.common2.word7, 7u);
    EXPECT_EQ(m->zone.count, row.count);
    if (row.count) { EXPECT_EQ(m->zone.list[row.count - 1].word1, 9u); }
  }
}

TEST(Shop, PurchaseSendsItsArgumentsReversed) {
  // The object keeps the arguments in the order given, with 0x11 in first_arg. The swap happens on
  // the wire, where 0x22 leads.
  CBuyGoodsRequest m = CBuyGoodsRequest::of(0x11, 0x22);
  EXPECT_EQ(m.first_arg, 0x11u);
  expect_encodes_to(m, "00000022 00000011");

  CBuyGoodsResponse bought;
  bought.word1 = 1;
  bought.word2 = 2;
  bought.item = {0x11, 0x22, 0x33, 0x44, 0x55, {1, 2, 3}, 0x66, 0xffffffffu};
  expect_golden(bought, "00000000 00000001 00000002 | 00000011 00000022 00000033 00000044 00000055"
                        "0001 0002 0003 00000066 ffffffff");
}

TEST(Shop, DailyClaimsEndTheirWaitWithTheResultWord) {
  const MessageRegistry& r = MessageRegistry::instance();
  for (unsigned id : {0x2039u, 0x20f9u}) {
    SCOPED_TRACE(id);
    const protocol::MessageClass* c = r.find_inbound(id);
    ASSERT_NE(c, nullptr);
    ASSERT_STREQ(c->name, "CRewardResultResponse");
    struct Row {
      const char* hex;
      int result;
      unsigned code;
    };
    // The decoder takes the first 4 bytes and accepts whatever follows, so the 18-byte body gives
    // 7, and 00003039 gives 12345. Three bytes are too few for the word, and result then stays 0.
    for (const Row row : {Row{"00000000", kCodecOk, 0}, Row{"00003039", kCodecOk, 12345},
                          Row{"00000007 00000001 00000077 00000002 0003", kCodecOk, 7},  // a longer body
                          Row{"000000", kCodecTruncated, 0}}) {
      std::unique_ptr<CMessageBody> body = c->create();
      ASSERT_EQ(decode(*body, from_hex(row.hex)), row.result) << row.hex;
      EXPECT_EQ(static_cast<CRewardResultResponse&>(*body).result, row.code);
    }
  }
}

TEST(Shop, SharedClaimBodiesServeTheirIds) {
  const MessageRegistry& r = MessageRegistry::instance();
  // 0x2038 and 0x20f8 use the shared request, but 0x2039 and 0x20f9 are absent from the answer
  // list below, because they decode as CRewardResultResponse. A shared request body therefore does
  // not imply a shared answer body.
  for (unsigned id : {0x2034u, 0x2036u, 0x2038u, 0x203cu, 0x206du, 0x2070u, 0x20a8u, 0x20aau, 0x20acu, 0x20aeu,
                      0x20b0u, 0x20b2u, 0x20d4u, 0x20f8u, 0x20fau, 0x20fcu}) {
    EXPECT_STREQ(r.find(CHANNEL_GAME, id, Flow::outbound)->name, "CGetOnlineRewardRequest") << std::hex << id;
  }
  for (unsigned id : {0x2035u, 0x2037u, 0x203du, 0x206eu, 0x2071u, 0x20a9u, 0x20abu, 0x20adu, 0x20afu, 0x20b1u,
                      0x20b3u, 0x20d5u, 0x20fbu, 0x20fdu, 0x2101u}) {
    EXPECT_STREQ(r.find_inbound(id)->name, "CGetOnlineRewardResponse") << std::hex << id;
  }
  for (unsigned id : {0x203au, 0x211au, 0x211cu}) {
    EXPECT_STREQ(r.find(CHANNEL_GAME, id, Flow::outbound)->name, "CGetDailyRewardStateRequest") << std::hex << id;
  }
  for (unsigned id : {0x2100u, 0x2104u}) {
    EXPECT_STREQ(r.find(CHANNEL_GAME, id, Flow::outbound)->name, "CGetZoneYuenanRewardRequest") << std::hex << id;
  }
  CGetOnlineRewardResponse answer;
  answer.word1 = 1;
  answer.reward_id = 0x77;
  answer.word2 = 2;
  answer.half1 = 3;
  expect_golden(answer, kRewardAnswerHex);
}

TEST(Shop, MineGiftAndActivityLayouts) {
  {
    SCOPED_TRACE("worker joined");
    CNotifyWorkerJoin m;
    m.mine = 3;
    m.worker_uid = 0x44;
    // The name costs 4 bytes: a length of 0002, the letter and its terminator.
    std::strcpy(m.worker_name, "w");
    m.word1 = 5;
    expect_golden(m, "00000003 00000044 0002 7700 00000005");
  }
  {
    SCOPED_TRACE("mine closed");
    CKuangClosedNotify m;
    m.mine = 3;
    m.uid = 0x44;
    m.reward_id = 0x77;
    m.reason = 2;
    expect_golden(m, "00000003 00000044 00000077 00000002");
  }
  {
    SCOPED_TRACE("first-run gift");
    CGetFirstRunGiftStateResponse m;
    m.word1 = 1;
    // The count decides how many words are sent, so it must match the slots filled below.
    m.count = 2;
    m.words[0] = 5;
    m.words[1] = 6;
    expect_golden(m, "00000000 00000001 0002 00000005 00000006");
  }
  {
    SCOPED_TRACE("consumption activity");
    auto m = std::make_unique<CGetActivityRewardResponse>();
    m->shown = 1;
    m->reward_id = 0x77;
    // A 64-bit value goes out with its high word first. The 16 zero bytes after it are the
    // remaining totals, and the 192 are words 0 to 47, which puts words[48] at the very end.
    m->statistics.totals[0] = 0x0102030405060708ull;
    m->statistics.words[48] = 9;
    expect_golden(*m, "00000000 00000001 00000000 00000077 | 01020304 05060708 " + zeros(16) + zeros(192) +
                          "00000009");
  }
  {
    SCOPED_TRACE("amount answer");
    CRixinyisanResponse m;
    // 50 is 0x32 and lands in the fourth of seven words. Fields left at zero still take their 4
    // bytes.
    m.amount = 50;
    m.word5 = 7;
    expect_golden(m, "00000000 00000000 00000000 00000032 00000000 00000000 00000007");
  }
}

}  // namespace
