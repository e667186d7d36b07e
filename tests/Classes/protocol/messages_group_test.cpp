// The battle-group, game-state, dungeon and endless-tower messages against
// bytes written by hand from their layouts, and the ids their shared bodies
// serve.
#include "Classes/protocol/messages_group.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "Classes/protocol/message_registry.h"
#include "tests/Classes/protocol/codec_fixture.h"

using codec_fixture::decode;
using codec_fixture::encode;
using codec_fixture::expect_encodes_to;
using codec_fixture::from_hex;
using protocol::Flow;
using protocol::kCodecOk;
using protocol::kCodecOverCapacity;

namespace {

// Two digits for each zero byte; the closing blank only separates it from the next field.
std::string zeros(std::size_t n) { return std::string(2 * n, '0') + " "; }

// Four hex digits for a 16-bit count, so 17 becomes "0011 ". The buffer fits values up to 0xffff.
std::string count_hex(unsigned n) {
  char c[8];
  std::snprintf(c, sizeof c, "%04x ", n);
  return c;
}

// One class can serve both directions: the body received under 0x20ea has the layout of the
// request, so the registry names the request class for it. The cast at the end depends on that
// row.
TEST(Group, KickNoticeDecodesWithTheRequestClass) {
  const protocol::MessageClass* c = protocol::MessageRegistry::instance().find_inbound(0x20ea);
  ASSERT_NE(c, nullptr);
  EXPECT_STREQ(c->name, "CPlayerPKAutoStartRequest");
  std::unique_ptr<CMessageBody> body = c->create();
  const std::string bytes = from_hex("00000007");
  ASSERT_EQ(body->decode(bytes.data(), 4), kCodecOk);
  EXPECT_EQ(static_cast<CPlayerPKAutoStartRequest&>(*body).word1, 7u);
}

// These bodies differ mainly in width, which is the thing to keep: half1 and buff take two bytes,
// argument takes four. 0xffff shows that the full 16-bit range goes out unchanged.
TEST(Group, OneWordBodies) {
  CResetEndlessRequest reset;
  expect_encodes_to(reset, "0000");
  reset.half1 = 0xffff;
  expect_encodes_to(reset, "ffff");

  CBuyJinyinFubenRequest buy;
  buy.argument = 0x0102;
  expect_encodes_to(buy, "00000102");

  CBuyBuffRequest buff;
  buff.buff = 3;
  expect_encodes_to(buff, "0003");

  CBuyJinyinFubenResponse answer;
  ASSERT_EQ(decode(answer, from_hex("00000001 00000002 00000003")), kCodecOk);
  EXPECT_EQ(answer.result, 1u);
  EXPECT_EQ(answer.word2, 3u);
}

TEST(Group, RoleInfoHoldsSixteenRoles) {
  // Both sides of the limit: 16 roles fit and 17 do not. The bytes for all 17 are supplied, so the
  // failure is about capacity and not a short message.
  for (unsigned roles : {16u, 17u}) {
    SCOPED_TRACE(roles);
    std::string hex = "0001 0002 " + count_hex(roles);
    for (unsigned i = 0; i < roles; ++i) hex += zeros(114);
    hex += "0000";
    auto m = std::make_unique<CGameNotifyRoleInfo>();
    if (roles == 16) {
      ASSERT_EQ(decode(*m, from_hex(hex)), kCodecOk);
      EXPECT_EQ(m->role_count, 16);
      EXPECT_EQ(m->name_count, 0);
      // Two halves and the role count make 6 bytes, the roles 16 * 114 = 1824, and the empty name
      // list its 2-byte count: 1832 in all.
      EXPECT_EQ(m->encoded_size(), 6u + 16 * 114 + 2) << "it ends right after the second count";
    } else {
      EXPECT_EQ(decode(*m, from_hex(hex)), kCodecOverCapacity);
    }
  }
  auto named = std::make_unique<CGameNotifyRoleInfo>();
  // The role is still 114 bytes, 00aa and 112 zeros. If a role were read one byte short or long,
  // the name count after it would be wrong and the uid and name checks would fail.
  ASSERT_EQ(decode(*named, from_hex("0001 0002 0001 00aa " + zeros(112) +
                                    "| 0001 00000009 0002 6e00 00000000 00000000 " + zeros(16))),
            kCodecOk);
  EXPECT_EQ(named->roles[0].half1, 0xaa);
  EXPECT_EQ(named->names[0].uid, 9u);
  EXPECT_STREQ(named->names[0].name, "n");
}

TEST(Group, GroupListAndItsChanges) {
  // A member is a word, a name and seven more words, 36 bytes here. The numbers rise from 0x31, so
  // word8 must be the last of them, 0x38.
  const std::string member = "00000031 0002 6d00 00000032 00000033 00000034 00000035 00000036 00000037 00000038";
  auto info = std::make_unique<CGameGetGroupInfoResponse>();
  // Lists are nested: the message counts its groups, and each group counts its own members after
  // its two words.
  ASSERT_EQ(decode(*info, from_hex("00000000 0001 00000005 | 0001 | 00000011 00000022 0001 " + member)), kCodecOk);
  EXPECT_EQ(info->half1, 1);
  EXPECT_EQ(info->stamp, 5u);
  EXPECT_EQ(info->groups[0].word2, 0x22u);
  EXPECT_EQ(info->groups[0].count, 1);
  EXPECT_STREQ(info->groups[0].members[0].name, "m");
  EXPECT_EQ(info->groups[0].members[0].word8, 0x38u);

  // A group of four members fails the whole list.
  std::string four = "00000000 0001 00000005 | 0001 | 00000011 00000022 0004 ";
  // All four members are present in the bytes, so the refusal has to come from the count inside
  // the group, not from the end of the data.
  for (int i = 0; i < 4; ++i) four += member + " ";
  auto refused = std::make_unique<CGameGetGroupInfoResponse>();
  EXPECT_EQ(decode(*refused, from_hex(four)), kCodecOverCapacity);

  auto update = std::make_unique<CGameGetGroupUpdateResponse>();
  // The step's name sits between word1 and word2, so the words after it are found only if the
  // name's length is read correctly. word7 is the sixth word after the name.
  ASSERT_EQ(decode(*update, from_hex("00000000 0002 00000003 00000004 | 0001"
                                     "| 0002 00000005 0002 7300 00000006 00000007 00000008 00000009 0000000a 0000000b")),
            kCodecOk);
  EXPECT_EQ(update->battle_type, 2);
  EXPECT_EQ(update->word1, 3u);
  EXPECT_EQ(update->stamp, 4u);
  EXPECT_EQ(update->steps[0].kind, 2);
  EXPECT_EQ(update->steps[0].word1, 5u);
  EXPECT_STREQ(update->steps[0].name, "s");
  EXPECT_EQ(update->steps[0].word7, 0x0bu);

  CGameGetGroupUpdateRequest ask;
  ask.half1 = 2;
  ask.stamp = 4;
  expect_encodes_to(ask, "0002 00000004");
}

// Room and state bodies mix 16-bit and 32-bit fields. battle_type takes two bytes and the map
// four, so 3 and 10001 become 0003 and 00002711.
TEST(Group, RoomAndTownLayouts) {
  CGameNewGroupRequest create;
  create.battle_type = 3;
  create.map = 10001;
  expect_encodes_to(create, "0003 00002711");

  CGameNewGroupResponse created;
  ASSERT_EQ(decode(created, from_hex("00000000 00000009 0003 00002711")), kCodecOk);
  EXPECT_EQ(created.group_id, 9u);
  EXPECT_EQ(created.battle_type, 3);
  EXPECT_EQ(created.map, 10001u);

  CGameEnterGroupResponse entered;
  ASSERT_EQ(decode(entered, from_hex("00000000 00000009 0003 00002711")), kCodecOk);
  EXPECT_EQ(entered.map, 10001u);

  CGameNotifyGameState state;
  // group_id is the third word; the middle word holds 1 so that reading the wrong one of the two
  // would show.
  ASSERT_EQ(decode(state, from_hex("00000004 00000001 00000009")), kCodecOk);
  EXPECT_EQ(state.state, 4u);
  EXPECT_EQ(state.group_id, 9u);

  CPlayerPosReport pos;
  pos.half1 = 1;
  pos.x = 500;
  pos.y = 80;
  // The position goes out in 16 bits for each axis: 500 is 01f4 and 80 is 0050.
  expect_encodes_to(pos, "0001 01f4 0050");

  CGameGetGroupInfoRequest list;
  list.battle_type = 3;
  // Only battle_type is set, so the second half has to start at zero when the object is built.
  expect_encodes_to(list, "0003 0000");
}

TEST(Group, EndlessTower) {
  auto rank = std::make_unique<CGetEndlessRankResponse>();
  // Five words come before the count. In the record, four halves stand between word2 and word3, so
  // half4 is 0x0a and word8, the last word, is 0x10.
  ASSERT_EQ(decode(*rank, from_hex("00000000 00000001 00000002 00000003 00000004 | 0001"
                                   "| 00000005 0002 7200 00000006 0007 0008 0009 000a"
                                   "  0000000b 0000000c 0000000d 0000000e 0000000f 00000010")),
            kCodecOk);
  EXPECT_EQ(rank->word4, 4u);
  EXPECT_STREQ(rank->ranks[0].name, "r");
  EXPECT_EQ(rank->ranks[0].word2, 6u);
  EXPECT_EQ(rank->ranks[0].half4, 0x0a);
  EXPECT_EQ(rank->ranks[0].word8, 0x10u);

  CEndlessNotify tower;
  // 96 zero bytes lie between word1 and word7. The checks on both sides of that gap fail if its
  // size changes, though they say nothing of the fields inside it.
  ASSERT_EQ(decode(tower, from_hex("00000001 " + zeros(96) + "00000002 00000003")), kCodecOk);
  EXPECT_EQ(tower.endless.word1, 1u);
  EXPECT_EQ(tower.endless.word7, 2u);
  EXPECT_EQ(tower.endless.word8, 3u);

  CJumpEndlessLayerResponse jump;
  ASSERT_EQ(decode(jump, from_hex("00000000 00000063")), kCodecOk);
  EXPECT_EQ(jump.reward_id, 0x63u);

  CGetEndlessRewardResponse reward;
  ASSERT_EQ(decode(reward, from_hex("00000000 00000063 00000001 00000002")), kCodecOk);
  EXPECT_EQ(reward.reward_id, 0x63u);
  EXPECT_EQ(reward.word2, 2u);
}

// One expected registry entry: an id with its direction, and the class name it must give.
struct Row {
  unsigned id;
  Flow flow;
  const char* name;
};

// Several ids share one class, so changing a layout changes all of them. CResetEndlessRequest
// serves six sent ids here, from 0x20e0 to 0x20f4, and CBuyJinyinFubenRequest six others. The
// names must match the registry letter for letter, unusual spellings included.
TEST(Group, SharedBodiesServeTheirIds) {
  const Row rows[] = {
      {0x204a, Flow::inbound, "CGameNotifyGameState"},
      {0x204b, Flow::inbound, "CGameNotifyRoleInfo"},
      {0x204c, Flow::outbound, "CGameNewGroupRequest"},
      {0x204d, Flow::inbound, "CGameNewGroupResponse"},
      {0x204e, Flow::outbound, "CGameGetGroupInfoRequest"},
      {0x204f, Flow::inbound, "CGameGetGroupInfoResponse"},
      {0x2050, Flow::outbound, "CGameEnterGroupRequest"},
      {0x2051, Flow::inbound, "CGameEnterGroupResponse"},
      {0x2052, Flow::outbound, "CGameLeaveGroupRequest"},
      {0x2053, Flow::inbound, "CGameLeaveGroupResponse"},
      {0x2056, Flow::outbound, "CGameGetGroupUpdateRequest"},
      {0x2057, Flow::inbound, "CGameGetGroupUpdateResponse"},
      {0x205b, Flow::outbound, "CGameSetGameStateRequest"},
      {0x205c, Flow::inbound, "CGameSetGameStateResonse"},
      {0x2060, Flow::outbound, "CGuajiRequest"},
      {0x2061, Flow::inbound, "CGuajiResponse"},
      {0x208b, Flow::outbound, "CPlayerPosReport"},
      {0x208e, Flow::inbound, "CPlayerPKAutoStartResponse"},
      {0x20a1, Flow::outbound, "CBuyJinyinFubenRequest"},
      {0x20a2, Flow::inbound, "CBuyJinyinFubenResponse"},
      {0x20a3, Flow::outbound, "CBuyJinyinFubenRequest"},
      {0x20a4, Flow::inbound, "CBuyJinyinFubenResponse"},
      {0x20b4, Flow::outbound, "CBuyJinyinFubenRequest"},
      {0x20b5, Flow::inbound, "CBuyJinyinFubenResponse"},
      {0x20b6, Flow::outbound, "CBuyJinyinFubenRequest"},
      {0x20b7, Flow::inbound, "CBuyJinyinFubenResponse"},
      {0x20c7, Flow::inbound, "CPlayerPKAutoResultResponse"},
      {0x20d0, Flow::outbound, "CBuyJinyinFubenRequest"},
      {0x20d1, Flow::inbound, "CBuyJinyinFubenResponse"},
      {0x20d8, Flow::outbound, "CGameRelifeRequest"},
      {0x20d9, Flow::inbound, "CGameRelifeResponse"},
      {0x20da, Flow::outbound, "CBuyJinyinFubenRequest"},
      {0x20dc, Flow::outbound, "CBuyBuffRequest"},
      {0x20dd, Flow::inbound, "CBuyBuffResponse"},
      {0x20de, Flow::inbound, "CEndlessNotify"},
      {0x20e0, Flow::outbound, "CResetEndlessRequest"},
      {0x20e1, Flow::inbound, "CResetEndlessResponse"},
      {0x20e2, Flow::outbound, "CResetEndlessRequest"},
      {0x20e3, Flow::inbound, "CGetEndlessRankResponse"},
      {0x20e4, Flow::outbound, "CResetEndlessRequest"},
      {0x20e5, Flow::inbound, "CGetEndlessRewardResponse"},
      {0x20e6, Flow::outbound, "CRefreshBuffRequest"},
      {0x20e7, Flow::inbound, "CRefreshBuffResponse"},
      {0x20e8, Flow::outbound, "CPlayerPKAutoStartRequest"},
      {0x20e9, Flow::inbound, "CPlayerPKAutoStartResponse"},
      {0x20ea, Flow::inbound, "CPlayerPKAutoStartRequest"},
      {0x20eb, Flow::outbound, "CPlayerPKAutoStartRequest"},
      {0x20ec, Flow::inbound, "CPlayerPKAutoStartResponse"},
      {0x20ed, Flow::outbound, "CResetEndlessRequest"},
      {0x20ef, Flow::inbound, "CJumpEndlessLayerResponse"},
      {0x20f0, Flow::outbound, "CResetEndlessRequest"},
      {0x20f4, Flow::outbound, "CResetEndlessRequest"},
  };
  const auto& r = protocol::MessageRegistry::instance();
  for (const Row& row : rows) {
    const protocol::MessageClass* c = r.find(CHANNEL_GAME, row.id, row.flow);
    // A missing entry becomes a null name and fails the comparison, so the loop goes on to the
    // next row; the id is printed in hex to match the table.
    EXPECT_STREQ(c ? c->name : nullptr, row.name) << std::hex << row.id;
  }
  EXPECT_EQ(r.find_inbound(0x20ee), nullptr) << "the jump is answered by 0x20ef";
  EXPECT_TRUE(r.conflicts().empty());
}

// These classes are built directly and not through the registry, so only their layouts are tested.
TEST(Group, ClassesWithoutAnId) {
  CGameSelectMapRequest select;
  select.word1 = 1;
  expect_encodes_to(select, "00000001");
  CGameSelectMapResonse selected;
  ASSERT_EQ(decode(selected, from_hex("00000001 00000002")), kCodecOk);
  EXPECT_EQ(selected.word2, 2u);
  CGameNotifyMapChanged changed;
  ASSERT_EQ(decode(changed, from_hex("00000003")), kCodecOk);
  EXPECT_EQ(changed.word1, 3u);
  CPlayerPKAutoResultRequest result;
  // Only the last word is set: the three before it must be zero from construction, and the 4 must
  // land in the fourth place.
  result.word4 = 4;
  expect_encodes_to(result, "00000000 00000000 00000000 00000004");
}

}  // namespace
