// The payment and hot-configuration messages against bytes written by hand
// from their layouts: the receipt check against the room of the send record,
// and the chunk length against the body and the chunk's capacity.
#include "Classes/protocol/messages_payment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "Classes/protocol/queue_record.h"
#include "tests/Classes/protocol/codec_fixture.h"

using codec_fixture::decode;
using codec_fixture::expect_encodes_to;
using codec_fixture::expect_golden;
using codec_fixture::from_hex;
using codec_fixture::hex16;
using codec_fixture::hex32;
using codec_fixture::repeated;
using codec_fixture::to_hex;
using protocol::kCodecNoRoom;
using protocol::kCodecOk;
using protocol::kCodecOverCapacity;
using protocol::kCodecTruncated;

namespace {

// Both texts at their longest (35 characters) and `length` receipt bytes
// 0x5a.
std::unique_ptr<CCheckIAPReceiptRequest> longest_texts(unsigned length) {
  // The memsets below write 35 characters and no NUL. The terminator is the zero byte that the
  // fresh message already has behind them, so the message must start zeroed.
  auto m = std::make_unique<CCheckIAPReceiptRequest>();
  std::memset(m->receipt_id, 'r', 35);
  std::memset(m->product_id, 'p', 35);
  m->length = length;
  // The length must be within kReceiptCapacity, or this writes past the receipt. A test that needs
  // a larger length sets it afterwards.
  std::memset(m->receipt, 0x5a, length);
  return m;
}

// The receipt is raw bytes behind a 32-bit length. Unlike the texts it has no NUL, so "abc" counts
// 3 and a length of 0 ends the body.
TEST(Payment, ReceiptOfLengthZeroEndsAfterItsLength) {
  CCheckIAPReceiptRequest m;
  std::strcpy(m.receipt_id, "r1");
  std::strcpy(m.product_id, "p");
  expect_golden(m, "0003 723100 | 0002 7000 | 00000000");
  m.length = 3;
  std::memcpy(m.receipt, "abc", 3);
  expect_golden(m, "0003 723100 | 0002 7000 | 00000003 616263");
}

// The sum behind 8104: 8 bytes of record header, two texts of 2 + 36 bytes (76), 4 for the length
// and 8104 of receipt make 8192, the whole record. Shorter texts would leave more room, so this is
// the worst case.
TEST(Payment, ReceiptCheckFitsTheSendRecordUpTo8104Bytes) {
  EXPECT_EQ(CCheckIAPReceiptRequest::kLongestReceiptInRecord, 8104u);
  const std::string texts = "0024 " + repeated("72", 35) + "00 0024 " + repeated("70", 35) + "00 ";
  struct Row {
    unsigned length;
    int result;
  };
  // The exact fit, one byte more, and a receipt far larger than the record but still within the
  // message's own capacity. The last two must fail for lack of room, not for capacity.
  for (const Row row : {Row{8104, kCodecOk}, Row{8105, kCodecNoRoom}, Row{65280, kCodecNoRoom}}) {
    SCOPED_TRACE(row.length);
    auto m = longest_texts(row.length);
    // The record in a heap block of exactly its size, so that a write past it
    // is caught.
    std::unique_ptr<char[]> record(new char[protocol::kSendRecordSize]);
    // len goes in as the room and comes back as the bytes written, or as 0 when the encoding
    // fails.
    unsigned len = protocol::kSendRecordSize;
    ASSERT_EQ(protocol::encode_queue_record(record.get(), len, CHANNEL_GAME, 0x220e, *m), row.result);
    if (row.result != kCodecOk) {
      EXPECT_EQ(len, 0u);
      continue;
    }
    EXPECT_EQ(len, protocol::kSendRecordSize) << "8104 bytes fill the record exactly";
    // The header is two words, the second of them the message id. The body follows at once, with
    // no size field between.
    const std::string golden =
        from_hex("00000001 0000220e " + texts + hex32(row.length) + repeated("5a", row.length));
    EXPECT_EQ(to_hex(record.get(), len), to_hex(golden));
  }

  // The body alone in the room the record leaves: the same edge.
  auto fits = longest_texts(8104);
  // The record's 8-byte header is already taken off this room, which leaves 8184 bytes for the
  // body.
  std::unique_ptr<char[]> room(new char[protocol::kSendRecordBodyRoom]);
  unsigned len = protocol::kSendRecordBodyRoom;
  EXPECT_EQ(fits->encode(room.get(), len), kCodecOk);
  EXPECT_EQ(len, protocol::kSendRecordBodyRoom);
  auto too_long = longest_texts(8105);
  // Loaded again because each call overwrites len with its result.
  len = protocol::kSendRecordBodyRoom;
  EXPECT_EQ(too_long->encode(room.get(), len), kCodecNoRoom);
  EXPECT_EQ(len, 0u);

  // Built with length 0 so that the helper fills nothing, then given the bad length by hand. The
  // size 0 stands for "cannot be encoded".
  auto over = longest_texts(0);
  over->length = CCheckIAPReceiptRequest::kReceiptCapacity + 1;
  EXPECT_EQ(over->encoded_size(), 0u) << "a length beyond the receipt's capacity cannot be encoded";
}

TEST(Payment, ChunkLengthIsBoundedByTheBodyAndTheCapacity) {
  // Four words come before the chunk's length. The second is the file and the third the total,
  // 0x400.
  const std::string head = "00000000 00000005 00000400 00000000 ";
  struct Row {
    std::string length_and_chunk;
    int result;
    unsigned length;
  };
  // With ffffffff both limits are broken and the capacity must be the one reported. In 32 bits 20
  // + 0xffffffff wraps to 19, so a check on that sum would let it pass. The capacity + 1 row has
  // all its 65481 bytes, so it cannot fail as truncated.
  const Row rows[] = {
      {"00000000", kCodecOk, 0},
      {"00000003 616263", kCodecOk, 3},
      {"00000004 616263", kCodecTruncated, 0},       // past the body
      {"ffffffff 616263", kCodecOverCapacity, 0},     // far past both
      {hex32(CGetHotConfigContextResponse::kChunkCapacity + 1) + repeated("00", 65481), kCodecOverCapacity, 0},
      {hex32(CGetHotConfigContextResponse::kChunkCapacity) + repeated("00", 65480), kCodecOk, 65480},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.length_and_chunk.substr(0, 8));
    auto m = std::make_unique<CGetHotConfigContextResponse>();
    ASSERT_EQ(decode(*m, from_hex(head + row.length_and_chunk)), row.result);
    // The length in a failing row is only a filler and is not compared.
    if (row.result != kCodecOk) continue;
    EXPECT_EQ(m->file, 5u);
    EXPECT_EQ(m->total, 0x400u);
    EXPECT_EQ(m->length, row.length);
    EXPECT_EQ(m->encoded_size(), 20 + row.length) << "the five words and the chunk";
    if (row.length == 3) { EXPECT_EQ(std::string(m->chunk, 3), "abc"); }
  }
}

// The same list sits in two messages: the answer has a result word before it, the push has a delay
// after it. Both must draw the line between 64 and 65 entries.
TEST(Payment, FileListsHoldSixtyFourEntries) {
  const std::string entry = "00000007 0004 61626300";
  for (unsigned entries : {0u, 64u, 65u}) {
    SCOPED_TRACE(entries);
    const std::string list = hex16(entries) + repeated(entry, entries);
    auto answer = std::make_unique<CGetHotConfigFeatureResponse>();
    auto push = std::make_unique<CHotConfigFeatureNotify>();
    const int expected = entries == 65 ? kCodecOverCapacity : kCodecOk;
    ASSERT_EQ(decode(*answer, from_hex("00000000 0002 6200 " + list)), expected);
    // The last word 0000001e is 30. It is read correctly only if the list used up exactly its own
    // bytes.
    ASSERT_EQ(decode(*push, from_hex("0002 6200 " + list + "0000001e")), expected);
    if (expected != kCodecOk) continue;
    EXPECT_STREQ(answer->base, "b");
    EXPECT_EQ(push->delay, 30u) << "the delay follows the list";
    // Slot 63 is filled only in the run with 64 entries; the empty list has nothing to look at.
    if (entries) {
      EXPECT_EQ(push->files[63].id, 7u);
      EXPECT_STREQ(answer->files[63].name, "abc");
    }
  }
}

// The amounts differ so that swapped members show: 600 is 00000258 and 60 is 0000003c.
TEST(Payment, RechargeAndConfirmationLayouts) {
  CPlatformRechargeResponse platform;
  std::strcpy(platform.text, "o");
  platform.money = 600;
  platform.bonus = 60;
  expect_golden(platform, "00000000 0002 6f00 00000258 0000003c");

  CPayNotify pay;
  pay.payment_id = 0x1001;
  pay.uid = 0x44;
  pay.amount = 600;
  pay.bonus = 60;
  expect_golden(pay, "00001001 00000044 00000258 0000003c");

  // Money is the fourth word. The third is not set and must still be written as zero.
  CRechargeResponse recharge;
  recharge.word1 = 1;
  recharge.money = 600;
  recharge.word3 = 3;
  expect_golden(recharge, "00000000 00000001 00000000 00000258 00000003");

  CCheckIAPReceiptResponse checked;
  std::strcpy(checked.receipt_id, "r1");
  expect_golden(checked, "00000000 0003 723100 0000");

  CPlatformRechargeRequest order;
  std::strcpy(order.order, "ord");
  expect_encodes_to(order, "0004 6f726400");
}

}  // namespace
