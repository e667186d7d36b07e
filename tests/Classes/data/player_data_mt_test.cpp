// Another player's record as the Python game server's player-data answers
// (0x2007) fill it: the head and generals of a first answer kept by a later
// items-and-souls answer whose mask is OR-ed in, 1288 (uid, 0xFFFF) after
// each, template 14000 for a record without general 0, a full soul bag, and a
// deep copy that a later refresh leaves alone.
#include "Classes/data/player_data.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/Classes/data/model_fixture.h"

namespace {

using model_test::Fields;
using model_test::Package;
using model_test::PlayerInfo;

constexpr unsigned kQaInfo = 0x20F4, kRankEndless = 0x20E2;
constexpr unsigned kOther = 20001;
constexpr unsigned kInBag = 0xFFFFFFFF;

class PlayerRecordTest : public model_test::ModelTest {};

TEST_F(PlayerRecordTest, LaterAnswersAddTheirPartsAndACopyKeepsWhatItWas) {
  PlayerInfo first;
  first.uid = kOther;
  first.parts = 0x1 | 0x8;
  first.kernel_and_calc = model_test::kernel(kOther, "Guan Yu", 3).add(model_test::calc(40, 999));
  first.generals = model_test::list({Fields().u32s({2, 14002, 500, 9, 0, 4})});  // no general 0
  PlayerInfo second;
  second.uid = kOther;
  second.parts = 0xE0 | 0x700;
  std::vector<Fields> souls;
  for (unsigned place = 0; place < 27; ++place) souls.push_back(Fields().u32s({900 + place, 15001, 1, 0, kInBag, place, 1}));
  second.souls = model_test::list(souls);
  second.items = model_test::list({model_test::item(77, 11001, 1)});
  log_in({{kQaInfo, {{0x2007, model_test::player_info(first)}}},
          {kRankEndless, {{0x2007, model_test::player_info(second)}}}});

  player_doc* d = doc();
  d->get_qa_info();
  ASSERT_TRUE(until_received(0x2007, 2));
  player_cache_data* record = d->get_cache_player_info(kOther);
  ASSERT_NE(nullptr, record);
  EXPECT_EQ(0x9u, record->parts_flags);
  EXPECT_EQ(14000u, record->get_mastar_general_dict()) << "no general 0";
  EXPECT_EQ(0, record->get_soul_bag_empty_pos());
  const player_cache_data copy = *record;

  d->get_rank_endless();
  ASSERT_TRUE(until_received(0x2007, 3));
  EXPECT_EQ(0x7E9u, record->parts_flags) << "the masks OR-ed";
  EXPECT_STREQ("Guan Yu", record->kernel.name) << "an answer without 0x1 keeps the head";
  ASSERT_EQ(1u, record->generals.size()) << "and the generals";
  EXPECT_EQ(14002u, record->generals[0].dict);
  ASSERT_NE(nullptr, record->get_item(77));
  EXPECT_EQ(-1, record->get_soul_bag_empty_pos()) << "all 27 places taken";
  record->get_soul(905)->word7 = 0;
  EXPECT_EQ(5, record->get_soul_bag_empty_pos()) << "a soul whose last word is 0 takes no place";

  EXPECT_EQ(0x9u, copy.parts_flags) << "the copy is its own";
  EXPECT_TRUE(copy.items.empty());
  EXPECT_TRUE(copy.souls.empty());
  EXPECT_STREQ("Guan Yu", copy.kernel.name);

  const std::vector<doc_test::Broadcast> refreshes = journal->of(WM_PLAYER_DATA_CHANGED);
  ASSERT_GE(refreshes.size(), 2u);
  for (std::size_t i = refreshes.size() - 2; i < refreshes.size(); ++i) {
    EXPECT_EQ(long(kOther), refreshes[i].wparam);
    EXPECT_EQ(0xFFFF, refreshes[i].lparam);
  }
}

}  // namespace
