/*
 * Checks the lookup from channel, message id and direction to a message class. Two small tables
 * made here drive the key test and the conflict test, so those do not depend on the client's real
 * tables. The later tests read the two shared registries, first for agreement between rows and
 * then to build, encode and decode each class they list.
 */
#include "Classes/protocol/message_registry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "Classes/protocol/internal_messages.h"

using protocol::Flow;
using protocol::MessageClass;
using protocol::MessageRegistry;

namespace {

// Stand-in classes for one id that means two things.
constexpr MessageClass kSameIdRows[] = {
    protocol::outbound<CInternalLoginRequest>(CHANNEL_ACCOUNT, 0x1003),
    protocol::outbound<CDownloadItemRequest>(CHANNEL_DOWNLOAD, 0x1003),
    protocol::outbound<CInternalLoginUseSignature>(CHANNEL_GAME, 0x2070),
    protocol::inbound<CInternalLoginResponse>(CHANNEL_GAME, 0x2070),
};

// The first two rows clash on the full key. The last two differ in channel, yet find_inbound takes
// the id alone, so 0x2003 would have two possible answers.
constexpr MessageClass kClashingRows[] = {
    protocol::inbound<CInternalNetState>(CHANNEL_GAME, 0x2001),
    protocol::inbound<CInternalReportStep>(CHANNEL_GAME, 0x2001),
    protocol::inbound<CInternalNetState>(CHANNEL_ACCOUNT, 0x2003),
    protocol::inbound<CInternalReportStep>(CHANNEL_GAME, 0x2003),
};

TEST(MessageRegistry, KeyIsChannelIdAndDirection) {
  const MessageRegistry r{protocol::table(kSameIdRows)};
  EXPECT_STREQ(r.find(CHANNEL_ACCOUNT, 0x1003, Flow::outbound)->name, "CInternalLoginRequest");
  EXPECT_STREQ(r.find(CHANNEL_DOWNLOAD, 0x1003, Flow::outbound)->name, "CDownloadItemRequest");
  EXPECT_EQ(r.find(CHANNEL_GAME, 0x1003, Flow::outbound), nullptr);
  EXPECT_EQ(r.find(CHANNEL_DOWNLOAD, 0x1003, Flow::inbound), nullptr);
  EXPECT_STREQ(r.find(CHANNEL_GAME, 0x2070, Flow::outbound)->name, "CInternalLoginUseSignature");
  EXPECT_STREQ(r.find(CHANNEL_GAME, 0x2070, Flow::inbound)->name, "CInternalLoginResponse");
  EXPECT_STREQ(r.find_inbound(0x2070)->name, "CInternalLoginResponse");
  EXPECT_EQ(r.find_inbound(0x1003), nullptr);
  EXPECT_TRUE(r.conflicts().empty());
}

TEST(MessageRegistry, ConflictsAreReported) {
  const MessageRegistry r{protocol::table(kClashingRows), protocol::table(kClashingRows)};
  // Every row repeated, and 0x2003 a different class on two channels.
  const std::vector<std::string> found = r.conflicts();
  // Eight rows hold three distinct keys, so five rows repeat an earlier key; the sixth line fits
  // 0x2003, whose class differs between channels.
  EXPECT_EQ(found.size(), 6u);
  bool channels = false;
  for (const std::string& line : found) channels |= line.find("differs from") != std::string::npos;
  EXPECT_TRUE(channels);
}

TEST(MessageRegistry, TheClientsTablesAgree) {
  const MessageRegistry& r = MessageRegistry::instance();
  // The streamed text is evaluated only when the check fails, so front() is not reached on an
  // empty list.
  EXPECT_TRUE(r.conflicts().empty()) << r.conflicts().front();
  EXPECT_TRUE(MessageRegistry::game_inside().conflicts().empty());
  EXPECT_STREQ(r.find(CHANNEL_DOWNLOAD, MSGID_DOWNLOAD_ITEM, Flow::outbound)->name, "CDownloadItemRequest");
  EXPECT_STREQ(r.find(CHANNEL_SOUND, MSGID_SOUND_COMMAND, Flow::outbound)->name, "CSoundCmd");
  for (unsigned channel : {CHANNEL_GAME, CHANNEL_ACCOUNT, CHANNEL_THIRD}) {
    EXPECT_STREQ(r.find(channel, MSGID_INTERNAL_SET_SERVER, Flow::outbound)->name, "CInternalSetServer");
  }
  EXPECT_STREQ(r.find_inbound(MSGID_INTERNAL_NET_STATE)->name, "CInternalNetState");
  EXPECT_STREQ(r.find_inbound(MSGID_HEART_BEAT)->name, "CResponseHeartBeat");
  EXPECT_STREQ(r.find(CHANNEL_GAME, MSGID_HEART_BEAT, Flow::outbound)->name, "CRequestHeartBeat");
  EXPECT_EQ(r.find_inbound(MSGID_INTERNAL_RESET_SEQUENCE), nullptr) << "it has no body";
}

TEST(MessageRegistry, EveryClassBuildsInPlaceAndOnTheHeap) {
  alignas(std::max_align_t) static char storage[protocol::kDispatchBufferSize];
  std::vector<MessageClass> all = MessageRegistry::instance().classes();
  const std::vector<MessageClass>& inside = MessageRegistry::game_inside().classes();
  all.insert(all.end(), inside.begin(), inside.end());
  for (const MessageClass& c : all) {
    SCOPED_TRACE(c.name);
    // The fill leaves garbage in a member that the constructor does not set, so a stray count or
    // length can show in the size or the encoding.
    std::memset(storage, 0xa5, c.size);
    CMessageBody* in_place = c.construct_at(storage);
    const unsigned size = c.encoded_size(*in_place);
    // The extra byte keeps data() usable for a class that encodes to nothing.
    std::vector<char> out(size + 1);
    // len goes in as the room available and comes back as the bytes written.
    unsigned len = size;
    EXPECT_EQ(in_place->encode(out.data(), len), 0);
    EXPECT_EQ(len, size);
    EXPECT_EQ(c.describe(*in_place).rfind(c.name, 0), 0u) << "the text starts with the class name";
    // An object built in place needs its destructor called by hand before the next class reuses
    // the storage.
    in_place->~CMessageBody();

    std::unique_ptr<CMessageBody> heap = c.create();
    if (size > 0) { EXPECT_EQ(heap->decode(out.data(), size), 0); }
    EXPECT_EQ(c.encoded_size(*heap), size);
  }
}

}  // namespace
