// The inlay and engraving hint marks over the sample's tables (a wing's
// engraving stone added in a scratch package tree) and an own model set by
// hand: general 0 is on battle, general 1 is not.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/file_utils.h"
#include "tests/Classes/data/config_tree_fixture.h"
#include "tests/Classes/data/sample_doc_fixture.h"

namespace {

// All ones in the wearer word means no general wears the item, so it lies in the bag; hold passes
// it unless a case names a wearer.
constexpr unsigned kBag = 0xFFFFFFFF;
// Sample templates: 11301 a type-1 equipment with socket kinds {1, 2, none},
// 11201 a type-1 equipment without sockets, 11206 type 6, 12001 type 7.
// Socket kind 1 takes 12001 at level 1 for 5000 money and 5 gold, 12002 at
// level 2; kind 2 takes 12011 at level 1, and kind 1 ends at level 3.
constexpr unsigned kSocketed = 11301, kPlain = 11201, kType6 = 11206, kWing = 12001;

// A case is an equipment from item, a stack of stones or gems from hold and the two balances from
// money. The hint queries read all of them from the own model, so a case has to set each part it
// depends on.
class GemHintTest : public SampleDocTest {
 protected:
  void SetUp() override {
    SampleDocTest::SetUp();
    // The assets root has to point at the scratch tree before the reload below, or the
    // configuration would be read without the added wing stone.
    engine::FileUtils::instance()->setAssetsRoot(tree_.package_path(""));
    tree_.copy_sample();
    // Types 1 to 5 have the sample's stones (type 1: 15002); type 7 gets 15008.
    std::string totems = config_tree::read_file(tree_.package_path("etc/totem_table.xml"));
    // The text replaced is ten characters long. Should the sample lose it, find gives npos and
    // replace throws out_of_range, so the fixture stops instead of running on an unchanged table.
    totems.replace(totems.find("amount=\"6\""), 10, "amount=\"8\"");
    totems.replace(totems.find("</rules>"), 0, "<item src=\"7\" totem=\"15008\" />");
    tree_.put_package("etc/totem_table.xml", totems);
    config()->reload();
    for (unsigned id : {0u, 1u}) doc->data.own.generals.push_back(general_info{id, 14000, 0, 1, 0, id == 0 ? 4u : 3u});
  }
  // Returns the stored entry, not the local copy, so a caller can go on to set its sockets, amount
  // or engraving word in place. An id used twice replaces the earlier item.
  item_info& item(unsigned id, unsigned template_id, unsigned wearer) {
    item_info i{};
    i.uid = id;
    i.base_id = template_id;
    i.word1 = 1;
    i.equip_pos = wearer;
    return doc->data.own.items[id] = i;
  }
  // Also lists the id under its template in item_index, which item alone does not do. An amount of
  // 0 still leaves an entry, so the rows without a gem or stone hold an empty stack.
  void hold(unsigned id, unsigned template_id, unsigned amount, unsigned wearer = kBag) {
    item(id, template_id, wearer).word1 = amount;
    doc->data.item_index[template_id].push_back(id);
  }
  void money(unsigned long long coins, unsigned gold) {
    doc->data.own.kernel.value64 = coins;
    doc->data.own.kernel.counter_0x2 = gold;
  }

  config_tree tree_;
};

TEST_F(GemHintTest, ASocketNeedsItsNextGemHeldUnwornAndBothCostsOfItsNextLevel) {
  struct Row {
    const char* what;
    unsigned wearer;
    unsigned short sockets[3];
    unsigned gem, gem_amount, gem_wearer;
    unsigned long long coins;
    unsigned gold;
    int hint;
  };
  // Each refusal sits next to a passing row. With sockets {3, 0, 0} kind 1 is at its end, so the
  // hint can come only from the second socket: 12011, 5000 money and 5 gold for its level 1.
  const Row rows[] = {
      {"level 1 of kind 1: gem, money and gold", 0, {0, 0, 0}, 12001, 1, kBag, 5000, 5, 1},
      {"money short", 0, {0, 0, 0}, 12001, 1, kBag, 4999, 5, 0},
      {"gold short", 0, {0, 0, 0}, 12001, 1, kBag, 5000, 4, 0},
      {"the gem is worn", 0, {0, 0, 0}, 12001, 1, 0, 5000, 5, 0},
      {"no gem", 0, {0, 0, 0}, 12001, 0, kBag, 5000, 5, 0},
      {"the gem of the level it has", 0, {1, 0, 0}, 12001, 1, kBag, 9000, 9, 0},
      {"level 2 of kind 1", 0, {1, 0, 0}, 12002, 1, kBag, 10000, 10, 1},
      {"kind 1 is at its top level", 0, {3, 0, 0}, 12003, 1, kBag, 99999, 99, 0},
      {"the second socket (kind 2)", 0, {3, 0, 0}, 12011, 1, kBag, 5000, 5, 1},
      {"the third socket has no kind", 0, {3, 3, 0}, 12001, 1, kBag, 99999, 99, 0},
      {"a general not on battle", 1, {0, 0, 0}, 12001, 1, kBag, 5000, 5, 0},
      {"not worn", kBag, {0, 0, 0}, 12001, 1, kBag, 5000, 5, 0},
  };
  for (const Row& r : rows) {
    doc->data.own.items.clear();
    // The index goes together with the items: hold appends to it, so ids of earlier rows would
    // pile up under their templates.
    doc->data.item_index.clear();
    item_info& socketed = item(1, kSocketed, r.wearer);
    for (int k = 0; k < 3; ++k) socketed.sockets[k] = r.sockets[k];
    hold(2, r.gem, r.gem_amount, r.gem_wearer);
    money(r.coins, r.gold);
    EXPECT_EQ(r.hint, doc->is_can_inlay_equip(1, -1, -1)) << r.what;
  }
}

TEST_F(GemHintTest, TheInlayHintsChooseTheItemsByTypeAndGeneral) {
  item(1, kSocketed, 0);
  item(3, kPlain, 0);  // no socket: never a case
  hold(2, 12001, 1);
  money(5000, 5);
  struct Row {
    const char* what;
    int got, hint;
  };
  // The queries run while this array is built, so items and money must be in place above it. A
  // general of -1 means any general to is_can_inlay_equip, but is_can_inlay_equip2 finds nothing
  // with it.
  const Row rows[] = {
      {"its type", doc->is_can_inlay_equip(1, -1, -1), 1},
      {"another type", doc->is_can_inlay_equip(2, -1, -1), 0},
      {"every type but wings", doc->is_can_inlay_equip(0, 7, -1), 1},
      {"every type but its own", doc->is_can_inlay_equip(0, 1, -1), 0},
      {"its general", doc->is_can_inlay_equip(0, 7, 0), 1},
      {"another general", doc->is_can_inlay_equip(0, 7, 1), 0},
      {"one type, its general", doc->is_can_inlay_equip2(1, 0), 1},
      {"one type, no general", doc->is_can_inlay_equip2(1, -1), 0},
      {"one type, another general", doc->is_can_inlay_equip2(1, 1), 0},
  };
  for (const Row& r : rows) EXPECT_EQ(r.hint, r.got) << r.what;
}

// The sample's engraving levels: level 0 ends at 3 stones, ... level 5 at 20,
// level 6 (2 stones an engraving, 14000 money) at 24, level 19 at 100.
TEST_F(GemHintTest, AnEngravingNeedsALevelLeftToFillItsStonesAndItsMoney) {
  struct Row {
    const char* what;
    unsigned template_id, engraved, stones;
    unsigned long long coins;
    int hint;
  };
  // The engraving word counts stones already set: at 20 the item is in level 6, where one stone is
  // too few and two with 14000 money pass. 0x80000000 would turn negative as an int and must not
  // pass for a low level.
  const Row rows[] = {
      {"level 0: one stone, 2000", kPlain, 0, 1, 2000, 1},
      {"money short", kPlain, 0, 1, 1999, 0},
      {"no stone", kPlain, 0, 0, 2000, 0},
      {"level 6 takes two stones", kPlain, 20, 1, 14000, 0},
      {"two stones for level 6", kPlain, 20, 2, 14000, 1},
      {"the last level full", kPlain, 100, 9, 99999, 0},
      {"an engraving word past an int", kPlain, 0x80000000, 9, 99999, 0},
      {"type 6 has no stone", kType6, 0, 9, 99999, 0},  // its pair is unset
  };
  for (const Row& r : rows) {
    doc->data.own.items.clear();
    doc->data.item_index.clear();
    item(1, r.template_id, 0).word3 = r.engraved;
    hold(2, 15002, r.stones);
    money(r.coins, 0);
    const unsigned type = r.template_id == kType6 ? 6 : 1;
    // The query for one type and the one for every type but 7 have to agree, since the item under
    // test is the only equipment worn.
    EXPECT_EQ(r.hint, doc->is_can_grave_equip2(int(type), -1)) << r.what;
    EXPECT_EQ(r.hint, doc->is_can_grave_equip(0, 7, -1)) << r.what;
  }
}

TEST_F(GemHintTest, TheEngravingHintsLeaveWingsOutOfTheWholeAndChooseByGeneral) {
  item(1, kWing, 0);
  hold(2, 15008, 1);
  money(2000, 0);
  EXPECT_EQ(1, doc->is_can_grave_equip2(7, -1)) << "a wing of its own";
  EXPECT_EQ(0, doc->is_can_grave_equip(0, -1, -1)) << "never in the whole";
  item(3, kPlain, 1);
  hold(4, 15002, 1);
  EXPECT_EQ(0, doc->is_can_grave_equip(0, -1, -1)) << "a general not on battle";
  // Moving the same item from general 1 to general 0 is the only change, so the hint below comes
  // from the wearer being on battle.
  doc->data.own.items[3].equip_pos = 0;
  EXPECT_EQ(1, doc->is_can_grave_equip(0, -1, 0));
  EXPECT_EQ(0, doc->is_can_grave_equip(0, -1, 1));
  EXPECT_EQ(0, doc->is_can_grave_equip2(1, 1));
  EXPECT_EQ(0, doc->is_can_grave_equip2(8, -1)) << "not an equipment type";
}

}  // namespace
