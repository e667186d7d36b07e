// The configuration hot update through the real network thread, pump and
// window timers against the Python game server, which announces digests of
// real files, pushes lists and cuts real files into chunks: a changed table
// is fetched, written into the update tree and reloaded (1346); matching
// digests (also of the tables the configuration keeps no digest for) fetch
// nothing; a push with delay 0 fires at the next timer update; a table pushed
// twice is fetched twice, and a push during a fetch waits for it; hostile
// chunks leave the packaged table in force.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "Classes/data/global_config.h"
#include "engine_ext/CCTimerManager.h"
#include "tests/Classes/data/config_tree_fixture.h"
#include "tests/Classes/data/road_fixture.h"
#include "tests/support/peer_record.h"

namespace {

constexpr unsigned kUid = 10442;
constexpr unsigned kList = 0x211B, kChunk = 0x211D, kPush = 0x211E;
constexpr unsigned kConfigReloaded = 1346;
constexpr unsigned kHotText = 990001;  // only in the served table
constexpr unsigned kSampleText = 40003;  // in the packaged table

// A text table of exactly 1024 bytes with one text of its own.
std::string served_table() {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n\t<item id=\"990001\">hot text</item>\n"
                    "</root>\n<!--";
  const std::string end = "-->\n";
  xml += std::string(1024 - xml.size() - end.size(), 'x') + end;
  return xml;
}

std::string sample(const std::string& name) { return testing_support::source_dir() + "/data/sample/etc/" + name; }

std::string entry(int index, const std::string& path) {
  return "{\"index\": " + std::to_string(index) + ", \"path\": \"" + path + "\"}";
}

class HotConfigTest : public road_test::RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    std::ofstream(served_path(), std::ios::binary) << served_table();
  }

  std::string served_path() const { return files_.file("string_table2.xml"); }
  std::string written_path() const { return writable_.path() + "/update/etc/string_table2.xml"; }
  bool written() const {
    struct stat st;
    return ::stat(written_path().c_str(), &st) == 0;
  }

  // Logs in at a game server whose road has this "hot" section; the whole
  // configuration is loaded first, so its digests are those of the sample.
  void log_in(const std::string& hot_json) {
    game = road_server("game_server.py",
                       "{\"game\": {\"uid\": " + std::to_string(kUid) + ", \"level\": 12}, \"hot\": " + hot_json + "}");
    launch();
    config()->reload();
    ASSERT_TRUE(log_in_at(game->port()));
  }

  static global_config_t* config() { return singleton_t<global_config_t>::instance(); }

  std::size_t received(unsigned id) const {
    std::size_t n = 0;
    for (const doc_test::Broadcast& b : journal->of(WM_SERVER_MESSAGE)) n += b.header_id == id;
    return n;
  }
  bool until_received(unsigned id, std::size_t count = 1) {
    return frames_until([&] { return received(id) >= count; });
  }
  // The table indexes of the 0x211c requests the server received.
  std::vector<std::string> requests() const {
    std::vector<std::string> out;
    for (const testing_support::PeerRecord& r : game->records("package")) {
      if (r.number("id") == 0x211C) out.push_back(r.text("body"));
    }
    return out;
  }

  testing_support::TempDir files_;
  std::unique_ptr<testing_support::ScriptedServer> game;
};

TEST_F(HotConfigTest, AChangedTableIsFetchedInChunksWrittenReloadedAndAnnounced) {
  log_in("{\"list\": [" + entry(1, sample("string_table.xml")) + ", " + entry(2, served_path()) + ", " +
         entry(14, sample("jewellery_table.xml")) + ", {\"index\": 45, \"digest\": \"00\"}], " +
         "\"tables\": {\"2\": {\"path\": \"" + served_path() + "\", \"chunk\": 1000}}}");
  ASSERT_TRUE(frames_until([&] { return !journal->of(kConfigReloaded).empty(); }));
  EXPECT_EQ(std::vector<std::string>{"00000002"}, requests()) << "only the changed table, once";
  EXPECT_EQ(2u, received(kChunk)) << "1000 and 24 bytes";
  EXPECT_EQ(served_table(), config_tree::read_file(written_path()));
  EXPECT_STREQ("hot text", config()->get_string(kHotText)) << "the reload took the written table";
  EXPECT_EQ(config_tree::md5_hex(served_table()), config()->file_states[2].md5);
  const doc_test::Broadcast reloaded = journal->of(kConfigReloaded).front();
  EXPECT_EQ(0, reloaded.wparam);
  EXPECT_EQ(0, reloaded.lparam);
  EXPECT_EQ(0, doc()->hot.in_progress);
  EXPECT_TRUE(doc()->hot.queue.empty());
}

TEST_F(HotConfigTest, DigestsThatMatchFetchNothingAlsoForTheTablesWithoutAKeptDigest) {
  log_in("{\"list\": [" + entry(1, sample("string_table.xml")) + ", " + entry(7, sample("control_table.xml")) + ", " +
         entry(14, sample("jewellery_table.xml")) + ", " + entry(27, sample("server_table.xml")) + ", " +
         entry(32, sample("goods_exchange.xml")) + ", " + entry(37, sample("chenghao.xml")) + "]}");
  ASSERT_TRUE(until_received(kList));
  frames(10);
  EXPECT_TRUE(doc()->hot.queue.empty());
  EXPECT_EQ(0, doc()->hot.in_progress);
  EXPECT_FALSE(CCTimerManager::shareTimerManager()->has_timer(0, hot_config_state::kTimer)) << "no timer armed";
  EXPECT_TRUE(requests().empty());
  EXPECT_TRUE(journal->of(kConfigReloaded).empty());
}

TEST_F(HotConfigTest, APushWithDelayZeroAsksAtTheNextTimerUpdate) {
  log_in("{\"pushes\": [{\"after\": 0.3, \"delay\": 0, \"list\": [" + entry(2, served_path()) + "]}], " +
         "\"tables\": {\"2\": {\"path\": \"" + served_path() + "\"}}}");
  ASSERT_TRUE(until_received(kPush));
  // The frame that took the push ran the timer update after its pump.
  EXPECT_FALSE(CCTimerManager::shareTimerManager()->has_timer(0, hot_config_state::kTimer));
  EXPECT_EQ(1, doc()->hot.in_progress);
  // Started in that frame: the clock may have passed a second since.
  EXPECT_LE(doc()->hot.start_time, player_doc::now());
  EXPECT_GE(doc()->hot.start_time + 1, player_doc::now());
  ASSERT_TRUE(frames_until([&] { return !journal->of(kConfigReloaded).empty(); }));
  EXPECT_EQ(std::vector<std::string>{"00000002"}, requests());
  EXPECT_STREQ("hot text", config()->get_string(kHotText));
}

TEST_F(HotConfigTest, TheSameTablePushedTwiceIsFetchedTwice) {
  log_in("{\"pushes\": [{\"after\": 0.3, \"delay\": 0, \"repeat\": 2, \"list\": [" + entry(2, served_path()) +
         "]}], \"tables\": {\"2\": {\"path\": \"" + served_path() + "\"}}}");
  ASSERT_TRUE(frames_until([&] { return !journal->of(kConfigReloaded).empty(); }));
  frames(10);
  EXPECT_EQ((std::vector<std::string>{"00000002", "00000002"}), requests());
  EXPECT_EQ(1u, journal->of(kConfigReloaded).size()) << "one reload once the queue is empty";
  EXPECT_TRUE(doc()->hot.queue.empty());
  EXPECT_STREQ("hot text", config()->get_string(kHotText));
}

TEST_F(HotConfigTest, APushDuringAFetchQueuesItsTableAfterTheOneBeingFetched) {
  const std::string three_star = files_.file("three_star_table.xml");
  std::ofstream(three_star, std::ios::binary) << config_tree::read_file(sample("three_star_table.xml")) << "<!-- 2 -->\n";
  log_in("{\"list\": [" + entry(2, served_path()) + "], \"pushes\": [{\"after\": 0.2, \"delay\": 0, \"list\": [" +
         entry(30, three_star) + "]}], \"tables\": {\"2\": {\"path\": \"" + served_path() +
         "\", \"after\": 0.6}, \"30\": {\"path\": \"" + three_star + "\"}}}");
  ASSERT_TRUE(frames_until([&] { return !journal->of(kConfigReloaded).empty(); }));
  frames(10);
  EXPECT_EQ((std::vector<std::string>{"00000002", "0000001e"}), requests()) << "each table asked once, in queue order";
  EXPECT_EQ(served_table(), config_tree::read_file(written_path()));
  EXPECT_EQ(config_tree::read_file(three_star), config_tree::read_file(writable_.path() + "/update/etc/three_star_table.xml"));
  EXPECT_EQ(1u, journal->of(kConfigReloaded).size());
  EXPECT_EQ(0, doc()->hot.in_progress);
}

// Hostile chunks for the one table fetched, and what the server sends for it.
struct Hostile {
  const char* name;
  const char* table;  // the table's entry options
  const char* digest; // an announced digest other than the file's, or null
  const char* warning;
  std::size_t chunks;
  bool reloads;       // the step goes on as after a failed write
};

class HostileChunkTest : public HotConfigTest, public ::testing::WithParamInterface<Hostile> {};

TEST_P(HostileChunkTest, LeavesThePackagedTableInForceAndWritesNothing) {
  const Hostile& h = GetParam();
  const std::string listed = h.digest ? "{\"index\": 2, \"digest\": \"" + std::string(h.digest) + "\"}"
                                      : entry(2, served_path());
  log_in("{\"list\": [" + listed + "], \"tables\": {\"2\": {\"path\": \"" + served_path() +
         "\", \"after\": 0.3, " + h.table + "}}}");
  doc_test::ThreadLog log;  // the chunks come later
  ASSERT_TRUE(until_received(kChunk, h.chunks));
  frames(15);
  EXPECT_FALSE(written());
  EXPECT_STREQ("", config()->get_string(kHotText));
  EXPECT_STREQ("Tip: a general opens at level 15.", config()->get_string(kSampleText));
  EXPECT_EQ(h.reloads, !journal->of(kConfigReloaded).empty());
  EXPECT_EQ(std::vector<std::string>{"00000002"}, requests()) << "nothing is retried";
  EXPECT_EQ(nullptr, doc()->hot.chunk.get());
  EXPECT_NE(std::string::npos, log.text().find(h.warning)) << log.text();
}

INSTANTIATE_TEST_SUITE_P(
    Chunks, HostileChunkTest,
    ::testing::Values(
        Hostile{"GrowingTotal", "\"hostile\": \"growing_total\"", nullptr, "refused: another total", 2, false},
        Hostile{"WrappingOffset", "\"hostile\": \"wrapping_offset\"", nullptr, "refused: bytes past the total", 2,
                false},
        Hostile{"FirstChunkAt500", "\"hostile\": \"first_at_500\"", nullptr, "refused: a first chunk past offset 0",
                2, false},
        Hostile{"WrongIndex", "\"hostile\": \"wrong_index\"", nullptr, "refused: not the table being fetched", 2,
                false},
        Hostile{"FailedChunk", "\"result\": 5", nullptr, "the server failed the chunk (5)", 1, false},
        Hostile{"DigestMismatch", "\"chunk\": 1000", "0123456789abcdef0123456789abcdef", "; not written", 2, true}),
    [](const ::testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); });

}  // namespace
