// The own items through the real network thread and pump, with bodies the
// Python game server encodes: the player data fills the item map and its
// index; new items, changes and sales insert, change and delete with their
// 1292 events, and the index stays in step with the map.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "tests/Classes/data/model_fixture.h"

namespace {

using model_test::Fields;
using model_test::item;
using model_test::list;
using model_test::PlayerInfo;

constexpr unsigned kQaInfo = 0x20F4, kRankEndless = 0x20E2;
constexpr unsigned kSword = 11201, kPotion = 11001, kHerb = 11002;

class ItemsTest : public model_test::ModelTest {
 protected:
  std::vector<std::pair<long, long>> item_events() const {
    std::vector<std::pair<long, long>> out;
    for (const doc_test::Broadcast& b : journal->of(WM_ITEM_CHANGED)) out.emplace_back(b.wparam, b.lparam);
    return out;
  }
  // The index as the map says it should be.
  std::map<unsigned, std::vector<unsigned>> index_of_map() const {
    std::map<unsigned, std::vector<unsigned>> out;
    for (const auto& [id, it] : doc()->data.own.items) out[it.base_id].push_back(id);
    return out;
  }
};

TEST_F(ItemsTest, InsertsChangesAndDeletesKeepTheIndexWithTheMap) {
  PlayerInfo own;
  own.uid = kUid;
  own.parts = 0x20;
  own.items = list({item(501, kSword, 1, 0), item(502, kPotion, 5), item(503, kPotion, 2)});
  Fields new_items;  // u16 n, then item_info[n]
  new_items.u16(2).add(item(504, kHerb, 3)).add(item(502, kPotion, 4));
  Fields changes;  // u16 n, then {u32 id, u32 amount}[n]
  changes.u16(3).u32s({502, 0}).u32s({503, 7}).u32s({999, 1});
  Fields sale;  // u32 result; u16 n, then u32[n]; u32; u64
  sale.u32(0).u16(1).u32(501).u32(0).u64(0);
  log_in({{kQaInfo, {{0x2007, model_test::player_info(own)}}},
          {kRankEndless, {{0x202B, new_items}, {0x2102, changes}, {0x2031, sale}}}});
  player_doc* d = doc();

  d->get_qa_info();
  ASSERT_TRUE(until_received(0x2007, 2));
  EXPECT_EQ(3, d->data.own.item_count);
  EXPECT_EQ((std::map<unsigned, std::vector<unsigned>>{{kSword, {501}}, {kPotion, {502, 503}}}), d->data.item_index);
  EXPECT_EQ(7, d->calc_item_amount(kPotion, false));
  EXPECT_EQ(0, d->calc_item_amount(kSword, true)) << "the sword is worn";
  EXPECT_TRUE(item_events().empty()) << "the player data sends no item events";

  d->get_rank_endless();
  ASSERT_TRUE(until_received(0x2031));
  EXPECT_EQ((std::vector<std::pair<long, long>>{
                {504, 0},  // new
                {502, 2},  // a known id: its amount grew
                {502, 1},  // amount 0: removed
                {503, 2},  // changed
                {501, 1},  // sold
            }),
            item_events())
      << "an unknown id in the changes is skipped";
  EXPECT_EQ(nullptr, d->get_item_info(502));
  EXPECT_EQ(nullptr, d->get_item_info(501));
  ASSERT_NE(nullptr, d->get_item_info(503));
  EXPECT_EQ(7u, d->get_item_info(503)->word1);
  EXPECT_EQ(2, d->data.own.item_count);
  EXPECT_EQ((std::map<unsigned, std::vector<unsigned>>{{kPotion, {503}}, {kHerb, {504}}}), d->data.item_index);
  EXPECT_EQ(index_of_map(), d->data.item_index) << "the index lists exactly the items of the map";
  EXPECT_FALSE(d->has_item(kSword));
  EXPECT_TRUE(d->has_item(kHerb));
}

TEST_F(ItemsTest, UpgradesSocketsAndEngravingsChangeTheirItem) {
  PlayerInfo own;
  own.uid = kUid;
  own.parts = 0x20;
  own.items = list({item(501, kSword, 1, 0), item(502, kPotion, 5)});
  // 0x200b: u32 result; u32 uid; u32 new template; u16 level; u16; u32; u64; u16 n materials
  auto upgrade = [](unsigned result, unsigned uid, unsigned base, unsigned level) {
    return Fields().u32s({result, uid, base}).u16(level).u16(0).u32(0).u64(0).u16(0);
  };
  // 0x200f: u32 result; u32 uid; u32; u16 socket; u16 content; u32
  auto socket = [](unsigned uid, unsigned slot, unsigned content) {
    return Fields().u32s({0, uid, 0}).u16(slot).u16(content).u32(0);
  };
  log_in({{kQaInfo, {{0x2007, model_test::player_info(own)}}},
          {kRankEndless,
           {{0x200B, upgrade(0, 501, 11202, 7)}, {0x200F, socket(501, 2, 33)}, {0x200F, socket(501, 3, 44)},
            {0x200B, upgrade(4, 501, 0, 9)}}}});
  player_doc* d = doc();
  d->get_qa_info();
  ASSERT_TRUE(until_received(0x2007, 2));
  d->guide_record[0] = 5;  // the upgrade guide runs
  catch_log();
  d->get_rank_endless();
  const bool in = until_received(0x200B, 2);
  const std::vector<std::string> released = log_lines("release indicate capture");
  thread_log.reset();
  ASSERT_TRUE(in);
  const item_info* sword = d->get_item_info(501);
  ASSERT_NE(nullptr, sword);
  EXPECT_EQ(7u, sword->upgrade) << "a refused upgrade changes nothing";
  EXPECT_EQ(11202u, sword->base_id) << "moved to its new template";
  EXPECT_EQ(0u, sword->equip_pos) << "with the same data";
  EXPECT_EQ((std::map<unsigned, std::vector<unsigned>>{{kPotion, {502}}, {11202, {501}}}), d->data.item_index);
  EXPECT_EQ(33, sword->sockets[2]);
  EXPECT_EQ(0, sword->sockets[0] + sword->sockets[1]) << "socket 3 is not a socket";
  EXPECT_EQ(std::vector<std::string>{"release indicate capture -1"}, released) << "the refusal ends the guide";
  EXPECT_EQ(0, d->guide_record[0]);
}

}  // namespace
