// The ranking, social, chat, mail and questionnaire messages against bytes
// written by hand from their layouts.
#include "Classes/protocol/messages_social.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "Classes/protocol/message_registry.h"
#include "tests/Classes/protocol/codec_fixture.h"

using codec_fixture::Built;
using codec_fixture::decode;
using codec_fixture::expect_encodes_to;
using codec_fixture::expect_golden;
using codec_fixture::from_hex;
using codec_fixture::hex16;
using codec_fixture::repeated;
using codec_fixture::zeros;
using protocol::kCodecOk;
using protocol::kCodecOverCapacity;

namespace {

// A ranking line {9, "n", 10, 11, 12, P Q R on the wire, 0x11 to 0x18}.
std::string rank_line_hex(const char* pqr) {
  // The three words are a parameter because they are the part that differs between the bytes read
  // and the bytes written back. The rest of the line is fixed and ends with 0x18 in half9.
  return std::string("00000009 0002 6e00 0000000a 0000000b 000c ") + pqr +
         " 0011 0012 0013 0014 0015 0016 0017 0018 ";
}

const char* const kRankDayHead = "00000000 00000001 00000002 00000003 00000004 00000005 00000006 00000007 00000008 0009 ";

TEST(Social, DailyRankingWithSevenEmptyLists) {
  const std::string hex = std::string(kRankDayHead) + "0000 0000 0000 0000 0000 0000 0000";
  auto m = std::make_unique<CGetRankDayResponse>();
  ASSERT_EQ(decode(*m, from_hex(hex)), kCodecOk);
  EXPECT_EQ(m->word8, 8u);
  EXPECT_EQ(m->half1, 9);
  for (unsigned short count : m->counts) EXPECT_EQ(count, 0);
  // Nine words, the 16-bit half1 and seven 16-bit counts make 52 bytes; an empty ranking costs its
  // count and nothing more.
  EXPECT_EQ(m->encoded_size(), 9 * 4 + 2 + 7 * 2u);
  expect_encodes_to(*m, hex);
}

TEST(Social, DailyRankingLinesKeepTheRankSwap) {
  // One line in the fourth ranking, 20 in the last; P, Q, R sent as 1, 2, 3.
  const std::string line = rank_line_hex("00000001 00000002 00000003");
  // Each count stands directly before its own lines and not in a table up front, so the single
  // line sits between the fourth count and the fifth. 0014 is 20, which fills the last ranking.
  const std::string hex = std::string(kRankDayHead) + "0000 0000 0000 0001 " + line + "0000 0000 0014 " +
                          repeated(line, 20);
  auto m = std::make_unique<CGetRankDayResponse>();
  ASSERT_EQ(decode(*m, from_hex(hex)), kCodecOk);
  ASSERT_EQ(m->counts[3], 1);
  ASSERT_EQ(m->counts[6], 20);
  // The last line of the last ranking lies behind all the other data, so its values come out right
  // only if every line before it was read at its full size.
  for (const player_rank_item* r : {&m->rankings[3][0], &m->rankings[6][19]}) {
    EXPECT_STREQ(r->name, "n");
    EXPECT_EQ(r->P, 1u);
    EXPECT_EQ(r->R, 2u) << "the second of the three words";
    EXPECT_EQ(r->Q, 3u) << "the third";
    EXPECT_EQ(r->half9, 0x18);
  }
  // Written back in the order P, Q, R.
  const std::string swapped = rank_line_hex("00000001 00000003 00000002");
  // Reading takes the three words as P, R, Q while writing puts out P, Q, R, so 1 2 3 comes back
  // as 1 3 2. Encoding is not the inverse of decoding for these lines, and comparing with the
  // input would fail.
  expect_encodes_to(*m, std::string(kRankDayHead) + "0000 0000 0000 0001 " + swapped + "0000 0000 0014 " +
                            repeated(swapped, 20));

  // 0015 is 21, one line more than a ranking holds. All the lines and the six empty lists are
  // present, so the body is refused for its count and not for its length.
  const std::string over = std::string(kRankDayHead) + "0015 " + repeated(line, 21) + "0000 0000 0000 0000 0000 0000";
  auto refused = std::make_unique<CGetRankDayResponse>();
  EXPECT_EQ(decode(*refused, from_hex(over)), kCodecOverCapacity);
}

TEST(Social, ChangeTypeNineCarriesOnlyTheTypeAndTheUid) {
  // Slots that held an earlier player: type 9, then type 2 (moved).
  Built<CPlayerActiveNotify> m(0x41);
  // Every slot starts with a stale name, so a field that decoding clears can be told from one it
  // leaves alone.
  for (player_active_info& slot : m->changes) std::strcpy(slot.player.name, "old");
  // The change type decides how long an entry is. Type 9 ends after the uid, at 6 bytes; type 2
  // adds two 16-bit values, B as fffe (-2) and H as 0014 (20). Taking the wrong length for one
  // entry would shift all entries after it.
  ASSERT_EQ(decode(*m, from_hex("0002 | 0009 00000007 | 0002 00000008 fffe 0014")), kCodecOk);
  ASSERT_EQ(m->count, 2);
  const player_kernel_simple& left = m->changes[0].player;
  EXPECT_EQ(m->changes[0].change_type, 9);
  EXPECT_EQ(left.uid, 7u);
  EXPECT_EQ(left.A, 0u);
  EXPECT_EQ(left.B, 0);
  EXPECT_EQ(left.L, 0u);
  // All 36 bytes are compared, because a string comparison would stop at the first zero and miss
  // leftovers behind it.
  EXPECT_EQ(std::string(left.name, sizeof left.name), std::string(36, '\0')) << "the name is cleared";
  const player_kernel_simple& moved = m->changes[1].player;
  EXPECT_EQ(moved.B, -2);
  EXPECT_EQ(moved.H, 0x14);
  EXPECT_EQ(moved.name[0], '\0');
  EXPECT_STREQ(m->changes[2].player.name, "old") << "slots past the count are not touched";
  expect_encodes_to(*m, "0002 | 0009 00000007 | 0002 00000008 fffe 0014");

  auto over = std::make_unique<CPlayerActiveNotify>();
  EXPECT_EQ(decode(*over, from_hex("0021 " + repeated("0009 00000007", 33))), kCodecOverCapacity);
}

TEST(Social, QuestionnaireAnswerIsExactlyOneItem) {
  CSetQAInfoRequest m;
  m.item.word1 = 1;
  m.item.half1 = 2;
  m.item.half2 = 3;
  m.item.half3 = 4;
  m.item.word2 = 5;
  m.item.word3 = 6;
  std::strcpy(m.item.text1, "q");
  std::strcpy(m.item.text2, "ab");
  expect_golden(m, "00000001 0002 0003 0004 00000005 00000006 | 0002 7100 | 0003 616200");

  CSetQAInfoResponse answer;
  answer.result = 9;
  // The answer is the result word followed by the same item, with no list count between them, so
  // the bytes of the request reappear unchanged after the first word.
  answer.item = m.item;
  expect_golden(answer, "00000009 | 00000001 0002 0003 0004 00000005 00000006 | 0002 7100 | 0003 616200");
}

// A mail with empty texts and no attachments: 40 bytes.
const char* const kMailHex =
    "00000001 0000 0000 0000 00000002 00000003 00000004 00000005 00000006 00000007 00000008 0000";

TEST(Social, MailListHoldsTwentyMails) {
  // 20 fills the list and 21 is refused; with 0 the body is the result word and a bare 0000.
  for (unsigned mails : {0u, 20u, 21u}) {
    SCOPED_TRACE(mails);
    const std::string hex = "00000000 " + hex16(mails) + repeated(kMailHex, mails);
    auto m = std::make_unique<CGetMailInfoResponse>();
    if (mails == 21) {
      EXPECT_EQ(decode(*m, from_hex(hex)), kCodecOverCapacity);
      continue;
    }
    ASSERT_EQ(decode(*m, from_hex(hex)), kCodecOk);
    EXPECT_EQ(m->count, mails);
    // 8 is the last of the eight words in a mail. With an empty list slot 19 has received nothing,
    // hence the guard.
    if (mails) { EXPECT_EQ(m->mails[19].word6, 8u); }
    expect_encodes_to(*m, hex);
  }

  CSetMailStateResponse state;
  state.state = 4;
  state.reward_id = 0x77;
  expect_golden(state, "00000000 00000000 00000004 00000077");
}

TEST(Social, NoticesFriendsAndOnlinePlayers) {
  // A notice {1, "s", 2, 3, 4, 5, "t"}; twenty of them fit, 25 do not.
  const std::string notice = "00000001 0002 7300 0002 0003 0004 00000005 0002 7400";
  for (unsigned lines : {20u, 25u}) {
    SCOPED_TRACE(lines);
    auto m = std::make_unique<CNoticeNotify>();
    const int result = decode(*m, from_hex(hex16(lines) + repeated(notice, lines)));
    if (lines == 25) {
      EXPECT_EQ(result, kCodecOverCapacity);
      continue;
    }
    ASSERT_EQ(result, kCodecOk);
    // marquee and display_target are the first and the third of the three 16-bit values, sent as 2
    // and 4.
    EXPECT_EQ(m->notices[19].marquee, 2);
    EXPECT_EQ(m->notices[19].display_target, 4);
    EXPECT_STREQ(m->notices[19].text, "t");
  }

  auto friends = std::make_unique<CGetFriendInfoResponse>();
  // After the count the entry begins with a word of 1, and uid is its second word, 0x99.
  ASSERT_EQ(decode(*friends, from_hex("00000000 0001 00000001 00000099 00000002 00000003 00000004 00000005 "
                                      "00000006 00000007")),
            kCodecOk);
  EXPECT_EQ(friends->friends[0].uid, 0x99u);
  EXPECT_EQ(friends->friends[0].word7, 7u);

  // One summary of 100 bytes on the wire; the rest of the 128 slots stay 0.
  const std::string summary = "00000005 0002 7000 00000001 fffffffe 00000002 0003 0004 0005 " + zeros(16) +
                              "0006 0007 0008 0009 0000000a " + zeros(16);
  auto online = std::make_unique<CGetOnlinePlayerResponse>();
  ASSERT_EQ(decode(*online, from_hex("00000000 0001 0000 0001 " + summary)), kCodecOk);
  EXPECT_EQ(online->players[0].uid, 5u);
  // B is sent as the 32-bit fffffffe here, whereas the change notice tested above sends it as the
  // 16-bit fffe.
  EXPECT_EQ(online->players[0].B, -2);
  EXPECT_EQ(online->players[0].C, 2u);
  EXPECT_EQ(online->players[1].uid, 0u);
  expect_encodes_to(*online, "00000000 0001 0000 0001 " + summary);

  CTalkOnChannelRequest talk;
  talk.channel = 2;
  std::strcpy(talk.text, "hi");
  expect_encodes_to(talk, "00000002 0003 686900");
}

TEST(Social, RankingRequestsShareOneBody) {
  const protocol::MessageRegistry& r = protocol::MessageRegistry::instance();
  for (unsigned id : {0x2073u, 0x20c2u, 0x20c4u}) {
    EXPECT_STREQ(r.find(CHANNEL_GAME, id, protocol::Flow::outbound)->name, "CGetRankDayRequest");
  }
  EXPECT_STREQ(r.find_inbound(0x20c3)->name, "CGetPkRankResponse");
  EXPECT_STREQ(r.find_inbound(0x20f1)->name, "CGetMailInfoResponse");
  EXPECT_STREQ(r.find_inbound(0x20f5)->name, "CGetQAInfoResponse");

  auto pk = std::make_unique<CGetPkRankResponse>();
  // Two lists follow the leading fields, each behind its own count: one ranking line, then one
  // detail with the name d.
  const std::string hex = "00000000 00000001 00000002 0003 00000004 00000005 00000006 | 0001 " +
                          rank_line_hex("00000001 00000002 00000003") +
                          "| 0001 00000007 0002 6400 00000008 0009 0000000a";
  ASSERT_EQ(decode(*pk, from_hex(hex)), kCodecOk);
  EXPECT_EQ(pk->half1, 3);
  // The ranking line has the same swap as in the daily ranking: Q receives the third word.
  EXPECT_EQ(pk->lines[0].Q, 3u);
  EXPECT_STREQ(pk->details[0].name, "d");
  EXPECT_EQ(pk->details[0].word3, 10u);
}

}  // namespace
