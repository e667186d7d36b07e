/*
 * Checks how the attack configuration turns XML text into records, finds them by id and writes
 * them back. The fixture puts a text into a package tree, resets the records and loads it; the
 * tests then read the records directly or through the find_ calls and compare the messages caught
 * by a config_log. The configuration is one shared object, so whatever a test loads has to be
 * cleared again. The last test does the whole round on the sample data: load, look up, write, load
 * again and write again.
 */
#include "Classes/battle/CCRole.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/Classes/data/config_tree_fixture.h"

namespace {

// GoogleTest builds a new fixture object, and with it a new tree, for each test, while cfg refers
// to the one shared configuration. That is why TearDown has to reset the records.
class AtkConfig : public ::testing::Test {
 protected:
  // Loads `text` as "etc/atk.xml" into freshly reset records.
  bool load(const std::string& text) {
    tree.put_package("etc/atk.xml", text);
    // A failed load keeps the records it finds, so without this reset a test could read values
    // left by an earlier load.
    cfg.reset();
    return cfg.load("atk.xml");
  }
  void TearDown() override { cfg.reset(); }
  config_tree tree;
  config_& cfg = config_::get();
};

TEST_F(AtkConfig, ASectionOfAmountThreeTakesIdsZeroToThreeAndRefusesTheRest) {
  config_log log;
  ASSERT_TRUE(load("<root><atk amount='3'>"
                   "<item id='0' n='a'/><item id='3' n='d' mp='7'/><item id='4' n='e'/><item id='-1'/>"
                   "<item id='70000'/><item n='no id'/></atk></root>"));
  EXPECT_EQ(cfg.atk_amount, 3);
  // The amount works as the highest id and not as a count: 3 gives the four records 0 to 3, and 4
  // is the first id refused.
  ASSERT_EQ(cfg.atks.size(), 4u);
  EXPECT_EQ(cfg.atks[3].id, 3);
  EXPECT_EQ(cfg.atks[3].mp, 7);
  EXPECT_STREQ(cfg.atks[0].name, "a");
  EXPECT_EQ(cfg.atks[1].id, -1) << "a record no item filled keeps its default";
  const std::string text = log.text();
  for (const char* refused : {"item id 4 refused", "item id -1 refused", "item id 70000 refused", "item id (none) refused"}) {
    EXPECT_NE(text.find(refused), std::string::npos) << refused;
  }
}

TEST_F(AtkConfig, LookUpsRefuseMinusOneAndIdsAtOrBeyondTheAmount) {
  ASSERT_TRUE(load("<root><atk amount='3'><item id='2'/><item id='3'/></atk><bullet amount='1'><item id='0'/></bullet>"
                   "<move amount='2'/><limit amount='1'/></root>"));
  config_log log;
  EXPECT_NE(cfg.find_atk(2, "t"), nullptr);
  // The look-ups are stricter than the load: with amount 3 the item with id 3 is stored, yet
  // find_atk(3) gives null. The other sections have smaller amounts, so these ids are out of range
  // for them as well.
  for (int id : {-1, 3, 4, 70000}) {
    EXPECT_EQ(cfg.find_atk(id, "t"), nullptr) << id;
    EXPECT_EQ(cfg.find_move(id, "t"), nullptr) << id;
    EXPECT_EQ(cfg.find_limit(id, "t"), nullptr) << id;
    EXPECT_EQ(cfg.find_bullet(id, "t"), nullptr) << id;
  }
  EXPECT_NE(log.text().find("t id overflow, atk_id 70000"), std::string::npos);
}

TEST_F(AtkConfig, MissingAttributesGiveTheDefaults) {
  ASSERT_TRUE(load("<root><bullet amount='0'><item id='0'><test><one><item/></one></test></item></bullet>"
                   "<atk amount='0'><item id='0'/></atk><general><item id='7'/></general></root>"));
  // An amount of 0 still holds record 0. at() throws if no phase was read, so the test fails here
  // instead of reading a phase that does not exist.
  const atk_one& one = cfg.bullets[0].test.ones.at(0);
  EXPECT_FLOAT_EQ(one.dt, 1.0f);
  EXPECT_FLOAT_EQ(one.int_, 0.2f);
  EXPECT_FLOAT_EQ(one.fdt, 0.1f);
  EXPECT_FLOAT_EQ(one.lm, 0.2f);
  EXPECT_FLOAT_EQ(one.lact, 0.0f);
  EXPECT_EQ(cfg.bullets[0].test.max, 20);
  EXPECT_EQ(cfg.atks[0].dx, 180);
  EXPECT_EQ(cfg.atks[0].dz, 100);
  EXPECT_EQ(cfg.atks[0].ar, 500);
  EXPECT_EQ(cfg.atks[0].ar1, 500);
  // General entries are found by the id they carry and not by position: this section has a single
  // item, with id 7, and no amount.
  const general_atk* g = cfg.find_general(7);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->seq, -1) << "no seq: no chain";
  EXPECT_EQ(g->skill[4], -1);
  EXPECT_FLOAT_EQ(g->f[0], 0.086f);
  EXPECT_FLOAT_EQ(g->f[3], 1.4f);
  EXPECT_FLOAT_EQ(g->down, 1.0f);
  EXPECT_EQ(g->ig, 80);
  EXPECT_FLOAT_EQ(g->ix, 0.0f) << "no move: the role cannot walk";
  EXPECT_FLOAT_EQ(g->iz, 0.0f);
  EXPECT_FLOAT_EQ(cfg.g, 5.0f);
}

TEST_F(AtkConfig, GeneralEntries) {
  config_log log;
  const std::string name300(300, 'n');
  ASSERT_TRUE(load("<root><general>"
                   "<item id='1' n='first' ig='30'><move ix='6' iz='4'/><feel f0='x' f1='0.7'/></item>"
                   "<item id='1' down='2'><atk seq='4' skill2='9'/></item>"
                   "<item id='2' ai='9'><move ix='6' iy='5' iz='4'/></item>"
                   "<item id='3' n='" + name300 + "'/>"
                   "</general></root>"));
  const general_atk* one = cfg.find_general(1);
  ASSERT_NE(one, nullptr);
  EXPECT_FLOAT_EQ(one->iy, 4.0f) << "iy 0 is the smaller of ix and iz";
  // Unreadable text differs from a missing attribute: f0='x' gives 0, while an absent f0 gives the
  // default 0.086.
  EXPECT_FLOAT_EQ(one->f[0], 0.0f) << "a feel that is not a number";
  EXPECT_FLOAT_EQ(one->f[1], 0.7f);
  // The two items with id 1 merge into one entry. An attribute the second leaves out keeps the
  // first one's value, so ig stays 30 and does not fall back to its default of 80.
  EXPECT_EQ(one->ig, 30) << "the repeated id refills the first entry";
  EXPECT_FLOAT_EQ(one->down, 2.0f);
  EXPECT_EQ(one->seq, 4);
  EXPECT_EQ(one->skill[2], 9);
  EXPECT_STREQ(one->name, "first") << "the second item has no n";
  EXPECT_FLOAT_EQ(cfg.find_general(2)->iy, 5.0f);
  EXPECT_EQ(cfg.find_general(2)->ai, 0) << "an ai outside 0..5";
  EXPECT_NE(log.text().find("ai 9 read as 0"), std::string::npos);
  // The 300 characters come back as 255: a longer name is cut and its item is still taken.
  EXPECT_EQ(std::string(cfg.find_general(3)->name), std::string(255, 'n'));
  EXPECT_EQ(cfg.find_general(4), nullptr);
}

TEST_F(AtkConfig, AParseFailureKeepsTheRecordsAndLogs) {
  ASSERT_TRUE(load("<root><atk amount='1'><item id='1' mp='5'/></atk></root>"));
  config_log log;
  // The text ends inside the open atk element, so parsing fails. Its amount of 2 must not reach
  // the records, which keep amount 1 and the mp of 5.
  tree.put_package("etc/atk.xml", "<root><atk amount='2'>");
  EXPECT_FALSE(cfg.load("atk.xml"));
  EXPECT_EQ(cfg.atk_amount, 1);
  EXPECT_EQ(cfg.atks[1].mp, 5);
  EXPECT_NE(log.text().find("init loading [" + tree.package_path("etc/atk.xml") + "] failed"), std::string::npos);
  EXPECT_FALSE(cfg.load("missing.xml"));
}

TEST_F(AtkConfig, TheSampleLoadsCleanAndWritingThenLoadingGivesTheSameRecords) {
  tree.copy_sample();
  config_log log;
  ASSERT_TRUE(cfg.reload());
  EXPECT_EQ(log.text(), "");
  for (int role : {14000, 14001, 14002, 14003, 14011, 14012, 14013, 14014, 14015, 14016, 14503, 20001, 20002, 20003}) {
    EXPECT_NE(cfg.find_general(role), nullptr) << role;
  }
  // Every id the sample names is one its look-ups accept.
  for (const atk_c& a : cfg.atks) {
    for (int b : a.bullets) EXPECT_NE(cfg.find_bullet(b, "sample"), nullptr) << a.id;
    for (int m : a.moves) EXPECT_NE(cfg.find_move(m, "sample"), nullptr) << a.id;
    for (int l : a.limits) EXPECT_NE(cfg.find_limit(l, "sample"), nullptr) << a.id;
  }
  for (const skill_atk& s : cfg.skills) {
    // A negative id marks a record that no item filled, so there is no attack to look up for it.
    if (s.id >= 0) {
      EXPECT_NE(cfg.find_atk(s.atk_id, "sample"), nullptr) << s.id;
    }
  }
  EXPECT_GT(cfg.bullets[4].dl, 0.0f) << "a delayed bullet";
  EXPECT_EQ(cfg.bullets[4].test.ones.size(), 2u) << "several hit phases";

  // Write, load what was written (the update tree shadows the package),
  // write again: any field lost on the way would show in the second file.
  ASSERT_TRUE(cfg.write("atk.xml"));
  // The text is kept in memory because the second write goes to the same path and replaces the
  // file.
  const std::string first = config_tree::read_file(tree.update_path("etc/atk.xml"));
  const int atk_amount = cfg.atk_amount;
  const float f1 = cfg.find_general(14001)->f[1];
  // Without this reset, a field lost in writing could keep its value from the first load and the
  // comparison would still succeed.
  cfg.reset();
  ASSERT_TRUE(cfg.load("atk.xml"));
  EXPECT_EQ(cfg.atk_amount, atk_amount);
  EXPECT_FLOAT_EQ(cfg.find_general(14001)->f[1], f1);
  EXPECT_EQ(cfg.bullets[4].moves.size(), 2u);
  ASSERT_TRUE(cfg.write("atk.xml"));
  EXPECT_EQ(config_tree::read_file(tree.update_path("etc/atk.xml")), first);
  // Two equal files could still share a wrong layout, so the indent, the order of the attributes
  // and the three decimals are checked on their own.
  EXPECT_NE(first.find("\t\t<item id=\"3\" n=\"cut four\" oa=\"0\" mp=\"0\" dx=\"180\" dz=\"50\""), std::string::npos);
  EXPECT_NE(first.find("dl=\"0.400\""), std::string::npos) << "floats with three decimals";
}

}  // namespace
