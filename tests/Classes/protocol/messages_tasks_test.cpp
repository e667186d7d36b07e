// The task, achievement and title messages against bytes written by hand from
// their layouts, with the two list answers built as the player document
// builds them: in storage that held other bytes.
#include "Classes/protocol/messages_tasks.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "Classes/protocol/message_registry.h"
#include "tests/Classes/protocol/codec_fixture.h"

using codec_fixture::Built;
using codec_fixture::decode;
using codec_fixture::expect_encodes_to;
using codec_fixture::expect_golden;
using codec_fixture::from_hex;
using codec_fixture::hex16;
using codec_fixture::hex32;
using protocol::kCodecOk;
using protocol::kCodecOverCapacity;

namespace {

// Taking the array by reference lets K be deduced, so the loop covers the whole list rather than
// only the slots in use. Slots are compared by their describe() text with that of a
// value-initialised E, which lets one helper serve both the achievement and the title lists.
template <class E, std::size_t K>
bool all_slots_zero(const E (&list)[K]) {
  const std::string zero = E{}.describe();
  for (const E& e : list) {
    if (e.describe() != zero) return false;
  }
  return true;
}

// Builds the first word 1, the count as 16 bits, then one 12-byte entry per achievement with the
// words 0x100 + i, 2 and 3. For count 2 the ids are 0x100 and 0x101, so an entry stored in the
// wrong slot shows up by its id.
std::string achievements_hex(unsigned count) {
  std::string hex = "00000001 " + hex16(count);
  for (unsigned i = 0; i < count; ++i) hex += hex32(0x100 + i) + "00000002 00000003 ";
  return hex;
}

TEST(Tasks, AchievementCountIsTheSixteenBitsOnTheWire) {
  Built<CGetAchievementResponse> m(0xff);
  EXPECT_TRUE(all_slots_zero(m->list)) << "the 128 slots start at 0 whatever the storage held";
  m->count = 0xffffffff;  // earlier data in the count member
  ASSERT_EQ(decode(*m, from_hex(achievements_hex(2))), kCodecOk);
  EXPECT_EQ(m->count, 2u) << "the upper half is cleared";
  EXPECT_EQ(m->word1, 1u);
  EXPECT_EQ(m->list[1].id, 0x101u);
  EXPECT_EQ(m->list[1].word2, 3u);
  // Only two entries were on the wire, so the third slot must still hold the 0 it was given at
  // construction.
  EXPECT_EQ(m->list[2].id, 0u);
  expect_encodes_to(*m, achievements_hex(2));

  // The limit from both sides: 128 entries fill the list, the last id being 0x100 + 127 = 0x17f,
  // and 129 entries are refused although their bytes are present.
  Built<CGetAchievementResponse> full(0xff);
  ASSERT_EQ(decode(*full, from_hex(achievements_hex(128))), kCodecOk);
  EXPECT_EQ(full->list[127].id, 0x17fu);
  Built<CGetAchievementResponse> over(0xff);
  EXPECT_EQ(decode(*over, from_hex(achievements_hex(129))), kCodecOverCapacity);
}

TEST(Tasks, TitleCountIsSignedThirtyTwoBits) {
  // One wire count with the result it must give. wire_count and titles are separate because a
  // negative count is sent with no titles behind it.
  struct Row {
    unsigned wire_count;
    unsigned titles;  // on the wire after the count
    int result;
    unsigned count;   // the member after decoding
  };
  const Row rows[] = {
      {0, 0, kCodecOk, 0},
      {2, 2, kCodecOk, 2},
      {128, 128, kCodecOk, 128},
      {0x80000001, 0, kCodecOk, 0},  // negative: no titles
      {0xffffffff, 0, kCodecOk, 0},
      {129, 129, kCodecOverCapacity, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.wire_count);
    std::string hex = "00000001 " + hex32(row.wire_count);
    // A title is five words, 20 bytes, with its own id first and 4 last.
    for (unsigned i = 0; i < row.titles; ++i) hex += hex32(0x200 + i) + "00000001 00000002 00000003 00000004 ";
    Built<CGetChengHaoResponse> m(0xff);
    ASSERT_EQ(decode(*m, from_hex(hex)), row.result);
    // A refused message has only its result checked; nothing is expected of the members it leaves
    // behind.
    if (row.result != kCodecOk) continue;
    EXPECT_EQ(m->count, row.count);
    if (row.count == 0) {
      EXPECT_TRUE(all_slots_zero(m->list)) << "no slot is touched";
      // The 8 bytes are the first word and the 32-bit count, so a count of 0 encodes no titles.
      EXPECT_EQ(m->encoded_size(), 8u);
    } else {
      // For count 128 this looks at slot 127, whose id is 0x200 + 127 = 0x27f.
      EXPECT_EQ(m->list[row.count - 1].id, 0x200 + row.count - 1);
      EXPECT_EQ(m->list[row.count - 1].word4, 4u);
    }
  }
}

TEST(Tasks, AchievementRewardRequestSendsOnlyItsSecondWord) {
  CGetAchievementRewardRequest m;
  m.first_arg = 7;
  m.second_arg = 9;
  expect_encodes_to(m, "00000009");
  CGetAchievementRewardRequest back;
  // The 5 is a marker that differs from the wire value 0x0a, so reading the word into the wrong
  // member would be seen.
  back.first_arg = 5;
  ASSERT_EQ(decode(back, from_hex("0000000a")), kCodecOk);
  EXPECT_EQ(back.second_arg, 10u);
  EXPECT_EQ(back.first_arg, 5u) << "the unsent word is not read";
}

TEST(Tasks, TaskRequestsWaitForTheStateNotice) {
  const protocol::MessageRegistry& r = protocol::MessageRegistry::instance();
  EXPECT_STREQ(r.find_inbound(0x2026)->name, "CTaskStateNotify");
  EXPECT_STREQ(r.find_inbound(0x210d)->name, "CGetAchievementResponse");
  EXPECT_STREQ(r.find(CHANNEL_GAME, 0x210e, protocol::Flow::outbound)->name, "CGetAchievementRequest");
  // Two inbound ids, 0x2117 and 0x2119, lead to the same message type.
  EXPECT_STREQ(r.find_inbound(0x2117)->name, "CActiveChengHaoStateResponse");
  EXPECT_STREQ(r.find_inbound(0x2119)->name, "CActiveChengHaoStateResponse");

  CTaskStateNotify state;
  state.status = 3;
  state.task = 0x1234;
  state.slot_word = 5;
  state.kind = 1;
  state.word1 = 6;
  state.word2 = 7;
  expect_golden(state, "00000003 00001234 00000005 00000001 00000006 00000007");

  CGetTaskRewardRequest reward;
  reward.task = 0x1234;
  reward.slot_word = 5;
  reward.choice = 2;
  expect_encodes_to(reward, "00001234 00000005 00000002");
  // The second word is left unset here and goes out as 0.
  CFinishTaskRequest finish;
  finish.task = 0x1234;
  expect_encodes_to(finish, "00001234 00000000");
  CGetTaskRewardResponse rewarded;
  rewarded.word2 = 2;
  rewarded.reward_id = 9;
  expect_golden(rewarded, "00000000 00000000 00000002 00000009");

  CDailyTaskinfoNotify daily;
  // half1 takes two bytes and the five info words follow without padding, 22 bytes in all.
  daily.half1 = 10;
  daily.info = {1, 2, 3, 4, 5};
  expect_golden(daily, "000a 00000001 00000002 00000003 00000004 00000005");
}

TEST(Tasks, SingleTitleAndAchievementUpdates) {
  CChengHaoNotify title;
  title.title = {0x21, 1, 2, 3, 4};
  expect_golden(title, "00000021 00000001 00000002 00000003 00000004");
  CAchievementNotify achievement;
  achievement.achievement = {0x31, 1, 2};
  expect_golden(achievement, "00000031 00000001 00000002");
  CActiveChengHaoStateResponse active;
  active.word1 = 8;
  active.title = {0x21, 1, 0, 0, 4};
  expect_golden(active, "00000000 00000008 | 00000021 00000001 00000000 00000000 00000004");
  CShowChengHaoStateRequest show;
  show.title = 0x21;
  show.shown = 1;
  expect_encodes_to(show, "00000021 00000001");
}

}  // namespace
