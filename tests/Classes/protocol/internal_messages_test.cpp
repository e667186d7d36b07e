// The internal thread messages against bytes written by hand from their layouts.
#include "Classes/protocol/internal_messages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Classes/protocol/queue_record.h"
#include "tests/support/hex.h"

using testing_support::from_hex;
using testing_support::to_hex;

namespace {

// Encodes `filled` and compares with the golden bytes; decodes the golden
// bytes into a fresh body and compares what both say.
template <class T>
void expect_golden(T& filled, const std::string& hex) {
  // T must be default-constructible and have encode, decode, encoded_size and describe. The bodies
  // are compared through their describe() text, so they need no operator==.
  const std::string golden = from_hex(hex);
  // The 16 spare bytes let an encoder that writes too much succeed, so the failure shows up as
  // differing bytes and not just as a refusal for lack of room.
  std::vector<char> out(golden.size() + 16);
  unsigned len = static_cast<unsigned>(out.size());
  ASSERT_EQ(filled.encode(out.data(), len), 0);
  // encode takes the room in len and leaves the number of bytes written there, so a wrong length
  // fails here too.
  EXPECT_EQ(to_hex(out.data(), len), to_hex(golden));
  EXPECT_EQ(filled.encoded_size(), golden.size());

  // The heap copy has exactly the golden size, so AddressSanitizer can report a decoder that reads
  // past the body.
  std::vector<char> exact(golden.begin(), golden.end());
  T back;
  ASSERT_EQ(back.decode(exact.data(), static_cast<unsigned>(exact.size())), 0);
  EXPECT_EQ(back.describe(), filled.describe());
}

TEST(InternalMessages, GoldenBytes) {
  {
    SCOPED_TRACE("set server");
    CInternalSetServer m;
    m.server_kind = 2;
    // Text travels as a u16 count that includes the NUL, then the characters: 9 characters give
    // 10, hence 000a. The port takes two bytes, 8001 being 1f41.
    std::strcpy(m.host, "127.0.0.1");
    m.port = 8001;
    expect_golden(m, "00000002 00000000 | 000a 3132372e302e302e3100 | 1f41");
  }
  {
    SCOPED_TRACE("set user");
    CInternalSetUser m;
    m.uid = 0x01020304;
    m.login_word1 = 5;
    m.login_word2 = 6;
    m.login_value = 0xfffffffe;
    expect_golden(m, "00000000 01020304 00000005 00000006 fffffffe");
  }
  {
    SCOPED_TRACE("heartbeat request");
    CRequestHeartBeat m;
    expect_golden(m, "0000");
  }
  {
    SCOPED_TRACE("heartbeat answer");
    CResponseHeartBeat m;
    m.word1 = 1;
    m.word2 = 2;
    m.server_time = 1700000000;
    expect_golden(m, "0001 0002 6553f100");
  }
  {
    SCOPED_TRACE("receive progress");
    CInternalReportStep m;
    // 65536 is 00010000 and 4096 is 00001000. The zero words on either side of them are not set by
    // this case, which pins their place in the layout.
    m.declared_length = 65536;
    m.received = 4096;
    expect_golden(m, "00000000 00010000 00001000 00000000");
  }
  {
    SCOPED_TRACE("net state");
    CInternalNetState m;
    m.server_kind = 1;
    m.event = CInternalNetState::CONNECT_FAILED;
    expect_golden(m, "00000001 00000002 00000000");
  }
  {
    SCOPED_TRACE("download progress");
    CDownloadProgressNotify m;
    m.transfer_id = 7;
    m.finished = 1;
    m.total = 300;
    m.received = 300;
    m.received_since_last = 44;
    expect_golden(m, "00000007 00000001 0000012c 0000012c 0000002c");
  }
  {
    SCOPED_TRACE("download request");
    CDownloadItemRequest m;
    m.transfer_id = 3;
    // The counts include the NUL: 10 characters give 000b, and the 8 of the local path give 0009.
    // The 0000 after each text comes from nothing set here.
    std::strcpy(m.url, "http://h/a");
    std::strcpy(m.local_path, "update/a");
    m.kept1 = 1;
    m.kept2 = 2;
    expect_golden(m,
                  "00000003 | 000b 687474703a2f2f682f6100 | 0000 | 0009 7570646174652f6100 | 0000"
                  "| 00000001 00000002");
  }
  {
    SCOPED_TRACE("login request and the unused classes");
    CInternalLoginRequest login;
    std::strcpy(login.text1, "u");
    std::strcpy(login.text2, "pw");
    expect_golden(login, "0002 7500 | 0003 707700");
    CInternalLoginResponse answer;
    // Each word holds its own index, so two swapped words would change the bytes.
    for (unsigned i = 0; i < 5; ++i) answer.words[i] = i;
    expect_golden(answer, "00000000 00000001 00000002 00000003 00000004");
    CInternalLoginUseSignature signature;
    signature.word1 = 9;
    expect_golden(signature, "00000009 00000000");
    CSSServerReportRequest report;
    report.word1 = 1;
    std::strcpy(report.text, "s");
    report.word3 = 3;
    expect_golden(report, "00000001 | 0002 7300 | 00000000 00000003");
    CSSServerReportResponse reply;
    reply.word2 = 2;
    expect_golden(reply, "00000000 | 0000 | 00000002 00000000");
  }
}

TEST(InternalMessages, HostIsCutTo35Characters) {
  CInternalSetServer m;
  std::memset(m.host, '9', sizeof m.host);  // 36 characters and no room for a NUL
  const std::string host35(35, '9');
  // The count 0024 is 36: the 35 characters kept plus the NUL that the encoder supplies in place
  // of the last '9'.
  const std::string golden = from_hex("00000000 00000000 | 0024 " + to_hex(host35) + " 00 | 0000");
  char out[64];
  unsigned len = sizeof out;
  ASSERT_EQ(m.encode(out, len), 0);
  EXPECT_EQ(to_hex(out, len), to_hex(golden));
  CInternalSetServer back;
  ASSERT_EQ(back.decode(golden.data(), static_cast<unsigned>(golden.size())), 0);
  EXPECT_EQ(std::string(back.host), host35);
}

TEST(InternalMessages, NullBodyLeavesOnlyChannelAndIdInTheRecord) {
  CNullMessageBody null_body;
  unsigned len = 99;
  EXPECT_EQ(null_body.encode(nullptr, len), 0) << "even without a buffer";
  EXPECT_EQ(len, 0u);
  EXPECT_EQ(null_body.decode(nullptr, 0), 0);

  char record[8];
  len = sizeof record;
  // The record is the channel in four bytes, the id in four bytes, then the body. It has no length
  // word, so an empty body gives exactly 8 bytes, and a room of 7 is refused below.
  ASSERT_EQ(protocol::encode_queue_record(record, len, CHANNEL_GAME, MSGID_NULL_MESSAGE, null_body), 0);
  EXPECT_EQ(len, 8u);
  EXPECT_EQ(to_hex(record, len), "00 00 00 01 f0 f0 fe fe");
  len = 7;
  EXPECT_EQ(protocol::encode_queue_record(record, len, CHANNEL_GAME, MSGID_NULL_MESSAGE, null_body),
            protocol::kCodecNoRoom);
}

TEST(InternalMessages, QueueRecordAndReportPackage) {
  CSoundCmd cmd = CSoundCmd::play_effect(12, true);
  char out[64];
  unsigned len = sizeof out;
  // Two header words and the four words of the sound command make 24 bytes; sound 12 travels as
  // 0000000c.
  ASSERT_EQ(protocol::encode_queue_record(out, len, CHANNEL_SOUND, MSGID_SOUND_COMMAND, cmd), 0);
  EXPECT_EQ(to_hex(out, len), to_hex(from_hex("00000000 00000111 | 00000003 0000000c 00000000 00000001")));

  CInternalNetState state;
  state.server_kind = 2;
  state.event = CInternalNetState::CLOSED;
  // len now holds the 24 bytes of the record above, so the full room has to be set again before
  // the next encode.
  len = sizeof out;
  // The first word is the size of the whole package, itself included: five header words (20 bytes)
  // plus three body words (12) give 32, or 00000020. The message id is the fourth word.
  ASSERT_EQ(protocol::encode_report_package(out, len, MSGID_INTERNAL_NET_STATE, state), 0);
  EXPECT_EQ(to_hex(out, len),
            to_hex(from_hex("00000020 00000000 00000000 f0f0fe14 00000000 | 00000002 00000003 00000000")));
  // One byte less than the 32 needed: the call is refused and len is set to 0, so the caller can't
  // take the old room for a written size.
  len = 31;
  EXPECT_EQ(protocol::encode_report_package(out, len, MSGID_INTERNAL_NET_STATE, state), protocol::kCodecNoRoom);
  EXPECT_EQ(len, 0u);
}

struct SoundRow {
  const char* name;
  CSoundCmd cmd;
  const char* bytes;  // command, sound id, format index, flag
};

TEST(InternalMessages, EverySoundCommandRow) {
  // The third word depends on the command. For play_music it is 1, the index of "mp3" checked
  // below, and for play_effect 0, "wav"; for stop_music it carries the release argument, while the
  // flag stays 1 in both rows.
  const SoundRow rows[] = {
      {"play_music(7, loop)", CSoundCmd::play_music(7, true), "00000001 00000007 00000001 00000001"},
      {"play_music(7, once)", CSoundCmd::play_music(7, false), "00000001 00000007 00000001 00000000"},
      {"stop_music(release)", CSoundCmd::stop_music(1), "00000002 00000000 00000001 00000001"},
      {"stop_music(keep)", CSoundCmd::stop_music(0), "00000002 00000000 00000000 00000001"},
      {"play_effect(20, loop)", CSoundCmd::play_effect(20, true), "00000003 00000014 00000000 00000001"},
      {"stop_effect(20)", CSoundCmd::stop_effect(20), "00000004 00000014 00000000 00000000"},
      {"stop_all_effect()", CSoundCmd::stop_all_effect(), "00000005 00000000 00000000 00000000"},
      {"preload_effect(21)", CSoundCmd::preload_effect(21), "00000008 00000015 00000000 00000000"},
      {"release_effect(21)", CSoundCmd::release_effect(21), "00000009 00000015 00000000 00000000"},
      {"release_all()", CSoundCmd::release_all(), "0000000a 00000000 00000000 00000000"},
      {"play_effect2(22)", CSoundCmd::play_effect2(22), "0000000b 00000016 00000000 00000000"},
      {"sound id -1", CSoundCmd::play_effect(-1, false), "00000003 ffffffff 00000000 00000000"},
  };
  // The row is copied because expect_golden takes a non-const reference and the table is const.
  for (SoundRow row : rows) {
    SCOPED_TRACE(row.name);
    expect_golden(row.cmd, row.bytes);
  }
  CSoundCmd back;
  const std::string minus_one = from_hex("00000003 ffffffff 00000000 00000000");
  // Reads the member itself, to show that ffffffff comes back as the signed value -1.
  ASSERT_EQ(back.decode(minus_one.data(), 16), 0);
  EXPECT_EQ(back.sound_id, -1);

  EXPECT_STREQ(sound_format_extension(0), "wav");
  EXPECT_STREQ(sound_format_extension(1), "mp3");
  EXPECT_STREQ(sound_format_extension(2), "ogg");
  // Only the indexes 0 to 2 have an extension; the next one gives null, so a caller must check
  // before using the text.
  EXPECT_EQ(sound_format_extension(3), nullptr);
}

TEST(InternalMessages, ShortBodiesAreRefused) {
  const std::string whole = from_hex("00000002 00000000 | 000a 3132372e302e302e3100 | 1f41");
  // The whole body is 22 bytes, so the cuts run from 1 to 21 and fall inside every field as well
  // as between fields; at 21 only half of the port is left. Any non-zero result passes, whichever
  // error it is.
  for (std::size_t n = 1; n < whole.size(); ++n) {
    SCOPED_TRACE(n);
    std::vector<char> exact(whole.begin(), whole.begin() + static_cast<long>(n));
    CInternalSetServer m;
    EXPECT_NE(m.decode(exact.data(), static_cast<unsigned>(n)), 0);
  }
}

}  // namespace
