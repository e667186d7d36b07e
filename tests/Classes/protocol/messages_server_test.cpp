// The server-to-server classes whose layout the client knows, against bytes
// written by hand: the presets of the temporary-counter bodies, the developer
// command's payload, the twins of the player-info answers, the one class that
// writes narrower than it reads, and the lists with a signed 32-bit count.
#include "Classes/protocol/messages_server.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "tests/Classes/protocol/codec_fixture.h"

using codec_fixture::decode;
using codec_fixture::encode;
using codec_fixture::expect_encodes_to;
using codec_fixture::expect_golden;
using codec_fixture::from_hex;
using codec_fixture::hex16;
using codec_fixture::hex32;
using codec_fixture::repeated;
using codec_fixture::zeros;
using protocol::kCodecOk;
using protocol::kCodecOverCapacity;
using protocol::kCodecTruncated;

namespace {

// The seven arrays full of zeros with their preset counts; the answer leaves
// out the one of capacity 6.
std::string tmp_arrays_hex(bool with_six) {
  // An array is sent as a 16-bit count followed by its elements, and zeros takes a length in
  // bytes. So 000c with 48 bytes is twelve 4-byte elements, while 000a with 20 bytes is ten 2-byte
  // ones. All seven together take 14 bytes of counts and 252 of elements.
  std::string hex = "000c " + zeros(48) + "000a " + zeros(20) + "000a " + zeros(20) + "000a " + zeros(40) +
                    "0014 " + zeros(80);
  // This array stands between those of 20 and 5 elements, so it has to be added here; leaving it
  // out shortens the text by 26 bytes.
  if (with_six) hex += "0006 " + zeros(24);
  return hex + "0005 " + zeros(20);
}

TEST(ServerToServer, FreshTemporaryCounterBodiesSendEveryArrayFull) {
  CSSUpdateTmpAllRequest request;
  // 10 bytes of leading fields, 266 of arrays and a trailing word of 4 make 280, although nothing
  // has been filled in yet.
  EXPECT_EQ(request.encoded_size(), 280u);
  expect_encodes_to(request, "0000 00000000 00000000 " + tmp_arrays_hex(true) + "00000000");

  CSSUpdateTmpAllResponse response;
  // The object has this count, but the bytes expected next go from the array of 20 straight to the
  // array of 5, so the preset does not show on the wire.
  EXPECT_EQ(response.f_count, 6) << "held with its preset";
  expect_encodes_to(response, "00000000 0000 00000000 00000000 " + tmp_arrays_hex(false) + "00000000");

  // Lowering a count shortens that array on the wire: a now sends 4 bytes instead of 48, and g
  // shrinks to a bare 0000. The other five keep their presets.
  request.a_count = 1;
  request.a[0] = 9;
  request.g_count = 0;
  request.word2 = 7;
  const std::string hex = "0000 00000000 00000000 0001 00000009 000a " + zeros(20) + "000a " + zeros(20) + "000a " +
                          zeros(40) + "0014 " + zeros(80) + "0006 " + zeros(24) + "0000 00000007";
  expect_golden(request, hex);
}

TEST(ServerToServer, NewItemTravelsInsideTheDeveloperCommand) {
  CSSNewItemRequest item;
  std::strcpy(item.lead_text, "gm");
  item.lead_word = 1;
  item.count = 2;
  item.items[0] = {0x11, 0x12, 0x13, 0x14, 0x15};
  item.items[1] = {0x21, 0x22, 0x23, 0x24, 0x25};
  // A text is sent with a 16-bit length that includes the terminator, so gm becomes 0003 676d00.
  // The items follow a 16-bit count, five words each.
  const std::string inner = "0003 676d00 00000001 | 0002 | 00000011 00000012 00000013 00000014 00000015"
                            "| 00000021 00000022 00000023 00000024 00000025";
  expect_golden(item, inner);

  auto command = std::make_unique<CGMCommandRequest>();
  command->uid = 0x44;
  // put_gm_command encodes the inner body into the command and sets inner_id and length; uid stays
  // with the caller. The length of 51 is 5 for the text, 4 for lead_word, 2 for the count and 20
  // for each of two items.
  ASSERT_EQ(protocol::put_gm_command(*command, GM_INNER_NEW_ITEM, item), kCodecOk);
  EXPECT_EQ(command->inner_id, 0x6019u);
  EXPECT_EQ(command->length, 51u);
  expect_encodes_to(*command, "00000044 00006019 00000033 | " + inner);

  CSSNewSkillRequest skill;
  skill.lead_word = 2;
  skill.word1 = 3;
  skill.word3 = 5;
  // The same command is filled again with a shorter body. The length drops from 51 to 18 (0x12),
  // and no tail of the earlier item list may follow the skill bytes.
  ASSERT_EQ(protocol::put_gm_command(*command, GM_INNER_NEW_SKILL, skill), kCodecOk);
  expect_encodes_to(*command, "00000044 00006043 00000012 | 0000 00000002 00000003 00000000 00000005");

  item.count = 65;  // beyond the 64 slots: the command keeps what it had
  EXPECT_EQ(protocol::put_gm_command(*command, GM_INNER_NEW_ITEM, item), kCodecOverCapacity);
  EXPECT_EQ(command->inner_id, 0x6043u);
  EXPECT_EQ(command->length, 18u);
}

TEST(ServerToServer, PlayerInfoTwinHasItsOwnSections) {
  const std::string lead = "00000001 0002 6100 00000002 00000003 ";
  {
    SCOPED_TRACE("0x10000 alone: the five leading fields and the score list");
    auto m = std::make_unique<CSSGetPlayerInfoResponse>();
    const std::string hex = lead + "00010000 | 0002 00000004 00000005 00000006 00000007 00000008 00000009 0000000a "
                                   "0000000b";
    ASSERT_EQ(decode(*m, from_hex(hex)), kCodecOk);
    ASSERT_EQ(m->tongji_scores.size(), 2u);
    EXPECT_EQ(m->tongji_scores[0].word1, 4u);
    EXPECT_EQ(m->tongji_scores[0].word2, 5u) << "the second member is not sent";
    EXPECT_EQ(m->tongji_scores[1].word4, 0x0bu);
    EXPECT_TRUE(m->skills.empty());
    expect_encodes_to(*m, hex);
  }
  {
    SCOPED_TRACE("0x1: the head record without its totals, then nothing");
    auto m = std::make_unique<CSSGetPlayerInfoResponse>();
    m->flags = 0x1;
    m->kernel.uid = 5;
    // The terms are the lead word, an empty text, two words, the flags and the 70-byte head
    // record, 88 in all. The record starts with uid, which leaves the 66 zero bytes used below.
    EXPECT_EQ(m->encoded_size(), 4 + 2 + 8 + 4 + 70u);
    std::string hex = "00000000 0000 00000000 00000000 00000001 | 00000005 " + zeros(66);
    expect_golden(*m, hex);
  }
  {
    SCOPED_TRACE("0xe0 and 0x700 each bring their list once");
    auto m = std::make_unique<CSSGetPlayerInfoResponse>();
    // 0x160 is 0x100 + 0x40 + 0x20: two bits of the group 0xe0 and one of 0x700. Two bits of one
    // group still bring a single list. On the wire the souls precede the items, although the items
    // are filled first here.
    m->flags = 0x160;
    m->items.resize(1);
    m->items[0].uid = 7;
    m->souls.resize(1);
    m->souls[0].word1 = 8;
    expect_golden(*m, "00000000 0000 00000000 00000000 00000160 | 0001 00000008 " + zeros(24) +
                          "| 0001 00000007 " + zeros(30));
  }
  {
    SCOPED_TRACE("misc-data twin: the map scores alone, nothing after");
    auto m = std::make_unique<CSSGetPlayerMiscDataResponse>();
    ASSERT_EQ(decode(*m, from_hex("00000001 0002 6100 00000002 00000010 | 0001 00000003 00000004 00000005")),
              kCodecOk);
    ASSERT_EQ(m->map_scores.size(), 1u);
    EXPECT_EQ(m->map_scores[0].word3, 5u);
    EXPECT_EQ(m->encoded_size(), 4 + 4 + 4 + 4 + 2 + 12u);
  }
}

TEST(ServerToServer, InstanceAnswerWritesItsLastTwoWordsNarrowerThanItReads) {
  CSSUpdateInstanceItemResponse m;
  m.lead_word = 1;
  m.half1 = 2;
  m.list[5] = 3;
  m.half2 = 4;
  m.word3 = 5;
  // A value above 0xffff makes the narrowing visible: 0x00010006 leaves as 0006 without its upper
  // half, while last2 fits into 16 bits and keeps its value.
  m.last1 = 0x00010006;
  m.last2 = 7;
  const std::string head = "00000001 0000 00000000 0002 " + zeros(20) + "00000003 0004 00000000 00000005 ";
  expect_encodes_to(m, head + "0006 0007");

  CSSUpdateInstanceItemResponse back;
  ASSERT_EQ(decode(back, from_hex(head + "00010006 00000007")), kCodecOk);
  EXPECT_EQ(back.last1, 0x00010006u);
  EXPECT_EQ(back.last2, 7u);
  CSSUpdateInstanceItemResponse own;
  // Behind the head there are 4 bytes where the reader needs 8. The first word uses them up and
  // the second finds none, so a plain round trip cannot be used for this class.
  EXPECT_EQ(decode(own, from_hex(head + "0006 0007")), kCodecTruncated) << "it cannot read what it writes";

  CSSUpdateInstanceItemRequest request;
  request.lead_word = 1;
  request.list[0] = 2;
  request.word6 = 3;
  expect_golden(request, "0000 00000001 00000000 00000002 " + zeros(20) + zeros(16) + "00000003");
}

TEST(ServerToServer, ThirtyTwoBitCountsAreSigned) {
  struct Row {
    unsigned wire_count;
    unsigned on_wire;
    int result;
    unsigned count;
  };
  // Read as signed, 0x80000000 is negative and gives an empty list with success. 128 fills the
  // list. The row of 129 carries all its entries, so its refusal comes from the capacity and not
  // from missing bytes.
  for (const Row row : {Row{1, 1, kCodecOk, 1}, Row{128, 128, kCodecOk, 128}, Row{0x80000000, 0, kCodecOk, 0},
                        Row{129, 129, kCodecOverCapacity, 0}}) {
    SCOPED_TRACE(row.wire_count);
    auto achievements = std::make_unique<CSSGetAchievementResponse>();
    ASSERT_EQ(decode(*achievements, from_hex("00000001 0000 00000002 " + hex32(row.wire_count) +
                                             repeated("00000009 00000001 00000002", row.on_wire))),
              row.result);
    auto titles = std::make_unique<CSSGetChengHaoResponse>();
    ASSERT_EQ(decode(*titles, from_hex("00000001 0000 00000002 " + hex32(row.wire_count) +
                                       repeated("00000009 00000001 00000002 00000003 00000004", row.on_wire))),
              row.result);
    auto mines = std::make_unique<CSSMineStateResponse>();
    ASSERT_EQ(decode(*mines, from_hex("0000 " + hex32(row.wire_count) +
                                      repeated("00000009 00000001 0002 6d00 00000002 00000003", row.on_wire))),
              row.result);
    if (row.result != kCodecOk) continue;
    EXPECT_EQ(achievements->count, row.count);
    EXPECT_EQ(titles->count, row.count);
    EXPECT_EQ(mines->count, row.count);
    // For an empty list count - 1 would wrap to a huge index. The last entry is the one to check,
    // since it is found in place only if those before it were read at their full size.
    if (row.count) {
      EXPECT_EQ(titles->list[row.count - 1].word4, 4u);
      EXPECT_STREQ(mines->mines[row.count - 1].name, "m");
    }
  }
}

TEST(ServerToServer, NoticeAndCurlLayouts) {
  auto notice = std::make_unique<CSSGetSystemNoticeResponse>();
  notice->lead_word = 1;
  notice->word3 = 2;
  // Two texts are counted but only the second is filled, so the first goes out as a bare 0000
  // length.
  notice->text_count = 2;
  std::strcpy(notice->texts[1], "t");
  notice->notice_count = 1;
  notice->notices[0].word6 = 3;
  std::strcpy(notice->notices[0].text, "n");
  notice->word_count = 1;
  notice->words[0] = 4;
  notice->control_count = 1;
  notice->controls[0].word5 = 5;
  expect_golden(*notice, "00000001 0000 00000000 00000000 00000002 | 0002 0000 0002 7400"
                         "| 0001 00000000 00000000 00000000 00000000 00000000 00000003 0002 6e00"
                         "| 0001 00000004 | 0001 00000000 00000000 00000000 00000000 00000005");
  notice->text_count = 9;
  EXPECT_EQ(encode(*notice).first, kCodecOverCapacity) << "eight texts at most";

  auto curl = std::make_unique<CSSCurlRequest>();
  std::strcpy(curl->url, "u");
  // The last byte is left alone and has to be zero as the terminator. With it the text counts
  // 32768 bytes, and the url takes the 4 in the sum below.
  std::memset(curl->data, 'd', sizeof curl->data - 1);
  EXPECT_EQ(curl->encoded_size(), 2 + 4 + 2 + 32768u) << "a text of 32767 characters";

  CSSGetPlayerInfoRequest ask;
  std::strcpy(ask.lead_text, "a");
  ask.lead_word = 1;
  ask.word1 = 2;
  expect_golden(ask, "0002 6100 00000001 00000002");
}

}  // namespace
