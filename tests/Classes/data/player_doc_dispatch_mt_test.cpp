// Dispatch through the real network thread and pump: packages that the Python
// game server sends (bodies written by hand from the layouts) are decoded into
// the class of their id and broadcast as 1284 with their header; a body that
// does not decode runs no handler and leaves the wait to its time-out; the
// in-battle envelopes reach their sub-type's class and are broadcast with the
// sub-type in the header; the heartbeat answer sets the clock unseen.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Classes/protocol/message_registry.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "engine_ext/window_functions.h"
#include "tests/Classes/data/road_fixture.h"
#include "tests/support/hex.h"

namespace {

using doc_test::Broadcast;
using doc_test::h16;
using doc_test::h32;

struct Item {
  Item(unsigned id_, std::string body, std::vector<unsigned> words_ = {})
      : id(id_), body_hex(std::move(body)), words(std::move(words_)) {}
  unsigned id;
  std::string body_hex;
  std::vector<unsigned> words;  // PHDR words 0, 1, 2, 4; empty: the length and zeros
};

std::string hex_id(unsigned id) {
  char c[16];
  std::snprintf(c, sizeof c, "0x%x", id);
  return c;
}

// A script that sends the items, in one write, once the client connects.
std::string on_connect(const std::vector<Item>& items) {
  std::string send;
  for (const Item& item : items) {
    if (!send.empty()) send += ", ";
    send += "{\"id\": \"" + hex_id(item.id) + "\", \"body\": \"" + item.body_hex + "\"";
    if (!item.words.empty()) {
      send += ", \"words\": [";
      for (std::size_t i = 0; i < item.words.size(); ++i) send += (i ? ", " : "") + std::to_string(item.words[i]);
      send += "]";
    }
    send += "}";
  }
  return "{\"on_connect\": [{\"send\": [" + send + "]}]}";
}

// A message broadcast with its object, as a window saw it.
struct Seen {
  Broadcast broadcast;
  std::string text;  // the object's fields
};

class DispatchTest : public road_test::RoadTest {
 protected:
  // Connects the game slot to a plain scripted server playing `script`.
  void connect(const std::string& script, bool wait = false) {
    server = scripted_server("game_server.py", script);
    launch();
    put_server(1, 1, server->port());
    journal->inspect = [this](const Broadcast& b, const PHDR&, CMessageBody* body) {
      if (b.header_id == 0xF0F0FE14 || b.header_id == 0xF0F0FE13) return;  // the network thread's own reports
      const protocol::MessageClass* c =
          b.message == WM_SERVER_MESSAGE
              ? protocol::MessageRegistry::instance().find_inbound(b.header_id)
              : protocol::MessageRegistry::game_inside().find(CHANNEL_GAME, b.header_id, protocol::Flow::inbound);
      seen.push_back({b, c ? c->describe(*body) : std::string("?")});
    };
    ASSERT_EQ(0, doc()->connect_master_server(1, 0, wait));
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const Seen& s : seen) out.push_back(std::to_string(s.broadcast.message) + " " + s.text);
    return out;
  }
  std::unique_ptr<testing_support::ScriptedServer> server;
  std::vector<Seen> seen;  // the server's messages
};

TEST_F(DispatchTest, EachIdIsDecodedIntoItsClassAndBroadcastWithItsHeader) {
  struct Row {
    Item item;
    const char* body_class;
    std::string text;
  };
  const std::vector<Row> rows = {
      // Ids that share a class.
      {{0x2035, h32(0) + h32(1) + h32(7) + h32(2) + h16(3)}, "CGetOnlineRewardResponse",
       "CGetOnlineRewardResponse{0, 1, 7, 2, 3}"},
      {{0x2037, h32(0) + h32(0) + h32(9) + h32(0) + h16(0)}, "CGetOnlineRewardResponse",
       "CGetOnlineRewardResponse{0, 0, 9, 0, 0}"},
      {{0x2071, h32(21) + h32(0) + h32(0) + h32(0) + h16(0)}, "CGetOnlineRewardResponse",
       "CGetOnlineRewardResponse{21, 0, 0, 0, 0}"},
      {{0x20a2, h32(0) + h32(4) + h32(5)}, "CBuyJinyinFubenResponse", "CBuyJinyinFubenResponse{0, 4, 5}"},
      {{0x20a4, h32(6) + h32(0) + h32(1)}, "CBuyJinyinFubenResponse", "CBuyJinyinFubenResponse{6, 0, 1}"},
      // 0x2070 is a request id too; received it is the merchant's goods.
      {{0x2070, h32(0) + h32(1) + h32(2) + h32(3) + h16(0) + h32(4) + h32(5)}, "CGetStoreItemsResponse",
       "CGetStoreItemsResponse{0, 1, 2, 3, [0:], 4, 5}"},
      {{0x20ce, h32(2) + h32(99), {28, 5, 6, 7}}, "CUnlockBattleNotify", "CUnlockBattleNotify{2, 99}"},
      {{0x2077, h32(3)}, "CBeKickNotify", "CBeKickNotify{3}"},
  };
  std::vector<Item> items;
  for (const Row& row : rows) items.push_back(row.item);
  connect(on_connect(items));
  ASSERT_TRUE(frames_until([&] { return seen.size() >= rows.size(); }));
  frames(5);
  ASSERT_EQ(rows.size(), seen.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(hex_id(rows[i].item.id));
    const Broadcast& b = seen[i].broadcast;
    EXPECT_EQ(WM_SERVER_MESSAGE, b.message);
    EXPECT_EQ(rows[i].item.id, b.header.id);
    EXPECT_EQ(rows[i].body_class, b.body_class);
    EXPECT_EQ(rows[i].text, seen[i].text);
    if (rows[i].item.words.empty()) {
      EXPECT_EQ(20 + testing_support::from_hex(rows[i].item.body_hex).size(), b.header.length);
      EXPECT_EQ(0u, b.header.word1 | b.header.word2 | b.header.word4);
    } else {
      EXPECT_EQ(28u, b.header.length) << "the header passes as it came";
      EXPECT_EQ(5u, b.header.word1);
      EXPECT_EQ(6u, b.header.word2);
      EXPECT_EQ(7u, b.header.word4);
    }
  }
  EXPECT_EQ(1, doc()->kicked) << "the handler of the kick ran";
  EXPECT_EQ(1, doc()->kick_reason);
}

TEST_F(DispatchTest, ABodyThatDoesNotDecodeRunsNothingAndTheWaitEndsInItsTimeOut) {
  connect(on_connect({
              {0x2077, h16(0)},                             // a kick too short for its word
              {0x2007, h32(0) + h32(10442) + h32(1)},       // player data without its head part
              {0x20a2, h32(0) + h32(4) + h32(5)},           // and one that decodes, after them
          }),
          true);
  CCNotificationLayer* overlay = CCNotificationLayer::instance();
  EXPECT_EQ(0x2007, overlay->awaited_message()) << "the connect waits for the player data";
  // The connect's wait: 1 s before the spinner, 30 s in all, on the frames' clock.
  int spinner_at = -1, timed_out_at = -1;
  for (int n = 1; n <= 1000 && timed_out_at < 0; ++n) {
    frame();
    if (spinner_at < 0 && overlay->is_spinner_shown()) spinner_at = n;
    if (!journal->of(WM_WAIT_RESPONSE_TIMEOUT).empty()) timed_out_at = n;
    if (n == 600) {
      EXPECT_EQ(std::vector<std::string>{"1284 CBuyJinyinFubenResponse{0, 4, 5}"}, texts());
      EXPECT_EQ(0, doc()->kicked) << "no handler ran";
      EXPECT_EQ(0x2007, overlay->awaited_message()) << "no wait ended";
    }
  }
  EXPECT_NEAR(30, spinner_at, 1);
  EXPECT_NEAR(900, timed_out_at, 1);
  const std::vector<Broadcast> timed_out = journal->of(WM_WAIT_RESPONSE_TIMEOUT);
  ASSERT_EQ(1u, timed_out.size());
  EXPECT_EQ(0x2007, timed_out[0].wparam);
  EXPECT_EQ(0, overlay->awaited_message());
  EXPECT_FALSE(overlay->is_spinner_shown());
  EXPECT_EQ(1u, seen.size()) << "nothing more was broadcast";
}

TEST_F(DispatchTest, EnvelopesReachTheirSubTypesClassWithTheSubTypeInTheHeader) {
  const std::string uid = h32(10500);
  connect(on_connect({
      // 0x2059: u32 word; u32 sub-type; u16 length; the sub-message.
      {0x2059, h32(0x11) + h32(27) + h16(4) + uid},
      {0x2059, h32(0x11) + h32(29) + h16(4) + uid},
      // 0x205a: u32 sub-type; u16 length; the sub-message.
      {0x205a, h32(26) + h16(4) + uid},
      {0x205a, h32(28) + h16(4) + uid + h32(0xdead)},  // bytes after the sub-message are not read
      {0x2059, h32(0) + h32(4) + h16(8) + h32(1) + h32(2)},     // a request type
      {0x2059, h32(0) + h32(31) + h16(4) + uid},                // a type of no table
      {0x2059, h32(0) + h32(2) + h16(9) + h32(1) + h32(2)},     // a length past the body
      {0x205a, h32(26) + h16(5) + uid},                         // the same in a notice
      {0x205a, h32(26) + "00"},                                 // shorter than the envelope's head
      {0x2059, h32(0) + h32(2) + h16(8) + h32(1) + h32(2)},
  }));
  ASSERT_TRUE(frames_until([&] { return seen.size() >= 5; }));
  frames(10);
  EXPECT_EQ((std::vector<std::string>{
                "1286 CGIGameAiMasterNotify{10500}",
                "1286 CGIGameAiMasterNotify{10500}",
                "1285 CGIGameAiMasterNotify{10500}",
                "1285 CGIGameAiMasterNotify{10500}",
                "1286 CGIGameSyncResponse{1, 2}",
            }),
            texts());
  ASSERT_EQ(5u, seen.size());
  const unsigned sub_types[] = {27, 29, 26, 28, 2};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(sub_types[i], seen[i].broadcast.header.id) << "a window that keeps the header sees the sub-type";
  }
  EXPECT_EQ(30u, seen[2].broadcast.header.length) << "the rest of the header is the envelope's";
}

TEST_F(DispatchTest, TheHeartbeatAnswerSetsTheClockAndIsNotBroadcast) {
  const unsigned server_time = unsigned(get_cache_rawtime().tv_sec) + 5000;
  // The short answer and a marker first; half a second later the answer and a second marker.
  const std::string script =
      "{\"on_connect\": ["
      "{\"send\": [{\"id\": \"0xF0F0FE10\", \"body\": \"" + h16(0) + "\"}, "
      "{\"id\": \"0x20a2\", \"body\": \"" + h32(0) + h32(0) + h32(1) + "\"}]}, "
      "{\"delay\": 0.5, \"send\": [{\"id\": \"0xF0F0FE10\", \"body\": \"" + h16(0) + h16(0) + h32(server_time) +
      "\"}, {\"id\": \"0x20a2\", \"body\": \"" + h32(0) + h32(0) + h32(2) + "\"}]}]}";
  connect(script);
  auto offset = [] { return long(get_cache_time().tv_sec - get_cache_rawtime().tv_sec); };
  ASSERT_TRUE(frames_until([&] { return !seen.empty(); }));
  EXPECT_EQ(1u, seen.size());
  EXPECT_EQ(0, offset()) << "an answer that does not decode changes nothing";
  ASSERT_TRUE(frames_until([&] { return seen.size() >= 2; }));
  EXPECT_NEAR(5000, offset(), 2);
  EXPECT_EQ((std::vector<std::string>{"1284 CBuyJinyinFubenResponse{0, 0, 1}", "1284 CBuyJinyinFubenResponse{0, 0, 2}"}),
            texts())
      << "the heartbeat answers are not broadcast";
}

}  // namespace
