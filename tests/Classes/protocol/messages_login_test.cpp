// The account-server, login and player-state messages against bytes written
// by hand from their layouts.
#include "Classes/protocol/messages_login.h"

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
using protocol::Flow;
using protocol::kCodecOk;
using protocol::kCodecOverCapacity;

namespace {

// Gives a list count as the four hex digits of a 16-bit field and a blank, so 9 becomes "0009 ". A
// count above 0xffff would print a fifth digit and shift every field after it.
std::string count_hex(unsigned n) {
  char c[8];
  std::snprintf(c, sizeof c, "%04x ", n);
  return c;
}

// Pins the byte layout in both directions. Numbers go most significant byte first, and a text is a
// 16-bit length that counts its NUL, then its bytes: "u_c" is 0004 755f6300. The bars and blanks
// in the hex only group the fields.
TEST(Login, LoginRequestAsThePlayerDocumentSendsIt) {
  auto m = std::make_unique<CLoginRequest>();
  std::strcpy(m->account, "u_c");
  std::strcpy(m->channel_id, "c");
  m->server_id = 5;
  m->login_number = 9;
  // The second 0000 is the count of names, still zero here. The login number comes after the
  // names, so it moves back as they are added.
  const char hex[] = "0004 755f6300 | 0002 6300 | 00000005 | 0000 | 0000 | 00000009";
  expect_encodes_to(*m, hex);

  auto back = std::make_unique<CLoginRequest>();
  ASSERT_EQ(decode(*back, from_hex(hex)), kCodecOk);
  EXPECT_STREQ(back->account, "u_c");
  EXPECT_EQ(back->server_id, 5u);
  EXPECT_EQ(back->login_number, 9u);

  // The string array: strings of capacity 36, up to 32 of them.
  m->name_count = 2;
  // Each name is written with its own length and not padded to its slot: "x" takes 0002 7800, four
  // bytes in all.
  std::strcpy(m->names[0], "x");
  std::strcpy(m->names[1], "yz");
  expect_encodes_to(*m, "0004 755f6300 | 0002 6300 | 00000005 | 0000 | 0002 0002 7800 0003 797a00 | 00000009");
  // One more than the array has slots. The encoder has to refuse the count, since an entry 32 does
  // not exist to be read.
  m->name_count = 33;
  EXPECT_EQ(encode(*m).first, kCodecOverCapacity);
}

TEST(Login, LoginAndRegisterAnswers) {
  // The words count up from 1, so a member read one place too early or too late gets a wrong
  // number: uid must be 2, login_number 3, pay_server 6 and pay_flag 7.
  CLoginResponse r;
  ASSERT_EQ(decode(r, from_hex("00000000 | 0002 6100 | 0002 6200 | 00000001 | 00000002 | 00000003 | 00000004"
                               "| 00000005 | 00000006 | 00000007")),
            kCodecOk);
  EXPECT_STREQ(r.account, "a");
  EXPECT_STREQ(r.text, "b");
  EXPECT_EQ(r.uid, 2u);
  EXPECT_EQ(r.login_number, 3u);
  EXPECT_EQ(r.pay_server, 6u);
  EXPECT_EQ(r.pay_flag, 7u);

  // Members that are not set still take their place as 0000. The one between "b" and "c" and the
  // pair before word1 show that nothing is left out of the body.
  auto reg = std::make_unique<CRegisterRequest>();
  std::strcpy(reg->account, "a");
  std::strcpy(reg->user_id, "b");
  std::strcpy(reg->channel_id, "c");
  reg->server_id = 1;
  reg->word1 = 2;
  reg->word2 = 3;
  std::strcpy(reg->text2, "d");
  expect_encodes_to(*reg,
                    "0002 6100 | 0002 6200 | 0000 | 0002 6300 | 00000001 | 0000 | 0000 | 00000002 00000003"
                    "| 0002 6400 | 0000 | 0000");

  // As in the login answer, uid and login_number are the second and third words after the account
  // text, but no second text stands between.
  CRegisterResponse rr;
  ASSERT_EQ(decode(rr, from_hex("00000000 | 0002 6100 | 00000001 | 00000002 | 00000003 | 00000004")), kCodecOk);
  EXPECT_EQ(rr.uid, 2u);
  EXPECT_EQ(rr.login_number, 3u);
}

TEST(Login, ServerList) {
  // A text of length 0 has not even a NUL behind it, so the three 0000 are an empty text and two
  // empty lists.
  auto empty = std::make_unique<CGetServerListResponse>();
  ASSERT_EQ(decode(*empty, from_hex("00000000 | 0000 | 0000 | 0000")), kCodecOk);
  EXPECT_EQ(empty->recent_count, 0);
  EXPECT_EQ(empty->server_count, 0);

  auto one = std::make_unique<CGetServerListResponse>();
  // A recent entry is weight 0x64 = 100, then server id 7. A server entry is its id, two texts, a
  // 16-bit port (1f41 = 8001) and two words. The host's length 000a is nine characters and the
  // NUL.
  ASSERT_EQ(decode(*one, from_hex("00000000 | 0002 7400 | 0001 00000064 00000007"
                                  "| 0001 00000007 0003 733100 000a 3132372e302e302e3100 1f41 00001000 00000009")),
            kCodecOk);
  EXPECT_EQ(one->recent[0].weight, 100u);
  EXPECT_EQ(one->recent[0].server_id, 7u);
  EXPECT_STREQ(one->servers[0].host, "127.0.0.1");
  EXPECT_EQ(one->servers[0].port, 8001);

  auto four = std::make_unique<CGetServerListResponse>();
  // A recent entry is 8 bytes, or 16 hex digits. All four are present and the server count follows
  // them, so the body is complete and only the count can be the reason for the refusal.
  EXPECT_EQ(decode(*four, from_hex("00000000 0000 0004 " + std::string(4 * 16, '0') + " 0000")), kCodecOverCapacity)
      << "three recent servers at most";

  // Tries the last count that fits and the first that does not. The literal 512 in the expectation
  // also pins the capacity: a changed constant fails here.
  for (unsigned count : {CGetServerListResponse::kServerCapacity, CGetServerListResponse::kServerCapacity + 1}) {
    std::string hex = "00000000 0000 0000 " + count_hex(count);
    // The smallest server entry: id, two empty texts, port 0 and two words, 18 bytes. The body
    // holds as many entries as the count says, so 513 is not refused for missing bytes.
    for (unsigned i = 0; i < count; ++i) hex += "00000001 0000 0000 0000 00000000 00000000 ";
    auto list = std::make_unique<CGetServerListResponse>();
    EXPECT_EQ(decode(*list, from_hex(hex)), count == 512 ? kCodecOk : kCodecOverCapacity) << count;
  }

  CGetServerListRequest request;
  expect_encodes_to(request, "0000");
}

TEST(Login, VersionCheck) {
  // The versions are a 16-bit count and then that many 32-bit words, here 0x10 to 0x13.
  CGetVersionCheckRequest request;
  request.count = 4;
  for (unsigned i = 0; i < 4; ++i) request.versions[i] = 0x10 + i;
  expect_encodes_to(request, "0004 00000010 00000011 00000012 00000013");

  // A 65279-character text is the whole capacity with its NUL: it decodes whole.
  const std::string text(65279, 'v');
  // The length ff00 is 65280, the 65279 characters and the NUL. The NUL is added as a
  // one-character string because appending the literal "\0" would add nothing.
  std::string body = from_hex("00000000 ff00") + text + std::string(1, '\0');
  auto whole = std::make_unique<CGetVersionCheckResponse>();
  ASSERT_EQ(decode(*whole, body), kCodecOk);
  EXPECT_EQ(std::strlen(whole->text), 65279u);
  // Encoding the decoded message must give the same bytes, so the longest text passes both ways
  // without loss.
  auto [r, bytes] = encode(*whole);
  ASSERT_EQ(r, kCodecOk);
  EXPECT_EQ(bytes, body);

  // One character more is cut to the capacity.
  std::string longer = from_hex("00000000 ff01") + text + "w" + std::string(1, '\0');
  // The length ff01 counts the extra "w". Unlike a list count over its capacity, an overlong text
  // is no error: decoding succeeds, the "w" is dropped and the text still ends in a NUL.
  auto cut = std::make_unique<CGetVersionCheckResponse>();
  ASSERT_EQ(decode(*cut, longer), kCodecOk);
  EXPECT_EQ(std::strlen(cut->text), 65279u);
}

TEST(Login, LoginNotices) {
  for (unsigned count : {8u, 9u}) {
    SCOPED_TRACE(count);
    std::string hex = "00000001 00000002 " + count_hex(count);
    // Builds the notice from its digit's character code: '0' is 0x30, so i = 7 gives 0003 6e3700,
    // "n7". This works only while i is a single digit.
    for (unsigned i = 0; i < count; ++i) hex += "0003 6e3" + std::to_string(i) + "00 ";  // "n0", "n1", ...
    auto m = std::make_unique<CGetLoginNoticeResponse>();
    // The result is kept and checked per case, because the members are looked at only after a
    // successful decode.
    const int r = decode(*m, from_hex(hex));
    if (count == 8) {
      ASSERT_EQ(r, kCodecOk);
      EXPECT_EQ(m->count, 8);
      EXPECT_STREQ(m->notices[0], "n0");
      EXPECT_STREQ(m->notices[7], "n7");
      EXPECT_EQ(m->word2, 2u);
    } else {
      EXPECT_EQ(r, kCodecOverCapacity) << "eight notice slots";
    }
  }
}

TEST(Login, TmpInfoValues) {
  // A 32-bit change type, a 16-bit half1 and a 16-bit count come before the values. Reading 0x16
  // from the last slot shows that all six were taken in order.
  CTmpInfoNotify six;
  ASSERT_EQ(decode(six, from_hex("00000003 0007 0006 00000011 00000012 00000013 00000014 00000015 00000016")),
            kCodecOk);
  EXPECT_EQ(six.change_type, 3u);
  EXPECT_EQ(six.half1, 7);
  EXPECT_EQ(six.count, 6);
  EXPECT_EQ(six.values[5], 0x16u);

  // As a signed 16-bit number 8000 is -32768, which is taken as an empty list, so the body may end
  // right there. Read as unsigned it would be 32768 and over the capacity of 64.
  CTmpInfoNotify negative;
  ASSERT_EQ(decode(negative, from_hex("00000003 0007 8000")), kCodecOk);
  EXPECT_EQ(negative.count, 0) << "the count is signed";

  for (unsigned count : {CTmpInfoNotify::kValueCapacity, CTmpInfoNotify::kValueCapacity + 1}) {
    CTmpInfoNotify m;
    const std::string hex = "00000003 0007 " + count_hex(count) + std::string(count * 8, '0');
    EXPECT_EQ(decode(m, from_hex(hex)), count == 64 ? kCodecOk : kCodecOverCapacity) << count;
  }
}

TEST(Login, PlayerStateNotices) {
  // The second word is already the first of tmp; with the 252 zero bytes tmp takes 256 bytes.
  auto day = std::make_unique<CDayChangeNotify>();
  ASSERT_EQ(decode(*day, from_hex("00000001 00000005" + std::string(252 * 2, '0'))), kCodecOk);
  EXPECT_EQ(day->tmp.A[0], 5u);

  CServerNotify busy;
  ASSERT_EQ(decode(busy, from_hex("00008000 00000001")), kCodecOk);
  EXPECT_EQ(busy.code, unsigned{CServerNotify::CODE_BUSY});

  CUnlockBattleNotify unlock;
  ASSERT_EQ(decode(unlock, from_hex("00000002 00000009")), kCodecOk);
  EXPECT_EQ(unlock.index, 2u);
  EXPECT_EQ(unlock.value, 9u);

  // The values are numbered from 1, so a swapped or skipped slot shows in the expected bytes.
  CUpdateUserSettingsRequest settings;
  settings.settings_word = 0x55;
  settings.count = 8;
  for (unsigned i = 0; i < 8; ++i) settings.values[i] = i + 1;
  expect_encodes_to(settings,
                    "00000055 | 0008 | 00000001 00000002 00000003 00000004 00000005 00000006 00000007 00000008");

  CUseActiveCodeResponse code;
  ASSERT_EQ(decode(code, from_hex("00000000 | 0004 41424300 | 00000007 | 00000008")), kCodecOk);
  EXPECT_STREQ(code.code, "ABC");
  EXPECT_EQ(code.reward_id, 7u);

  CChangeRoleNameResponse name;
  ASSERT_EQ(decode(name, from_hex("00000000 0003 7a7a00")), kCodecOk);
  EXPECT_STREQ(name.name, "zz");
}

// One expected registration: channel, id and flow are the key, and name is the class the lookup
// must give.
struct Row {
  unsigned channel;
  unsigned id;
  Flow flow;
  const char* name;
};

TEST(Login, Registered) {
  // The id alone is not a key: 0x1003 is outbound on both the account and the download channel,
  // with a different class on each.
  const Row rows[] = {
      {CHANNEL_ACCOUNT, 0x1001, Flow::outbound, "CGetServerListRequest"},
      {CHANNEL_ACCOUNT, 0x1002, Flow::inbound, "CGetServerListResponse"},
      {CHANNEL_ACCOUNT, 0x1003, Flow::outbound, "CGetVersionCheckRequest"},
      {CHANNEL_DOWNLOAD, 0x1003, Flow::outbound, "CDownloadItemRequest"},
      {CHANNEL_ACCOUNT, 0x1004, Flow::inbound, "CGetVersionCheckResponse"},
      {CHANNEL_ACCOUNT, 0x20d6, Flow::outbound, "CBuyJinyinFubenRequest"},
      {CHANNEL_ACCOUNT, 0x20d7, Flow::inbound, "CGetLoginNoticeResponse"},
      {CHANNEL_GAME, 0x2001, Flow::outbound, "CLoginRequest"},
      {CHANNEL_GAME, 0x2002, Flow::inbound, "CLoginResponse"},
      {CHANNEL_GAME, 0x2004, Flow::outbound, "CRegisterRequest"},
      {CHANNEL_GAME, 0x2005, Flow::inbound, "CRegisterResponse"},
      {CHANNEL_GAME, 0x201c, Flow::outbound, "CChangeRoleNameRequest"},
      {CHANNEL_GAME, 0x201d, Flow::inbound, "CChangeRoleNameResponse"},
      {CHANNEL_GAME, 0x2027, Flow::inbound, "CSystemOpenStateNotify"},
      {CHANNEL_GAME, 0x2077, Flow::inbound, "CBeKickNotify"},
      {CHANNEL_GAME, 0x2078, Flow::inbound, "CUnlockChangeNotify"},
      {CHANNEL_GAME, 0x2079, Flow::inbound, "CDayChangeNotify"},
      {CHANNEL_GAME, 0x2090, Flow::outbound, "CUpdateUserSettingsRequest"},
      {CHANNEL_GAME, 0x2091, Flow::inbound, "CUpdateUserSettingsResponse"},
      {CHANNEL_GAME, 0x20a0, Flow::inbound, "CServerNotify"},
      {CHANNEL_GAME, 0x20a5, Flow::inbound, "CTmpInfoNotify"},
      {CHANNEL_GAME, 0x20ca, Flow::outbound, "CUseActiveCodeRequest"},
      {CHANNEL_GAME, 0x20cb, Flow::inbound, "CUseActiveCodeResponse"},
      {CHANNEL_GAME, 0x20ce, Flow::inbound, "CUnlockBattleNotify"},
      {CHANNEL_GAME, 0x220c, Flow::outbound, "CBindInviteRequest"},
      {CHANNEL_GAME, 0x220d, Flow::inbound, "CBindInviteResponse"},
  };
  const auto& r = protocol::MessageRegistry::instance();
  for (const Row& row : rows) {
    const protocol::MessageClass* c = r.find(row.channel, row.id, row.flow);
    // A lookup that finds nothing gives null. Passing null on as the name makes that row fail with
    // its id and channel printed, and the loop goes on to the next row.
    EXPECT_STREQ(c ? c->name : nullptr, row.name) << std::hex << row.id << " on " << row.channel;
  }
  // The table has 0x20d6 on the account channel. Asking for it on the game channel must find
  // nothing, so a lookup may not fall back to another channel.
  EXPECT_EQ(r.find(CHANNEL_GAME, 0x20d6, Flow::outbound), nullptr) << "the login notices are asked of the account server";
}

}  // namespace
