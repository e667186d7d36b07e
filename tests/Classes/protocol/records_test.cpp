// The serialisable records as a whole: the encoded size of every record with
// all members 0, and the quirks of their layouts. Golden bytes are written by
// hand from the layouts; each field carries a value of its own so that a field
// read into the wrong member shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "Classes/protocol/records_battle.h"
#include "Classes/protocol/records_items.h"
#include "Classes/protocol/records_mail.h"
#include "Classes/protocol/records_player.h"
#include "Classes/protocol/records_regional.h"
#include "Classes/protocol/records_server_list.h"
#include "Classes/protocol/records_server_to_server.h"
#include "Classes/protocol/records_social.h"
#include "tests/Classes/protocol/codec_fixture.h"

using codec_fixture::Built;
using codec_fixture::decode;
using codec_fixture::encode;
using codec_fixture::expect_encodes_to;
using codec_fixture::from_hex;
using codec_fixture::to_hex;

namespace {

// One row of the size table. The size is reached through a function pointer so that records of
// unrelated types can share one array.
struct SizeRow {
  const char* name;
  unsigned (*size)();
  unsigned expected;
};

// A record with every member 0 (an empty string is its two count bytes).
template <class T>
unsigned zero_size() {
  Built<T> r;
  return r->encoded_size();
}

// ROW(task_info, 24) becomes {"task_info", &zero_size<task_info>, 24}, so the name printed on a
// failure cannot drift from the type measured.
#define ROW(T, n) {#T, &zero_size<T>, n}

// mail_item_storage, the 68th record, has no codec.
TEST(Records, ZeroRecordSizes) {
  // These are encoded sizes, not sizeof. A mail_item_info, for example, is 4 for the id, 3 x 2 for
  // empty strings, 4 for the state, 24 for six words and 2 for the attachment count, which gives
  // 40. Text adds its letters and a terminator on top.
  const SizeRow rows[] = {
      ROW(player_kernel_info, 70),       ROW(player_calc, 20),
      ROW(tmp_info, 256),                ROW(tongji_info, 220),
      ROW(system_info, 8),               ROW(item_info, 34),
      ROW(skill_info, 16),               ROW(soul_info, 28),
      ROW(general_info, 24),             ROW(task_info, 24),
      ROW(game_role_info, 114),          ROW(instance_info, 48),
      ROW(statistics_info, 88),          ROW(endless_info, 108),
      ROW(player_settings, 56),          ROW(mapscore_info, 12),
      ROW(daily_activity_info, 68),      ROW(compensate_info, 18),
      ROW(repay_info, 22),               ROW(system_storage, 6),
      ROW(role_uid_and_name, 30),        ROW(soul_simple_for_client, 36),
      ROW(simple_id_and_amount, 8),      ROW(simple_item_amount_and_level, 12),
      ROW(simple_id_and_dict, 8),        ROW(simple_id_and_name, 6),
      ROW(buy_item_one, 24),             ROW(achievementEle, 12),
      ROW(chenghaoElem, 20),             ROW(player_kernel_simple, 68),
      ROW(player_active_info, 68),       ROW(friend_info, 32),
      ROW(player_rank_item, 44),         ROW(player_endless_rank_item, 42),
      ROW(pk_auto_detail_item, 16),      ROW(daily_task_info, 20),
      ROW(player_notice_item, 18),       ROW(group_member_t, 34),
      ROW(normal_group_info, 10),        ROW(group_step, 32),
      ROW(recent_login_t, 8),            ROW(server_t, 18),
      ROW(mail_item_info, 40),           ROW(qa_item_info, 22),
      ROW(role_sync_item, 8),            ROW(game_hurt_once, 14),
      ROW(game_step_attack, 8),          ROW(game_step_hurt, 8),
      ROW(single_game_check, 12),        ROW(game_rank_item, 14),
      ROW(game_rank_reward_item, 30),    ROW(game_activity_param, 32),
      ROW(player_score_t, 138),          ROW(yuenan_activity_fenxiang_t, 4),
      ROW(yuenan_activity_common_t, 70), ROW(zone_yuenan_t, 146),
      ROW(new_item_param, 20),           ROW(new_soul_param, 16),
      ROW(soul_simple, 24),              ROW(tongji_score_t, 16),
      ROW(mineElem, 18),                 ROW(system_notice_info, 26),
      ROW(server_control, 20),           ROW(rank_one_t, 48),
      ROW(role_sync_once, 14),           ROW(larage_group_info, 6),
      ROW(zone_yuenan_invite_t, 12),
  };
  // The row count is pinned so that a record dropped from the table by accident fails the test
  // instead of going unmeasured.
  EXPECT_EQ(sizeof rows / sizeof rows[0], 67u);
  for (const SizeRow& row : rows) EXPECT_EQ(row.size(), row.expected) << row.name;

  mail_item_storage storage;
  EXPECT_TRUE(storage.text1.empty() && storage.text2.empty() && storage.text3.empty());
}

#undef ROW

// One member of the group, with uid u and an empty name.
std::string member_hex(unsigned u) {
  // Eight hex digits and the terminator fill the nine bytes exactly. The member is 34 bytes on the
  // wire: uid 4, empty name 2 and seven words 28, the same as the group_member_t row.
  char word[9];
  std::snprintf(word, sizeof word, "%08x", u);
  return std::string(word) + " 0000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 |";
}

TEST(Records, GroupEncoderClampsToThreeMembers) {
  normal_group_info g{};
  g.word1 = 0x11;
  g.word2 = 0x22;
  // The count is above the three members filled in below, so the encoder has to cut it before
  // writing both the count and the members.
  g.count = 5;
  for (unsigned i = 0; i < 3; ++i) g.members[i].word1 = i + 1;
  // The wire must say 0003, not 0005, because a reader takes the number of members to follow from
  // that field.
  expect_encodes_to(g, "00000011 00000022 0003 |" + member_hex(1) + member_hex(2) + member_hex(3));
  EXPECT_EQ(g.count, 3) << "the stored count becomes 3";

  // The large group has the same rule with a limit of 300. Its header is 6 bytes and each member
  // with an empty name is 34, so 301 members shrink to 6 + 300 * 34 = 10206 bytes.
  Built<larage_group_info> large;
  large->count = 301;
  auto [r, bytes] = encode(*large);
  ASSERT_EQ(r, 0);
  EXPECT_EQ(large->count, 300);
  EXPECT_EQ(bytes.size(), 6u + 300 * 34);

  // The decoder does not clamp: four members are refused.
  normal_group_info back{};
  // The four members are really there, so the 0 comes from the count being too high and not from
  // missing bytes.
  std::string four = "00000011 00000022 0004 |" + member_hex(1) + member_hex(2) + member_hex(3) + member_hex(4);
  EXPECT_EQ(decode(back, from_hex(four)), 0u);
}

// The summary {uid 7, name "abc", A 0x0a, B -2, C 0x0c, D 0x0d, E 0x0e,
// F 0x0f, G {0x10..0x13}, H 0x14, I 0x15, J 0x16, K 0x17, L 0x18,
// M {0x19..0x1c}}.
player_kernel_simple sample_summary() {
  player_kernel_simple p;
  p.uid = 7;
  // Only "abc" and its terminator are written. The constructor does not touch the name, so the
  // bytes behind the terminator are not defined here and comparisons must stop at the terminator.
  std::strcpy(p.name, "abc");
  p.A = 0x0a;
  // A negative B shows how the sign is carried: -2 goes out as fffffffe in the summary and as fffe
  // in the change record.
  p.B = -2;
  p.C = 0x0c;
  p.D = 0x0d;
  p.E = 0x0e;
  p.F = 0x0f;
  for (unsigned i = 0; i < 4; ++i) p.G[i] = 0x10 + i;
  p.H = 0x14;
  p.I = 0x15;
  p.J = 0x16;
  p.K = 0x17;
  p.L = 0x18;
  for (unsigned i = 0; i < 4; ++i) p.M[i] = 0x19 + i;
  return p;
}

// A string is sent as a 16-bit count that includes the terminator, then its bytes: "abc" gives
// 0004 61626300. An empty string is 0000 with no terminator.
const char kSummaryHex[] =
    "00000007 | 0004 61626300 | 0000000a | fffffffe | 0000000c | 000d 000e 000f"
    "| 00000010 00000011 00000012 00000013 | 0014 0015 0016 0017 | 00000018"
    "| 00000019 0000001a 0000001b 0000001c";

TEST(Records, SummarySendsBAsU32BetweenAAndC) {
  player_kernel_simple p = sample_summary();
  expect_encodes_to(p, kSummaryHex);

  Built<player_kernel_simple> back;
  // 72 is the 68 bytes of a summary with an empty name plus the 4 bytes of "abc" and its
  // terminator. For records, decode gives the number of bytes consumed.
  ASSERT_EQ(decode(*back, from_hex(kSummaryHex)), 72u);
  EXPECT_EQ(back->A, 0x0au);
  EXPECT_EQ(back->B, -2);
  EXPECT_EQ(back->C, 0x0cu);
  EXPECT_EQ(back->F, 0x0f);
  EXPECT_EQ(back->G[3], 0x13u);
  EXPECT_EQ(back->H, 0x14);
  EXPECT_EQ(back->K, 0x17);
  EXPECT_EQ(back->L, 0x18u);
  EXPECT_EQ(back->M[0], 0x19u);
  EXPECT_STREQ(back->name, "abc");

  // The decoder keeps the low 16 bits of the word.
  std::string wide = kSummaryHex;
  // With 0001fffe the upper half is dropped and fffe is read as a signed 16-bit number, again -2.
  // A decoder that kept the whole word or refused a wide value would fail here.
  wide.replace(wide.find("fffffffe"), 8, "0001fffe");
  ASSERT_NE(decode(*back, from_hex(wide)), 0u);
  EXPECT_EQ(back->B, -2);

  // The constructor sets every number member to 0 and leaves the name alone.
  Built<player_kernel_simple> fresh(0x5a);
  EXPECT_EQ(fresh->uid, 0u);
  EXPECT_EQ(fresh->B, 0);
  EXPECT_EQ(fresh->M[3], 0u);
  EXPECT_EQ(static_cast<unsigned char>(fresh->name[0]), 0x5a);
}

// One change type and the wire bytes it selects. The type and uid are left out of after_uid
// because they precede the members for each type.
struct ChangeCase {
  unsigned short type;
  const char* after_uid;  // the bytes after "type | 00000007"
};

TEST(Records, ActiveInfoChangeTypeSelectsTheMembers) {
  // Types 2 and 3 send the same two members, and types 1, 6, 8 and 9 send nothing after the uid.
  // Type 0 sends the whole summary, but with H moved up behind B and the name moved behind C.
  const ChangeCase cases[] = {
      {0,
       "0000000a | fffe | 0014 | 0000000c | 0004 61626300 | 000d 000e 000f"
       "| 00000010 00000011 00000012 00000013 | 0015 0016 0017 | 00000018"
       "| 00000019 0000001a 0000001b 0000001c"},
      {1, ""},
      {2, "fffe 0014"},
      {3, "fffe 0014"},
      {4, "0015 0016 0017"},
      {5, "0004 61626300"},
      {6, ""},
      {7, "000d 000e 000f"},
      {8, ""},
      {9, ""},
      {10, "00000019 0000001a 0000001b 0000001c"},
      {11, "00000010 00000011 00000012 00000013"},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.type);
    char head[16];
    // The text is 4 digits, a space, 8 digits and a space: 14 characters and a terminator, which
    // fit in the 16 bytes.
    std::snprintf(head, sizeof head, "%04x 00000007 ", c.type);
    const std::string hex = std::string(head) + c.after_uid;
    player_active_info a{};
    a.change_type = c.type;
    // The full summary is supplied for each type, so a member that the type should not send would
    // appear as extra bytes.
    a.player = sample_summary();
    expect_encodes_to(a, hex);

    // Decoded over a summary whose storage held an earlier player.
    Built<player_active_info> back(0x41);
    // An old name is planted so that the checks below can tell a cleared name from one that was
    // merely left alone.
    std::strcpy(back->player.name, "old");
    ASSERT_EQ(decode(*back, from_hex(hex)), from_hex(hex).size());
    EXPECT_EQ(back->player.uid, 7u);
    // Only types 0 and 5 carry a name on the wire.
    if (c.type == 0 || c.type == 5) {
      EXPECT_STREQ(back->player.name, "abc");
    } else {
      // All 36 bytes are compared, not just the text, so setting the first byte to 0 would not be
      // enough to pass.
      EXPECT_EQ(std::string(back->player.name, sizeof back->player.name), std::string(36, '\0'))
          << "a change without a name clears it";
    }
  }

  // Type 0 puts each member where the summary has it.
  Built<player_active_info> enter;
  // The total is 72 as for the plain summary: the 2-byte type is added, while B shrinks from 4
  // bytes to 2.
  ASSERT_EQ(decode(*enter, from_hex(std::string("0000 00000007 ") + cases[0].after_uid)), 72u);
  EXPECT_EQ(enter->player.A, 0x0au);
  EXPECT_EQ(enter->player.B, -2) << "B travels as u16 here";
  EXPECT_EQ(enter->player.H, 0x14);
  EXPECT_EQ(enter->player.C, 0x0cu);
  EXPECT_EQ(enter->player.I, 0x15);
  EXPECT_EQ(enter->player.M[3], 0x1cu);
}

TEST(Records, RankItemSwapsItsLastTwoWordsOnDecode) {
  const std::string hex = "00000009 | 0002 6e00 | 0000000a 0000000b | 000c | 00000001 00000002 00000003"
                          "| 0011 0012 0013 0014 0015 0016 0017 0018";
  player_rank_item r{};
  ASSERT_EQ(decode(r, from_hex(hex)), from_hex(hex).size());
  // The wire words 1, 2, 3 land in P, R, Q in that order. Since the encoder below writes P, Q, R,
  // a record sent with Q = 2 and R = 3 is decoded as R = 2 and Q = 3. Code that handles both
  // directions must allow for this.
  EXPECT_EQ(r.P, 1u);
  EXPECT_EQ(r.R, 2u);
  EXPECT_EQ(r.Q, 3u);
  EXPECT_EQ(r.half1, 0x0c);
  EXPECT_EQ(r.half9, 0x18);

  player_rank_item w{};
  w.word1 = 9;
  std::strcpy(w.name, "n");
  w.word2 = 0x0a;
  w.word3 = 0x0b;
  w.half1 = 0x0c;
  w.P = 1;
  w.Q = 2;
  w.R = 3;
  w.half2 = 0x11, w.half3 = 0x12, w.half4 = 0x13, w.half5 = 0x14;
  w.half6 = 0x15, w.half7 = 0x16, w.half8 = 0x17, w.half9 = 0x18;
  expect_encodes_to(w, hex);  // the encoder writes P, Q, R
}

// A mail {id 1, "a", "b", "c", state 2, words 3..8} and its attachment count.
std::string mail_hex(const char* count_and_attachments) {
  // The part before the attachment count is 44 bytes: id 4, three one-letter strings of 4 bytes
  // each, state 4 and six words 24.
  return std::string("00000001 | 0002 6100 | 0002 6200 | 0002 6300 | 00000002"
                     "| 00000003 00000004 00000005 00000006 00000007 00000008 | ") +
         count_and_attachments;
}

TEST(Records, MailAttachmentCountIsSigned) {
  mail_item_info m{};
  // 44 bytes, 2 for the count and 12 for one attachment of three words make 58.
  ASSERT_EQ(decode(m, from_hex(mail_hex("0001 | 00000009 0000000a 0000000b"))), 58u);
  EXPECT_STREQ(m.text3, "c");
  EXPECT_EQ(m.state, 2u);
  EXPECT_EQ(m.word6, 8u);
  EXPECT_EQ(m.count, 1);
  EXPECT_EQ(m.attachments[0].word3, 0x0bu);

  mail_item_info none{};
  // Only the count itself is consumed after the 44 bytes, giving 46. As a signed 16-bit number
  // 0x8000 is -32768, and the stored count becomes 0 rather than keeping that value.
  ASSERT_EQ(decode(none, from_hex(mail_hex("8000"))), 46u);
  EXPECT_EQ(none.count, 0) << "0x8000 reads negative: no attachments";

  mail_item_info over{};
  std::string six = "0006";
  // Each attachment has its full 12 bytes, so the refusal can only be due to the count.
  for (int i = 0; i < 6; ++i) six += " 00000000 00000000 00000000";
  EXPECT_EQ(decode(over, from_hex(mail_hex(six.c_str()))), 0u) << "six attachments exceed the five slots";

  zone_yuenan_t zone{};
  // The 280 zero digits are 140 bytes, two yuenan_activity_common_t records of 70 bytes with empty
  // strings. With the 4 bytes before them and the 2-byte count this makes 146, and the negative
  // count again means no entries.
  const std::string zone_hex = "0001 0002 | " + std::string(2 * 70 * 2, '0') + " | 8000";
  ASSERT_EQ(decode(zone, from_hex(zone_hex)), 146u);
  EXPECT_EQ(zone.count, 0);
  EXPECT_EQ(zone.fenxiang.half2, 2);
}

TEST(Records, UnsentMembers) {
  // statistics_info: decode sets the unsent leading member to 0.
  std::string stats_hex;
  for (unsigned i = 1; i <= 15; ++i) {
    // Eight digits, a space and the terminator fill the ten bytes exactly.
    char w[10];
    std::snprintf(w, sizeof w, "%08x ", i);
    stats_hex += w;
  }
  // After the 15 words come a 64-bit value, 0x64 = 100, and five more words: 60 + 8 + 20 = 88
  // bytes.
  stats_hex += "| 00000000 00000064 | 00000010 00000011 00000012 00000013 00000014";
  statistics_info s{};
  // A non-zero marker is needed here, because otherwise a decoder that left the member alone would
  // look the same as one that set it to 0.
  s.unsent = 0xAA;
  ASSERT_EQ(decode(s, from_hex(stats_hex)), 88u);
  EXPECT_EQ(s.unsent, 0u);
  EXPECT_EQ(s.word1, 1u);
  EXPECT_EQ(s.word15, 15u);
  EXPECT_EQ(s.value64, 100u);
  EXPECT_EQ(s.word20, 0x14u);

  // mapscore_info: decode leaves it as it was, and nothing sends it.
  mapscore_info m{};
  // The opposite rule to statistics_info: the marker must survive decoding, so a caller that
  // reuses the record keeps whatever was in this member.
  m.unsent = 0xBB;
  ASSERT_EQ(decode(m, from_hex("00000001 00000002 00000003")), 12u);
  EXPECT_EQ(m.unsent, 0xBBu);
  EXPECT_EQ(m.word1, 1u);
  expect_encodes_to(m, "00000001 00000002 00000003");

  // friend_info: 8 bytes between the third and fourth word are not sent.
  friend_info f{};
  f.word1 = 1, f.uid = 2, f.word2 = 3;
  // The marker must not reach the wire: the encoded form is eight words, 32 bytes, with the third
  // directly followed by the fourth.
  f.unsent[0] = f.unsent[1] = 0xCC;
  f.word3 = 4, f.word4 = 5, f.word5 = 6, f.word6 = 7, f.word7 = 8;
  const char friend_hex[] = "00000001 00000002 00000003 00000004 00000005 00000006 00000007 00000008";
  expect_encodes_to(f, friend_hex);
  friend_info fb{};
  // Only the first unsent word is marked, and it must come through the decode unchanged.
  fb.unsent[0] = 0xDD;
  ASSERT_EQ(decode(fb, from_hex(friend_hex)), 32u);
  EXPECT_EQ(fb.uid, 2u);
  EXPECT_EQ(fb.word3, 4u);
  EXPECT_EQ(fb.unsent[0], 0xDDu);

  // player_notice_item: 4 bytes between the first word and the name.
  player_notice_item n{};
  n.word1 = 1;
  n.unsent = 0xEE;
  std::strcpy(n.sender, "x");
  n.marquee = 2, n.half1 = 3, n.display_target = 4, n.word2 = 5;
  std::strcpy(n.text, "hi");
  // The two strings sit in the middle and at the end of the layout. The 16-bit values go out in
  // the order marquee, half1, display_target, between the sender and word2.
  expect_encodes_to(n, "00000001 | 0002 7800 | 0002 0003 0004 | 00000005 | 0003 686900");

  // tongji_score_t: the member after the first is not sent.
  tongji_score_t t{};
  t.word1 = 1, t.unsent = 0xFF, t.word2 = 2, t.word3 = 3, t.word4 = 4;
  expect_encodes_to(t, "00000001 00000002 00000003 00000004");
}

TEST(Records, SettingsTravelInTheirOwnOrder) {
  player_settings s{};
  // The 14 words are numbered 1 to 14 in wire order, so the expected bytes simply count upwards
  // and a swapped group is easy to see.
  for (unsigned i = 0; i < 4; ++i) s.battle_unlock[i] = 1 + i;
  s.word1 = 5;
  s.unlocked_scene_bits = 6;
  for (unsigned i = 0; i < 8; ++i) s.settings[i] = 7 + i;
  const char hex[] =
      "00000001 00000002 00000003 00000004 | 00000005 | 00000006"
      "| 00000007 00000008 00000009 0000000a 0000000b 0000000c 0000000d 0000000e";
  expect_encodes_to(s, hex);
  player_settings back{};
  ASSERT_EQ(decode(back, from_hex(hex)), 56u);
  EXPECT_EQ(back.battle_unlock[3], 4u);
  EXPECT_EQ(back.unlocked_scene_bits, 6u);
  EXPECT_EQ(back.settings[0], 7u);
  EXPECT_EQ(back.settings[7], 14u);
  // The structure declares the 8-word array first.
  EXPECT_EQ(reinterpret_cast<const char*>(&back.settings), reinterpret_cast<const char*>(&back));
}

TEST(Records, HeadRecordAndItemLayouts) {
  const char kernel_hex[] =
      "00000011 | 0003 616200 | 0102030405060708 | 00000021 00000022 00000023 00000024 00000025"
      "| 00000031 00000032 00000033 00000034 | 00000041 | 00000042 | 0043 | 44 | 45 | 00000046 00000047";
  player_kernel_info k{};
  // The record with an empty name is 70 bytes; "ab" and its terminator add 3.
  ASSERT_EQ(decode(k, from_hex(kernel_hex)), 73u);
  EXPECT_EQ(k.uid, 0x11u);
  EXPECT_STREQ(k.name, "ab");
  EXPECT_EQ(k.value64, 0x0102030405060708ull);
  EXPECT_EQ(k.counter_0x2, 0x21u);
  EXPECT_EQ(k.counter_0x40, 0x25u);
  EXPECT_EQ(k.counters[1], 0x32u);
  EXPECT_EQ(k.counters[2], 0x33u);
  EXPECT_EQ(k.recharge_total, 0x42u);
  EXPECT_EQ(k.vip_level, 0x43);
  EXPECT_EQ(k.byte2, 0x45);
  EXPECT_EQ(k.word6, 0x47u);
  expect_encodes_to(k, kernel_hex);
  // This is the size in memory, unlike the 70 bytes of the encoded form. Adding, removing or
  // widening a member can change it without any layout check above noticing.
  EXPECT_EQ(sizeof(player_kernel_info), 104u) << "the head record the player model copies";

  const char calc_hex[] = "00000001 0002 00000003 00000004 0005 0006 0007";
  player_calc c{};
  ASSERT_EQ(decode(c, from_hex(calc_hex)), 20u);
  EXPECT_EQ(c.level, 2);
  EXPECT_EQ(c.comat_all, 3u);
  EXPECT_EQ(c.comat_me, 4u);
  EXPECT_EQ(c.weapon_ani, 5);
  EXPECT_EQ(c.display3, 7);

  const char item_hex[] = "00000001 00000002 00000003 00000004 00000005 | 0006 0007 0008 | 00000009 | ffffffff";
  item_info i{};
  ASSERT_EQ(decode(i, from_hex(item_hex)), 34u);
  EXPECT_EQ(i.base_id, 2u);
  EXPECT_EQ(i.upgrade, 3u);
  EXPECT_EQ(i.sockets[2], 8);
  EXPECT_EQ(i.word3, 9u);
  // The cast shows the stored ffffffff as the signed value -1.
  EXPECT_EQ(static_cast<int>(i.equip_pos), -1);
  expect_encodes_to(i, item_hex);

  const char general_hex[] = "00000001 00000002 00000003 00000004 00000005 00000006";
  general_info g{};
  ASSERT_EQ(decode(g, from_hex(general_hex)), 24u);
  EXPECT_EQ(g.dict, 2u);
  EXPECT_EQ(g.exp, 3u);
  EXPECT_EQ(g.level, 4u);
  EXPECT_EQ(g.announce, 5u);
}

TEST(Records, MixedWidthLayouts) {
  // game_role_info: u16 x 7; u32 x 4; u16; u16; u32 x 10; u32[5]; u32[5].
  std::string role_hex = "0001 0002 0003 0004 0005 0006 0007 | 00000008 00000009 0000000a 0000000b | 000c 000d |";
  // Twenty words from 0x0e to 0x21 complete the record: ten single words up to 0x17, list1 from
  // 0x18 to 0x1c and list2 from 0x1d to 0x21. With 14 + 16 + 4 bytes before them the total is 114.
  for (unsigned v = 0x0e; v <= 0x21; ++v) {
    char w[10];
    std::snprintf(w, sizeof w, " %08x", v);
    role_hex += w;
  }
  game_role_info r{};
  ASSERT_EQ(decode(r, from_hex(role_hex)), 114u);
  EXPECT_EQ(r.half7, 7);
  EXPECT_EQ(r.word1, 8u);
  EXPECT_EQ(r.word4, 0x0bu);
  EXPECT_EQ(r.half8, 0x0c);
  EXPECT_EQ(r.half9, 0x0d);
  EXPECT_EQ(r.word5, 0x0eu);
  EXPECT_EQ(r.word14, 0x17u);
  EXPECT_EQ(r.list1[0], 0x18u);
  EXPECT_EQ(r.list2[4], 0x21u);
  expect_encodes_to(r, role_hex);

  server_t s{};
  const char server_hex[] = "00000007 | 0003 733100 | 000a 3132372e302e302e3100 | 1f41 | 00001000 | 00000009";
  ASSERT_EQ(decode(s, from_hex(server_hex)), from_hex(server_hex).size());
  EXPECT_STREQ(s.name, "s1");
  EXPECT_STREQ(s.host, "127.0.0.1");
  // The port is 16 bits in network order: 0x1f41 = 8001.
  EXPECT_EQ(s.port, 8001);
  EXPECT_EQ(s.flags, unsigned{server_t::NEVER_PICKED});
  EXPECT_EQ(s.weight, 9u);

  game_activity_param p{};
  const char param_hex[] = "0001 0002 00000003 00000004 0000000500000006 0000000700000008 00000009";
  ASSERT_EQ(decode(p, from_hex(param_hex)), 32u);
  EXPECT_EQ(p.half2, 2);
  EXPECT_EQ(p.word2, 4u);
  // A 64-bit value is sent with its high word first, so 00000005 followed by 00000006 reads as
  // 0x0000000500000006.
  EXPECT_EQ(p.value1, 0x0000000500000006ull);
  EXPECT_EQ(p.value2, 0x0000000700000008ull);
  EXPECT_EQ(p.word3, 9u);

  soul_simple_for_client soul{};
  soul.word1 = 1, soul.word2 = 2, soul.word3 = 3, soul.word4 = 4;
  soul.word5 = 5, soul.word6 = 6, soul.word7 = 7, soul.word8 = 8;
  // The last member is signed and goes out in two's complement, -3 as fffffffd.
  soul.last = -3;
  expect_encodes_to(soul, "00000001 00000002 00000003 00000004 00000005 00000006 00000007 00000008 fffffffd");

  role_sync_item sync{};
  ASSERT_EQ(decode(sync, from_hex("0001 0002 0003 04 05")), 8u);
  EXPECT_EQ(sync.half3, 3);
  EXPECT_EQ(sync.byte1, 4);
  EXPECT_EQ(sync.byte2, 5);

  game_hurt_once hurt{};
  ASSERT_EQ(decode(hurt, from_hex("0001 00000002 00000003 00000004")), 14u);
  EXPECT_EQ(hurt.half1, 1);
  EXPECT_EQ(hurt.word3, 4u);
}

TEST(Records, CountedArraysInsideRecords) {
  system_storage s{};
  // 4 bytes for the slot, 2 for the count and two values of 4 bytes make 14.
  ASSERT_EQ(decode(s, from_hex("00000005 | 0002 | 00000007 00000008")), 14u);
  EXPECT_EQ(s.slot, 5u);
  EXPECT_EQ(s.count, 2);
  EXPECT_EQ(s.values[1], 8u);
  system_storage over{};
  // 56 zero digits are the 28 bytes of seven values, so the bytes are complete and the count alone
  // is refused.
  EXPECT_EQ(decode(over, from_hex("00000005 0007" + std::string(7 * 8, '0'))), 0u) << "7 above 6";

  compensate_info c{};
  // Here the counted list sits in the middle: 8 bytes, the 2-byte count, one 8-byte item and 8
  // bytes. word3 therefore has to be read behind the items in use, not behind the full capacity.
  ASSERT_EQ(decode(c, from_hex("00000001 00000002 | 0001 00000003 00000004 | 00000005 00000006")), 26u);
  EXPECT_EQ(c.items[0].id, 3u);
  EXPECT_EQ(c.items[0].amount, 4u);
  EXPECT_EQ(c.word3, 5u);
  repay_info r{};
  ASSERT_EQ(decode(r, from_hex("00000001 00000002 00000003 | 0000 | 00000005 00000006")), 22u);
  EXPECT_EQ(r.word3, 3u);
  EXPECT_EQ(r.word4, 5u);
  repay_info r4{};
  // Four items of 8 bytes and the two closing words are supplied in full, which again leaves the
  // count as the only reason to refuse.
  EXPECT_EQ(decode(r4, from_hex("00000001 00000002 00000003 0004" + std::string(4 * 16 + 16, '0'))), 0u)
      << "4 above 3";

  const char check_hex[] = "00000001 00000002 | 0001 | 0003 0004 00000005 | 0001 | 0006 0007 00000008";
  single_game_check g{};
  // Two counted lists follow each other: 8 + 2 + 8 + 2 + 8 = 28 bytes. The position of the second
  // count depends on the length of the first list.
  ASSERT_EQ(decode(g, from_hex(check_hex)), 28u);
  EXPECT_EQ(g.attacks[0].word1, 5u);
  EXPECT_EQ(g.hurts[0].half1, 6);
  EXPECT_EQ(g.hurts[0].word1, 8u);
  // A record that runs out of bytes consumes nothing: it reports 0.
  const std::string whole = from_hex(check_hex);
  // Each shorter length from 0 to 27 is tried. At 18 bytes, for example, the attacks are complete
  // but the second count is missing, and the result must still be 0, not 18.
  for (std::size_t n = 0; n < whole.size(); ++n) {
    single_game_check cut{};
    EXPECT_EQ(decode(cut, whole.substr(0, n)), 0u) << n;
  }
}

}  // namespace
