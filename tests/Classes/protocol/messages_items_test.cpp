// The item, equipment and box messages against bytes written by hand from
// their layouts; each field carries a value of its own so that a field read
// into the wrong member shows.
#include "Classes/protocol/messages_items.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/protocol/message_registry.h"
#include "tests/Classes/protocol/codec_fixture.h"

using codec_fixture::decode;
using codec_fixture::encode;
using codec_fixture::expect_encodes_to;
using codec_fixture::expect_golden;
using codec_fixture::from_hex;
using codec_fixture::hex16;
using codec_fixture::hex32;
using protocol::Flow;
using protocol::kCodecOk;
using protocol::kCodecOverCapacity;
using protocol::MessageRegistry;

namespace {

// item_info {uid 0x11, base 0x22, 0x33, 0x44, 0x55, sockets 1 2 3, 0x66, position -1}.
const char* const kItemHex = "00000011 00000022 00000033 00000044 00000055 0001 0002 0003 00000066 ffffffff";

// Keeps the same values in the same order as kItemHex, so the two must change together. The record
// takes 34 bytes: five words, three 16-bit sockets and two words.
void fill_item(item_info& item) {
  item = {0x11, 0x22, 0x33, 0x44, 0x55, {1, 2, 3}, 0x66, 0xffffffffu};
}

// The count decides how many uids go out; the unused slots of the array never reach the bytes.
TEST(Items, EquipRequestSendsTheLeadingWordThenTheUids) {
  CEquipmentItemRequest m;
  m.target = 5;
  m.count = 3;
  m.uids[0] = 0x101;
  m.uids[1] = 0x102;
  m.uids[2] = 0x103;
  expect_encodes_to(m, "00000005 | 0003 | 00000101 00000102 00000103");

  m.count = 9;  // more than the 8 slots
  EXPECT_EQ(encode(m).first, kCodecOverCapacity);
}

// The id 0x2095 has a different class for each direction, so a lookup without the direction would
// build the wrong body for a received message.
TEST(Items, RandomBoxIdIsACommitWhenSentAndAnOpeningWhenReceived) {
  const MessageRegistry& r = MessageRegistry::instance();
  EXPECT_STREQ(r.find(CHANNEL_GAME, 0x2095, Flow::outbound)->name, "CCommitRandBoxRequest");
  EXPECT_STREQ(r.find_inbound(0x2097)->name, "CCommitRandBoxResponse");
  EXPECT_EQ(r.find_inbound(0x2096), nullptr) << "the commit is answered by 0x2097";
  const protocol::MessageClass* c = r.find_inbound(0x2095);
  ASSERT_NE(c, nullptr);
  ASSERT_STREQ(c->name, "COpenRandBoxResponse");

  // Three words, then two counted lists: offers as pairs of id and amount, and single words.
  const std::string opened =
      "00000000 00000001 00000002 | 0002 00000065 00000003 00000066 00000004 | 0001 00000007";
  std::unique_ptr<CMessageBody> body = c->create();
  ASSERT_EQ(decode(*body, from_hex(opened)), kCodecOk);
  // The cast is unchecked; the name assertion above stops the test first if the registry gives
  // another class.
  auto& m = static_cast<COpenRandBoxResponse&>(*body);
  EXPECT_EQ(m.word1, 1u);
  EXPECT_EQ(m.word2, 2u);
  ASSERT_EQ(m.offer_count, 2);
  EXPECT_EQ(m.offers[1].id, 0x66u);
  EXPECT_EQ(m.offers[1].amount, 4u);
  ASSERT_EQ(m.word_count, 1);
  EXPECT_EQ(m.words[0], 7u);
  expect_encodes_to(m, opened);

  COpenRandBoxResponse refused;
  std::string thirteen = "00000000 00000001 00000002 000d ";
  // All 13 offers are in the bytes, so the count of 000d is what gets refused.
  for (int i = 0; i < 13; ++i) thirteen += "00000001 00000001 ";
  EXPECT_EQ(decode(refused, from_hex(thirteen + "0000")), kCodecOverCapacity) << "12 offers at most";

  CCommitRandBoxRequest commit;
  commit.box_uid = 0x2a;
  commit.choice = 3;
  expect_encodes_to(commit, "0000002a 00000003");
}

TEST(Items, SaleAnswerCarriesUpToTenUids) {
  struct Row {
    unsigned count;
    int result;
  };
  for (const Row row : {Row{0, kCodecOk}, Row{10, kCodecOk}, Row{11, kCodecOverCapacity}}) {
    SCOPED_TRACE(row.count);
    std::string hex = "00000000 " + hex16(row.count);
    for (unsigned i = 0; i < row.count; ++i) hex += hex32(0x200 + i);
    hex += "00000009 00000001 00000002";
    CSaleItemResponse m;
    ASSERT_EQ(decode(m, from_hex(hex)), row.result);
    // After a refused decode the object's fields carry no promise, so they are not checked.
    if (row.result != kCodecOk) continue;
    EXPECT_EQ(m.count, row.count);
    EXPECT_EQ(m.word1, 9u) << "the two trailing fields follow the count directly";
    // The high word comes first: 00000001 00000002 reads as 0x100000002.
    EXPECT_EQ(m.value64, 0x100000002ull);
    // The fixed part is 4 + 2 + 4 + 8 = 18 bytes, so ten uids give 58.
    EXPECT_EQ(m.encoded_size(), 18u + 4 * row.count);
  }

  const unsigned twelve[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  CSaleItemRequest sale;
  // set_uids keeps the first ten of the twelve and drops the rest without an error, unlike an
  // oversized count, which fails on encoding.
  sale.set_uids(twelve, 12);
  expect_encodes_to(sale, "000a 00000001 00000002 00000003 00000004 00000005 00000006 00000007 00000008"
                          "00000009 0000000a");
  // A second call replaces the first: the count falls to 2, and the older uids are not sent.
  sale.set_uids(twelve, 2);
  expect_encodes_to(sale, "0002 00000001 00000002");
}

TEST(Items, AnswersWithRecordsAndWideFields) {
  {
    SCOPED_TRACE("upgrade answer");
    CUpdateItemResponse m;
    m.uid = 0x11;
    m.new_base_id = 0x22;
    m.new_upgrade = 0x33;
    m.half1 = 0x44;
    m.word1 = 0x55;
    // Eight different bytes show the order within a 64-bit field, high byte first.
    m.value64 = 0x0102030405060708ull;
    m.material_count = 1;
    m.materials[0] = {0x66, 0x77};
    expect_golden(m, "00000000 00000011 00000022 0033 0044 00000055 01020304 05060708 | 0001 00000066 00000077");
  }
  {
    SCOPED_TRACE("compose answer");
    CComposeItemResponse m;
    m.result = 7;
    m.word1 = 8;
    fill_item(m.item);
    expect_golden(m, std::string("00000007 00000008 | ") + kItemHex + " | 0000");
  }
  {
    SCOPED_TRACE("reward notice");
    auto m = std::make_unique<CRewardNotify>();
    // Setting the first, sixth and eleventh words pins the row of eleven; those left alone must go
    // out as zero. The count and the items follow.
    m->word1 = 1;
    m->word6 = 6;
    m->word11 = 11;
    m->count = 1;
    fill_item(m->items[0]);
    expect_golden(*m, std::string("00000001 00000000 00000000 00000000 00000000 00000006 00000000 00000000 "
                                  "00000000 00000000 0000000b | 0001 ") +
                          kItemHex);
  }
  {
    SCOPED_TRACE("new items and changes");
    auto items = std::make_unique<CNewItemNotify>();
    items->count = 1;
    fill_item(items->items[0]);
    expect_golden(*items, std::string("0001 ") + kItemHex);
    auto changes = std::make_unique<CItemChangeNotify>();
    changes->count = 2;
    changes->changes[0] = {1, 2};
    changes->changes[1] = {3, 4};
    expect_golden(*changes, "0002 00000001 00000002 00000003 00000004");
  }
  {
    SCOPED_TRACE("refine answer");
    CGlyphItemResponse m;
    m.uid = 0x11;
    m.half1 = 0x22;
    m.second_uid = 0x33;
    m.new_value = 0x44;
    m.step_amount = 0x55;
    m.steps = 2;
    expect_golden(m, "00000000 00000011 0022 00000033 00000044 00000055 00000002");
  }
  {
    SCOPED_TRACE("socket request and answer");
    CSlotItemRequest ask;
    ask.uid = 0x11;
    ask.socket = 2;
    // word1 of the request is left unset and still takes its four bytes, so the socket comes after
    // a zero word.
    expect_encodes_to(ask, "00000011 00000000 0002");
    CSlotItemResponse m;
    m.uid = 0x11;
    m.word1 = 0x22;
    m.socket = 2;
    m.content = 0x33;
    m.word2 = 0x44;
    expect_golden(m, "00000000 00000011 00000022 0002 0033 00000044");
  }
  {
    SCOPED_TRACE("use answer");
    CUseItemResponse m;
    m.word1 = 1;
    m.half1 = 2;
    m.word2 = 3;
    m.value64 = 4;
    m.word3 = 5;
    // The 64-bit value fills two words, and word8 is the last word of the message; the four zero
    // words before it are the fields left unset.
    m.word8 = 10;
    expect_golden(m, "00000000 00000001 0002 00000003 00000000 00000004 00000005 00000000 00000000 00000000"
                     "00000000 0000000a");
  }
  {
    SCOPED_TRACE("requests");
    CUpdateItemRequest upgrade;
    upgrade.uid = 0x11;
    upgrade.arg1 = 2;
    upgrade.arg2 = 3;
    expect_encodes_to(upgrade, "00000011 0002 0003");
    CGlyphItemRequest refine;
    refine.uid = 0x11;
    refine.arg = 4;
    expect_encodes_to(refine, "00000011 0004");
    CExchangeItemRequest exchange;
    exchange.entry = 9;
    // The second word is not set here and goes out as zero, so the request is 8 bytes long.
    expect_encodes_to(exchange, "00000009 00000000");
  }
}

}  // namespace
