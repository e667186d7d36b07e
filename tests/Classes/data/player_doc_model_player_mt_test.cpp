// The player data through the real network thread and pump, with bodies the
// Python game server encodes: other players' answers go to the cache and
// never touch the own data, the seventeenth evicts the oldest and a refresh
// keeps its parts and its record; every temporary-info type writes its words,
// and type 1 asks the whole data again, whose answer completes the machine.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/Classes/data/model_fixture.h"
#include "tests/support/peer_record.h"

namespace {

using model_test::Fields;
using model_test::Package;
using model_test::PlayerInfo;

// The ids of the requests that release the scripted answers: log_in takes pairs of a request id
// and its packages, and a test sends the request when it wants that batch. This keeps the stages
// of a test apart, so the state between two batches can be checked.
constexpr unsigned kQaInfo = 0x20F4, kRankEndless = 0x20E2, kPkNearRank = 0x20C2;

// The parts mask says which sections the answer carries, so a test may fill a section that the
// mask leaves out. The two game roles have combat c and 2c, which makes the expected total 3c: 100
// gives 300.
Package other_player(unsigned uid, unsigned parts, const std::string& name = "Other", unsigned combat = 0) {
  PlayerInfo info;
  info.uid = uid;
  info.parts = parts;
  info.kernel_and_calc = model_test::kernel(uid, name, 3).add(model_test::calc(40, 999));
  info.generals = model_test::list({Fields().u32s({0, 14001, 500, 9, 0, 0})});
  info.game_roles = model_test::list({model_test::game_role(1, combat), model_test::game_role(2, 2 * combat)});
  return {0x2007, model_test::player_info(info)};
}

class PlayerModelTest : public model_test::ModelTest {};

// The batches follow the life of the cache: 20001 alone, then 20002 to 20016 to fill it to
// sixteen, then one new uid and one refresh. The new uid comes first in the last batch, so the
// refresh meets a full cache.
TEST_F(PlayerModelTest, OtherPlayersGoToTheCacheWhichEvictsTheOldestOnlyForANewUid) {
  std::vector<Package> sixteen;
  for (unsigned uid = 20002; uid <= 20016; ++uid) sixteen.push_back(other_player(uid, 0x800001));
  log_in({
      {kQaInfo, {other_player(20001, 0x800001, "Guan Yu", 100)}},
      {kRankEndless, sixteen},
      {kPkNearRank, {other_player(20017, 0x800001), other_player(20001, 0x8, "ignored", 7)}},
  });
  player_doc* d = doc();
  const std::string own_name = d->data.own.kernel.name;
  const short own_level = d->quick.m_level;

  d->get_qa_info();
  // The count runs from the login, so each wait adds its batch to the earlier ones: 1 + 1 = 2,
  // then 2 + 15 = 17, then 17 + 2 = 19.
  ASSERT_TRUE(until_received(0x2007, 2));  // the login's own answer, then the other player's
  ASSERT_EQ(1u, d->other_players.count(20001));
  // The raw pointer is held across the later batches, to show that a refresh writes into the same
  // record and does not replace it.
  player_cache_data* guan_yu = d->other_players.at(20001).get();
  EXPECT_STREQ("Guan Yu", guan_yu->kernel.name);
  EXPECT_EQ(0x800001u, guan_yu->parts_flags);
  EXPECT_EQ(300, guan_yu->total_combat) << "the sum of its game roles' combat";
  EXPECT_EQ(guan_yu, d->get_cache_player_info(20001));
  EXPECT_EQ(&d->data.own, d->get_cache_player_info(kUid));
  EXPECT_EQ(own_name, d->data.own.kernel.name) << "another uid never touches the own data";
  EXPECT_EQ(own_level, d->quick.m_level);
  EXPECT_EQ(kUid, d->quick.m_uid);
  EXPECT_EQ(NET_READY, d->net_state());
  ASSERT_FALSE(journal->of(WM_PLAYER_DATA_CHANGED).empty());
  EXPECT_EQ(20001, journal->of(WM_PLAYER_DATA_CHANGED).back().wparam);
  EXPECT_EQ(0xFFFF, journal->of(WM_PLAYER_DATA_CHANGED).back().lparam);

  d->get_rank_endless();
  ASSERT_TRUE(until_received(0x2007, 17));
  ASSERT_EQ(16u, d->other_players.size());
  // 20005 becomes the oldest; 20001 older than the rest but younger than it.
  d->other_players.at(20005)->cache_time -= 100;
  // With 20005 gone, 20001 is the oldest left. If its refresh evicted as a new uid does, it would
  // be the one to go, and the checks of its count and pointer would fail.
  guan_yu->cache_time -= 50;

  d->get_pk_near_rank();
  ASSERT_TRUE(until_received(0x2007, 19));
  EXPECT_EQ(16u, d->other_players.size());
  EXPECT_EQ(0u, d->other_players.count(20005)) << "the seventeenth player evicts the oldest";
  EXPECT_EQ(1u, d->other_players.count(20017));
  ASSERT_EQ(1u, d->other_players.count(20001)) << "a refresh of a cached uid evicts nothing";
  EXPECT_EQ(guan_yu, d->other_players.at(20001).get()) << "and keeps the record where it is";
  // The first answer had 0x800001 and the refresh 0x8, which gives 0x800009. The flag 0x800000
  // stays set although the refresh brought no game roles and the list is now empty, so the flags
  // tell what was ever received, not what is held.
  EXPECT_EQ(0x800009u, guan_yu->parts_flags) << "its parts OR-ed";
  EXPECT_STREQ("Guan Yu", guan_yu->kernel.name) << "a part the refresh does not carry is kept";
  ASSERT_EQ(1u, guan_yu->generals.size());
  EXPECT_EQ(14001u, guan_yu->generals[0].dict);
  EXPECT_TRUE(guan_yu->game_roles.empty()) << "the game roles are always rebuilt";
  EXPECT_EQ(0, guan_yu->total_combat);
}

// The notices come in one batch and many of them write the same words, so the end state alone
// could not show what each type did. The test keeps a copy of the block for each notice and
// compares neighbours.
TEST_F(PlayerModelTest, EachTemporaryInfoTypeWritesItsWords) {
  // x1..x6 of type t are t*10+1 .. t*10+6.
  std::vector<Package> notices;
  // Type 1 is left out because it starts a new request for the whole data; it has its own test
  // below. The order here must be that of the rows table, as both are matched by index.
  const unsigned types[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
  for (unsigned t : types) {
    Fields f;
    // The s16 agrees with the number of words that follow: 6 here, 0 in the type 1 notice, which
    // has none.
    f.u32(t).u16(0).s16(6);
    for (unsigned k = 1; k <= 6; ++k) f.u32(t * 10 + k);
    notices.push_back({0x20A5, f});
  }
  log_in({{kQaInfo, notices}});
  std::vector<tmp_info> after;  // the block as each notice left it
  // The copy is taken inside the broadcast, before the next notice can change the block. The size
  // check further down also proves that each notice broadcasts exactly once.
  journal->inspect = [&](const doc_test::Broadcast& b, const PHDR&, CMessageBody*) {
    if (b.header_id == 0x20A5) after.push_back(doc()->data.tmp);
  };
  const tmp_info initial = doc()->data.tmp;
  catch_log();
  doc()->get_qa_info();
  // The result is stored and asserted only after thread_log is reset, because a failing ASSERT
  // leaves the function at once and would skip the reset.
  const bool all_in = until_received(0x20A5, std::size(types));
  const std::vector<std::string> icons = log_lines("float item");
  thread_log.reset();
  ASSERT_TRUE(all_in);
  ASSERT_EQ(std::size(types), after.size());

  struct Row {
    unsigned type;
    // Keys are a group letter and an index, such as "E10". An empty map, as for type 23, means
    // that no word may change.
    std::map<std::string, unsigned> words;  // what the type sets
  };
  auto x = [](unsigned t, unsigned k) { return t * 10 + k; };
  const Row rows[] = {
      {2, {{"C3", x(2, 1)}, {"B2", x(2, 2)}}},
      {3, {{"E1", x(3, 1)}, {"E2", x(3, 2)}, {"B9", x(3, 3)}, {"C4", x(3, 4)}}},
      {4, {{"B0", x(4, 1)}, {"A7", x(4, 2)}, {"B3", x(4, 3)}, {"B5", x(4, 4)}, {"B6", x(4, 5)}}},
      {5, {{"C6", x(5, 1)}, {"A4", x(5, 2)}, {"B8", x(5, 3)}}},
      {6, {{"B7", x(6, 1)}}},
      {7, {{"C5", x(7, 1)}, {"A3", x(7, 2)}}},
      {8, {{"C0", x(8, 1)}}},
      {9, {{"C1", x(9, 1)}, {"A2", x(9, 2)}, {"E8", x(9, 3)}}},
      {10, {{"C2", x(10, 1)}, {"A2", x(10, 2)}}},
      {11, {{"B0", x(11, 1)}, {"A7", x(11, 2)}, {"B3", x(11, 3)}, {"B5", x(11, 4)}, {"B6", x(11, 5)}}},
      {12, {{"E7", x(12, 1)}}},
      {13, {{"D0", x(13, 1)}, {"D9", x(13, 2)}}},
      {14, {{"E3", x(14, 1)}, {"E4", x(14, 2)}}},
      {15, {{"E5", x(15, 1)}, {"E6", x(15, 2)}}},
      {16, {{"E9", x(16, 1)}}},
      {17, {{"E10", x(17, 1)}}},
      {18, {{"A11", x(18, 1)}, {"D4", x(18, 2)}}},
      {19, {{"D3", x(19, 1)}, {"D6", x(19, 2)}, {"D8", x(19, 3)}, {"D1", x(19, 4)}, {"A8", x(19, 5)}}},
      {20, {{"A12", x(20, 1)}, {"B0", x(20, 2)}}},
      {21, {{"B4", x(21, 1)}, {"A9", x(21, 2)}}},
      {22, {{"E11", x(22, 1)}}},
      {23, {}},
      {24, {{"E14", x(24, 1)}, {"E15", x(24, 2)}, {"E16", x(24, 3)}, {"E17", x(24, 4)}}},
      {25, {{"E14", x(25, 1)}, {"E15", x(25, 2)}, {"E16", x(25, 3)}, {"E17", x(25, 4)}}},
  };
  // The letter picks the array and the rest of the name is parsed as the index: "E10" reads E[10].
  auto word = [](const tmp_info& t, const std::string& name) -> unsigned {
    const int i = std::stoi(name.substr(1));
    switch (name[0]) {
      case 'A': return t.A[i];
      case 'B': return t.B[i];
      case 'C': return t.C[i];
      case 'D': return t.D[i];
      case 'E': return t.E[i];
      case 'F': return t.F[i];
      default: return t.G[i];
    }
  };
  auto all_words = [&](const tmp_info& t) {
    std::map<std::string, unsigned> out;
    // The number of words compared in each group. A word outside these counts would be neither
    // checked nor reported, so they have to cover every name used in the rows.
    const std::pair<char, int> groups[] = {{'A', 13}, {'B', 10}, {'C', 10}, {'D', 10}, {'E', 20}, {'F', 6}, {'G', 5}};
    for (const auto& [letter, count] : groups) {
      for (int i = 0; i < count; ++i) {
        const std::string name = std::string(1, letter) + std::to_string(i);
        out[name] = word(t, name);
      }
    }
    return out;
  };
  // Each row builds on the copy before it, so earlier values must survive: B0 is 41 after type 4,
  // stays so until type 11 makes it 111, and becomes 202 with type 20.
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE("type " + std::to_string(rows[i].type));
    std::map<std::string, unsigned> expected = all_words(i == 0 ? initial : after[i - 1]);
    for (const auto& [name, value] : rows[i].words) expected[name] = value;
    EXPECT_EQ(expected, all_words(after[i])) << "only the type's words change";
  }
  const std::vector<doc_test::Broadcast> changed = journal->of(WM_PLAYER_DATA_CHANGED);
  std::size_t temporary = 0;
  for (const doc_test::Broadcast& b : changed) temporary += b.wparam == long(kUid) && b.lparam == 0x20;
  EXPECT_EQ(std::size(types), temporary) << "every type broadcasts 1288 (own uid, 0x20)";
  // Type 4 writes the same five words as type 11 but shows no icon, and this list of exactly one
  // line proves it. The amount is x6 of type 11: 11 * 10 + 6 = 116.
  EXPECT_EQ(std::vector<std::string>{"float item 12906 amount 116 mode 0"}, icons)
      << "type 11 shows the stamina icon with x6";
}

TEST_F(PlayerModelTest, TypeOneAsksTheWholeDataAgainAndItsAnswerCompletesTheMachine) {
  Fields type1;
  type1.u32(1).u16(0).s16(0);
  log_in({{kQaInfo, {{0x20A5, type1}}}});
  // Both counts are taken after the login, so that its own packages and state changes are not
  // mistaken for those of the notice.
  const std::size_t before = game->records("package").size();
  const std::size_t states_before = states().size();
  doc()->get_qa_info();
  ASSERT_TRUE(until_received(0x2007, 2));
  // A few more frames let the state changes after the answer happen, and would also bring out an
  // unwanted extra one, since the list is compared whole.
  frames(5);
  const std::vector<int> tail(states().begin() + long(states_before), states().end());
  EXPECT_EQ((std::vector<int>{NET_IDLE, NET_PLAYER_DATA, NET_READY}), tail);
  const std::vector<testing_support::PeerRecord> sent = game->records("package");
  // This guards the three indexes below. It is not an equality, so further packages may follow the
  // three.
  ASSERT_LE(before + 3, sent.size());
  EXPECT_EQ(0x20F4, sent[before].number("id"));
  EXPECT_EQ(0x209A, sent[before + 1].number("id"));
  // The body is two big-endian words: 0x28CA is the own uid 10442, then comes the mask 0xFFFF. The
  // request 0x2006 below has the same form with the mask 0xFFFFFF.
  EXPECT_EQ("000028ca0000ffff", sent[before + 1].text("body"));
  EXPECT_EQ(0x2006, sent[before + 2].number("id"));
  EXPECT_EQ("000028ca00ffffff", sent[before + 2].text("body"));
}

}  // namespace

namespace {

// What of the own data each part of the player data changes.
struct OwnSummary {
  // One sample for each part: a value for the head record, counters, statistics and tasks, a
  // length for each list. A new field must also go into the comparison, the printer and summary(),
  // or a change in it passes unseen.
  std::string name;
  unsigned tmp_a0 = 0;
  unsigned long long tongji = 0;
  std::size_t skills = 0, generals = 0, souls = 0, items = 0, game_roles = 0;
  unsigned main_task = 0;
  bool operator==(const OwnSummary& o) const {
    return name == o.name && tmp_a0 == o.tmp_a0 && tongji == o.tongji && skills == o.skills &&
           generals == o.generals && souls == o.souls && items == o.items && game_roles == o.game_roles &&
           main_task == o.main_task;
  }
};

std::ostream& operator<<(std::ostream& out, const OwnSummary& s) {
  return out << "{" << s.name << ", A0 " << s.tmp_a0 << ", tongji " << s.tongji << ", skills " << s.skills
             << ", generals " << s.generals << ", souls " << s.souls << ", items " << s.items << ", roles "
             << s.game_roles << ", main task " << s.main_task << "}";
}

// The values are copied out, so a summary taken during a broadcast is not altered by later
// answers.
OwnSummary summary(const player_doc& d) {
  OwnSummary s;
  s.name = d.data.own.kernel.name;
  s.tmp_a0 = d.data.tmp.A[0];
  s.tongji = d.data.tongji[0].totals[0];
  s.skills = d.data.own.skills.size();
  s.generals = d.data.own.generals.size();
  s.souls = d.data.own.souls.size();
  s.items = d.data.own.items.size();
  s.game_roles = d.data.own.game_roles.size();
  s.main_task = d.data.tasks[0].task_id;
  return s;
}

// The own player data with every part of size n (n records in each list).
model_test::Package own_parts(unsigned parts, unsigned n) {
  // The number n serves as both value and length: 3 gives "Name3", A0 = 3, three records in each
  // list and main task 10003. Answers of different size can thus be told apart in every part.
  PlayerInfo info;
  info.uid = 10442;  // the road's own uid
  info.parts = parts;
  info.kernel_and_calc = model_test::kernel(info.uid, "Name" + std::to_string(n), 1).add(model_test::calc(12, 100));
  info.tmp = model_test::tmp({{"A0", n}});
  std::vector<Fields> skills, generals, souls, items, roles;
  for (unsigned i = 1; i <= n; ++i) {
    skills.push_back(Fields().u32s({16000 + i, 1, 0, 0}));
    generals.push_back(Fields().u32s({0, 14000 + i, 0, 1, 0, 0}));
    souls.push_back(Fields().u32s({600 + i, 7, 1, 0, 0xFFFFFFFF, i, 0}));
    items.push_back(model_test::item(700 + i, 11001, 1));
    roles.push_back(model_test::game_role(i, 10));
  }
  info.skills = model_test::list(skills);
  info.generals = model_test::list(generals);
  info.souls = model_test::list(souls);
  info.items = model_test::list(items);
  // The third word is the kind, and kind 0 goes to task slot 0, the one that summary() reads.
  info.tasks = model_test::list({Fields().u32s({0, 10000 + n, 0, 1, 0, 0})});
  info.game_roles = model_test::list(roles);
  // Only the first u64 carries n, but both blocks are written in full, 2 * (24 + 196) = 440 bytes,
  // because the fields are read by position.
  for (int block = 0; block < 2; ++block) {  // u64[3]; u32[49]
    info.tongji.u64(n).u64(0).u64(0);
    for (int i = 0; i < 49; ++i) info.tongji.u32(0);
  }
  Fields body = model_test::player_info(info);
  return {0x2007, body};
}

TEST_F(PlayerModelTest, EachPartOfTheOwnDataReplacesOnlyItself) {
  // For souls and items this uses the bits 0x100 and 0x20, while the rows below use 0x200 and
  // 0x40. So the test also shows that another bit of the same group replaces the same list.
  constexpr unsigned kAll = 0x1 | 0x2 | 0x8 | 0x10 | 0x100 | 0x20 | 0x1000 | 0x8000 | 0x800000;
  struct Row {
    const char* name;
    unsigned parts;
  };
  const Row rows[] = {
      {"0x1 the head record", 0x1},        {"0x2 the temporary counters", 0x2}, {"0x8000 the statistics", 0x8000},
      {"0x10 the skills", 0x10},           {"0x8 the generals", 0x8},          {"0x700 the souls", 0x200},
      {"0xE0 the items", 0x40},            {"0x1000 the tasks", 0x1000},       {"0x800000 the game roles", 0x800000},
  };
  std::vector<model_test::Package> answers = {own_parts(kAll, 2)};
  for (const Row& row : rows) answers.push_back(own_parts(row.parts, 3));
  log_in({{kQaInfo, answers}});
  std::vector<OwnSummary> after;
  // The hook is set after the login, so its answer is not among the copies: eleven answers are
  // received in all, but ten are summarised.
  journal->inspect = [&](const doc_test::Broadcast& b, const PHDR&, CMessageBody*) {
    if (b.header_id == 0x2007) after.push_back(summary(*doc()));
  };
  doc()->get_qa_info();
  ASSERT_TRUE(until_received(0x2007, 2 + std::size(rows)));
  ASSERT_EQ(1 + std::size(rows), after.size());
  const OwnSummary all2 = {"Name2", 2, 2, 2, 2, 2, 2, 2, 10002};
  EXPECT_EQ(all2, after[0]);
  OwnSummary expected = all2;
  // Matched to the rows by index, so both tables must keep the same order.
  const std::function<void(OwnSummary&)> changes[] = {
      [](OwnSummary& s) { s.name = "Name3"; },  [](OwnSummary& s) { s.tmp_a0 = 3; },
      [](OwnSummary& s) { s.tongji = 3; },      [](OwnSummary& s) { s.skills = 3; },
      [](OwnSummary& s) { s.generals = 3; },    [](OwnSummary& s) { s.souls = 3; },
      [](OwnSummary& s) { s.items = 3; },       [](OwnSummary& s) { s.main_task = 10003; },
      [](OwnSummary& s) { s.game_roles = 3; },
  };
  // The expectation accumulates: after the first row only the name is of size 3, after the last
  // everything is. Unlike a cached player's, the own game roles must outlast the answers that do
  // not carry them.
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].name);
    changes[i](expected);
    EXPECT_EQ(expected, after[i + 1]);
  }
  EXPECT_EQ(kAll | 0x200 | 0x40, doc()->data.own.parts_flags) << "the parts received so far";
}

}  // namespace
