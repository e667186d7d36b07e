// The soul, skill and general messages against bytes written by hand from
// their layouts.
#include "Classes/protocol/messages_souls.h"

#include <gtest/gtest.h>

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

namespace {

// Soul i: its eight words 0x100 * i + 1 to 8, then its short sent as u32.
std::string soul_hex(unsigned i, const char* last_word) {
  std::string hex;
  for (unsigned w = 1; w <= 8; ++w) hex += hex32(0x100 * i + w);
  return hex + last_word + " ";
}

// The six fields after the soul list: u16, u16, u32, u64, u32, u64.
const char* const kSoulTailHex = "0001 0002 00000003 00000004 00000005 00000006 00000007 00000008";

std::string soul_answer_hex(unsigned souls) {
  std::string hex = "00000000 " + hex16(souls);
  // Only the soul at index 24, the last slot, ends in the negative value, so the sign is checked
  // at the far end of a full list.
  for (unsigned i = 0; i < souls; ++i) hex += soul_hex(i, i == 24 ? "fffffffe" : "00000010");
  return hex + kSoulTailHex;
}

TEST(Souls, TwentyFiveSoulsThenTheSixTailFields) {
  auto m = std::make_unique<CNewSoulResponse>();
  ASSERT_EQ(decode(*m, from_hex(soul_answer_hex(25))), kCodecOk);
  ASSERT_EQ(m->count, 25);
  EXPECT_EQ(m->souls[0].word1, 1u);
  // 0x100 * 24 + 8 is 0x1808, the eighth word of the last soul.
  EXPECT_EQ(m->souls[24].word8, 0x1808u);
  EXPECT_EQ(m->souls[24].last, -2) << "the short sent as u32";
  EXPECT_EQ(m->flags, 1);
  EXPECT_EQ(m->last_half, 2);
  EXPECT_EQ(m->word1, 3u);
  // A 64-bit value is sent with its high word first, so 00000004 00000005 becomes
  // 0x0000000400000005. It follows the 32-bit word1 directly, with no padding.
  EXPECT_EQ(m->value64_1, 0x0000000400000005ull);
  EXPECT_EQ(m->word2, 6u);
  EXPECT_EQ(m->value64_2, 0x0000000700000008ull);
  expect_encodes_to(*m, soul_answer_hex(25));

  auto refused = std::make_unique<CNewSoulResponse>();
  EXPECT_EQ(decode(*refused, from_hex(soul_answer_hex(26))), kCodecOverCapacity);
}

TEST(Souls, ShortsSentAsWordsKeepTheirLowHalf) {
  struct Row {
    const char* wire;
    short last;
  };
  // Just the low 16 bits are kept: 00008000 turns negative, and the 1234 in 12348001 disappears,
  // leaving 0x8001, which is -32767.
  for (const Row row : {Row{"fffffffe", -2}, Row{"00007fff", 32767}, Row{"00008000", -32768},
                        Row{"12348001", -32767}}) {
    SCOPED_TRACE(row.wire);
    const std::string hex = "00000000 0001 " + soul_hex(0, row.wire) + kSoulTailHex;
    auto m = std::make_unique<CNewSoulResponse>();
    ASSERT_EQ(decode(*m, from_hex(hex)), kCodecOk);
    EXPECT_EQ(m->souls[0].last, row.last);
  }
  auto m = std::make_unique<CNewSoulResponse>();
  m->count = 1;
  // This short leaves as ffff8000 even though 00008000 is read as the same value. Not every
  // accepted word is written back as it came, so the rows above check reading alone.
  m->souls[0].last = -32768;
  expect_encodes_to(*m, "00000000 0001 " + zeros(32) + "ffff8000 " + zeros(28));  // sign-extended
}

TEST(Souls, CombatNoticeHoldsSixteenRoles) {
  // These 20 bytes come after the role list, so their values are right only if each role was read
  // at its full 114 bytes.
  const std::string calc = "00000001 0002 00000003 00000004 0005 0006 0007";
  for (unsigned roles : {0u, 16u, 17u}) {
    SCOPED_TRACE(roles);
    const std::string hex = hex16(roles) + repeated("0001 " + zeros(112), roles) + calc;
    auto m = std::make_unique<CComatChangeNotify>();
    if (roles == 17) {
      EXPECT_EQ(decode(*m, from_hex(hex)), kCodecOverCapacity);
      continue;
    }
    ASSERT_EQ(decode(*m, from_hex(hex)), kCodecOk);
    EXPECT_EQ(m->count, roles);
    if (roles) { EXPECT_EQ(m->roles[15].half1, 1); }
    EXPECT_EQ(m->calc.main_general, 1u);
    EXPECT_EQ(m->calc.comat_me, 4u);
    EXPECT_EQ(m->calc.display3, 7);
    expect_encodes_to(*m, hex);
  }
}

TEST(Souls, UpgradeSendsAtMostTwentyFiveSouls) {
  unsigned thirty[30];
  for (unsigned i = 0; i < 30; ++i) thirty[i] = 0x100 + i;
  CUpdateSoulRequest m;
  m.soul = 1;
  m.arg1 = 2;
  m.arg2 = 3;
  m.arg3 = 4;
  // set_used keeps the first 25 entries and drops the rest: of 0x100 to 0x11d, the souls 0x100 to
  // 0x118 are sent behind the count 0019.
  m.set_used(thirty, 30);
  std::string hex = "00000001 00000002 00000003 00000004 0019 ";
  for (unsigned i = 0; i < 25; ++i) hex += hex32(0x100 + i);
  expect_encodes_to(m, hex);

  // A second call replaces the first. The count returns to 0, and none of the 25 earlier souls is
  // sent.
  m.set_used(thirty, 0);
  expect_encodes_to(m, "00000001 00000002 00000003 00000004 0000");
}

TEST(Souls, Layouts) {
  {
    SCOPED_TRACE("upgrade answer: the used souls in the middle");
    CUpdateSoulResponse m;
    m.uid = 0x11;
    m.value1 = 1;
    m.value2 = 2;
    m.value3 = 3;
    m.used_count = 2;
    m.used[0] = 0x21;
    m.used[1] = 0x22;
    m.value4 = 4;
    // value5 goes out in 16 bits, as 0005, while value4 before it and old_uid after it take 32.
    m.value5 = 5;
    m.old_uid = 0x10;
    expect_golden(m, "00000000 00000011 00000001 00000002 00000003 | 0002 00000021 00000022 | 00000004 0005 00000010");
  }
  {
    SCOPED_TRACE("move");
    CMoveSoulRequest ask;
    ask.soul = 1;
    ask.arg1 = 2;
    ask.arg2 = 3;
    ask.arg3 = 4;
    expect_encodes_to(ask, "00000001 00000002 00000003 00000004");
    CMoveSoulResponse m;
    // value1 and value2 are not set, but they keep their places on the wire as zero words between
    // uid and value3.
    m.uid = 0x11;
    m.value3 = 3;
    m.old_uid = 0x10;
    m.word1 = 9;
    expect_golden(m, "00000000 00000011 00000000 00000000 00000003 00000010 00000009");
  }
  {
    SCOPED_TRACE("compose and decompose");
    CSoulComposeResponse m;
    m.word1 = 1;
    // The seven words of the soul stand between word1 and amount without a count.
    m.soul = {2, 3, 4, 5, 6, 7, 8};
    m.amount = 9;
    expect_golden(m, "00000000 00000001 | 00000002 00000003 00000004 00000005 00000006 00000007 00000008 | 00000009");
    CSoulDecomposeResponse d;
    d.uid = 0x11;
    d.amount = 5;
    expect_golden(d, "00000000 00000011 00000005");
  }
  {
    SCOPED_TRACE("skills and generals");
    CNewSkillNotify skill;
    skill.word1 = 1;
    skill.word3 = 3;
    skill.half1 = 4;
    expect_golden(skill, "00000001 00000000 00000003 0004");
    CNewGeneralNotify general;
    general.general = {1, 2, 3, 4, 1, 6};
    expect_golden(general, "00000001 00000002 00000003 00000004 00000001 00000006");
    CCharmGeneralResponse charm;
    charm.general = 7;
    // The two zero words after general are fields left unset; the new values come behind them.
    charm.new_value1 = 5;
    charm.new_value2 = 6;
    expect_golden(charm, "00000000 00000007 00000000 00000000 00000005 00000006");
    CGeneralInfoNotify info;
    info.general = 7;
    info.new_value = 8;
    expect_golden(info, "00000007 00000008 00000000");
  }
  {
    SCOPED_TRACE("draw requests");
    CNewSoulRequest reserve;
    // Number and mode are 16 bits each: 25 is sent as 0019, and the two modes used here are 0 for
    // MODE_RESERVE and 3 for MODE_MONEY.
    reserve.number = 25;
    reserve.mode = CNewSoulRequest::MODE_RESERVE;
    expect_encodes_to(reserve, "0019 0000");
    CNewSoulRequest money;
    money.number = 1;
    money.mode = CNewSoulRequest::MODE_MONEY;
    expect_encodes_to(money, "0001 0003");
  }
}

}  // namespace
