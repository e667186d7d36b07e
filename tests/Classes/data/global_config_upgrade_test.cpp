/*
 * Loads one upgrade table with compose, equipment, skill, slot, wing and quality sections, plus a
 * level table, and checks the rule that each lookup finds. The fixture loads both files afresh
 * before each test and keeps the warnings of the first load. Equipment, skill and slot lookups go
 * through an id map before they reach a rule, while compose, wing and quality rules are found by
 * their own id. The next-upgrade lookup joins the two files: it takes the quality rule from one
 * and the level rows from the other.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/data/global_config.h"
#include "tests/Classes/data/config_tree_fixture.h"

namespace {

// Many rows here are meant to be refused or outranked: repeated ids, levels past the amount of
// their rule, a material of amount 0 and a fifth material. The tests rely on these exact ids and
// numbers, so a change to a row can empty a check of its meaning.
const char* const upgrade_table =
    "<root>"
    "<compose>"
    "  <rule build='12002' amount='1' x='500'><material>"
    "    <item id='12001' amount='3' p='100'/><item id='12901' amount='0'/><item id='11003' amount='2' p='90'/>"
    "  </material></rule>"
    "  <note build='12003' x='9'><material>"  // every sibling after the first rule counts
    "    <item id='1' amount='1'/><item id='2' amount='1'/><item id='3' amount='1'/><item id='4' amount='1'/>"
    "    <item id='5' amount='1'/>"
    "  </material></note>"
    "  <rule build='12002' x='1'/>"
    "</compose>"
    "<upgrade>"
    "  <equipment><map><item i='11201' id='1'/><item i='5' id='1'/></map>"
    "    <rule id='1' start='1' amount='3'><item lv='1' c='10'/><item lv='3' c='30'/><item lv='4' c='-1'/></rule>"
    "    <rule id='11299' start='1' amount='1'><item lv='1' c='5'/></rule>"
    "  </equipment>"
    "  <skill><map><item i='5' id='2'/><item i='16011' id='100'/></map>"
    "    <rule id='100' amount='2'><item lv='1' c='200' h1='3' plv='10'/><item lv='2' c='-1'/></rule>"
    "    <rule id='1' amount='1'><item lv='0' c='111'/></rule>"
    "    <rule id='16012' amount='1'><item lv='0' c='7'/></rule>"
    "  </skill>"
    "  <slot><map><item i='1' id='501'/></map>"
    "    <rule id='501'><item lv='0' id='0'/><item lv='2' id='12002' c='5000' m='5'/><item lv='1' id='12001'/>"
    "      <item lv='16' id='-1'/></rule>"
    "    <rule id='102'><item lv='0' id='12011'/></rule>"
    "  </slot>"
    "  <wing>"
    "    <rule id='1' amount='10' dict='11004' lv='20' del='1' dst='2'><item lv='0' c='100'/><item lv='1' c='200'/>"
    "      <item lv='1' c='999'/></rule>"
    "    <rule id='1' dict='1'/>"
    "    <rule id='2' dict='11005'/>"
    "  </wing>"
    "</upgrade>"
    "<quality><equipment><item src='11201' dst='11301' lv0='10' lv1='1'/></equipment></quality>"
    "</root>";

// Level rules for the next-upgrade walk: 11201 has levels 1-10, 11301 levels 0-5.
const char* const level_table =
    "<root><level><equipment>"
    "  <rule id='11201' start='1' amount='10'><item lv='10' p0='100'/><item lv='9' p0='90'/></rule>"
    "  <rule id='11301' start='0' amount='6'><item lv='1' p0='1001'/></rule>"
    "  <rule id='11202' start='1' amount='2'><item lv='2' p0='22'/></rule>"
    "</equipment></level></root>";

class GlobalConfigUpgrade : public ::testing::Test {
 protected:
  // The log text is taken between the two loads, so warnings holds only what the upgrade table
  // caused. A failed ASSERT here keeps the test body from running on a half-loaded config.
  void SetUp() override {
    tree.put_package("etc/upgrade_table.xml", upgrade_table);
    tree.put_package("etc/level_table.xml", level_table);
    config_log log;
    ASSERT_TRUE(config.load_upgrade_table("upgrade_table.xml"));
    warnings = log.text();
    ASSERT_TRUE(config.load_level_table("level_table.xml"));
  }
  // Members are built in this order and destroyed in reverse, so the tree exists before config and
  // outlives it.
  config_tree tree;
  global_config_t config;
  std::string warnings;
};

TEST_F(GlobalConfigUpgrade, ComposeMaterials) {
  const config_compose_item* gem = config.get_compose_item_rule(12002);
  ASSERT_NE(gem, nullptr);
  EXPECT_EQ(gem->x, 500) << "the first rule of a build wins";
  ASSERT_EQ(gem->material_count, 2) << "a material of amount 0 takes no place";
  EXPECT_EQ(gem->materials[0].id, 12001);
  // Materials are packed as they are accepted: 12901 is dropped for its amount of 0, and 11003,
  // third in the file, moves up to index 1.
  EXPECT_EQ(gem->materials[1].id, 11003);
  EXPECT_EQ(gem->materials[1].p, 90);
  const config_compose_item* five = config.get_compose_item_rule(12003);
  ASSERT_NE(five, nullptr);
  // Rule 12003 lists five materials for places 0 to 3. The fifth would take index 4, so it is
  // refused with a warning while the first four stay.
  EXPECT_EQ(five->material_count, 4) << "the fifth material is rejected";
  EXPECT_EQ(five->materials[3].id, 4);
  EXPECT_NE(warnings.find("compose material 4 is outside 0..3, row rejected"), std::string::npos) << warnings;
  EXPECT_EQ(config.get_compose_item_rule(1), nullptr);
}

TEST_F(GlobalConfigUpgrade, EquipmentNeedsTheIdMapAndOthersFallBack) {
  // 11299 has a rule of its own id but no map entry: no upgrade rule.
  EXPECT_EQ(config.get_item_update_rule(11299), nullptr);
  EXPECT_EQ(config.get_item_update_rule_ex(11299, 1), nullptr);
  ASSERT_NE(config.get_item_update_rule(11201), nullptr);
  struct Case {
    // The rule starts at level 1 with amount 3, so it covers levels 1 to 3. Level 2 has no item
    // and costs 0, which is not the same as having no row. The marker for none is -2 because the
    // table itself contains a cost of -1.
    int lv, cost;  // -2: none
  } cases[] = {{0, -2}, {1, 10}, {2, 0}, {3, 30}, {4, -2}};
  for (const Case& c : cases) {
    const int* cost = config.get_item_update_rule_ex(11201, c.lv);
    EXPECT_EQ(cost ? *cost : -2, c.cost) << c.lv;
  }
  // Key 5 is mapped by both the equipment and the skill section: the
  // equipment section's entry (rule 1) serves both.
  EXPECT_EQ(config.get_item_update_rule(5), config.get_item_update_rule(11201));
  ASSERT_NE(config.get_skill_update_rule(5), nullptr);
  // The skill section maps 5 to rule 2, but the earlier equipment entry maps it to rule 1. Rule 1
  // is then looked up among the skill rules, where its level 0 row costs 111, and not among the
  // equipment rules.
  EXPECT_EQ(config.get_skill_update_rule(5)->rows[0].c, 111);
  // A skill without a map entry uses the rule of its own id.
  ASSERT_NE(config.get_skill_update_rule(16012), nullptr);
  EXPECT_EQ(config.get_skill_update_rule(16012)->rows[0].c, 7);
  const config_update_skill* skill = config.get_skill_update_rule(16011);
  ASSERT_NE(skill, nullptr);
  // Rule 100 has no start, so its levels count from 0 and lv 1 is rows[1].
  EXPECT_EQ(skill->rows[1].plv, 10);
  EXPECT_EQ(skill->rows.size(), 2u) << "lv 2 of a 2-row rule was rejected";
}

TEST_F(GlobalConfigUpgrade, SlotsAndGems) {
  const config_update_slot* slot = config.get_slot_update_rule(1);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->count, 3) << "lv 16 is rejected";
  // Rows are found by level and not by their place in the file: lv 2 stands before lv 1 there, yet
  // index 2 gives the row with cost 5000.
  EXPECT_EQ(config.get_slot_update_rule_ex(1, 2)->c, 5000);
  EXPECT_EQ(config.get_slot_update_rule_ex(1, 3), nullptr);
  // Slot 2's key 102 has no map entry: the rule of the key itself, but no rows by index.
  ASSERT_NE(config.get_slot_update_rule(2), nullptr);
  EXPECT_EQ(config.get_slot_update_rule_ex(2, 0), nullptr);
  struct Case {
    unsigned slot;
    int i, dict;
  } cases[] = {{1, 0, 0}, {1, 1, 12001}, {1, 2, 12002}, {1, 15, 0}, {1, 16, 0}, {1, -1, 0}, {2, 0, 12011}, {3, 0, 0}};
  // The result is 0 whenever there is no gem id: a row whose id is 0, a level without a row, an
  // index outside 0 to 15, or an unknown slot such as 3. Slot 2 still gives 12011, although the
  // row lookup above returns null for it.
  for (const Case& c : cases) EXPECT_EQ(config.get_diamond_dict(c.slot, c.i), c.dict) << c.slot << "/" << c.i;
}

TEST_F(GlobalConfigUpgrade, WingRulesInFileOrder) {
  const wing_update_rule* wing = config.get_wing_update_rule(1);
  ASSERT_NE(wing, nullptr);
  EXPECT_EQ(wing->dict, 11004) << "the first rule of an id";
  EXPECT_EQ(wing->del, 1);
  EXPECT_EQ(config.get_wing_update_rule(1, 1)->c, 200) << "the first row of a level";
  // The rule says amount='10', but level 2 has no item and gives null. Equipment rules differ
  // here, as a gap inside their range gives a row with cost 0.
  EXPECT_EQ(config.get_wing_update_rule(1, 2), nullptr);
  EXPECT_EQ(config.get_wing_update_rule(2)->dict, 11005);
  EXPECT_EQ(config.get_wing_update_rule(3), nullptr);
  EXPECT_EQ(config.get_wing_update_rule(3, 0), nullptr);
}

TEST_F(GlobalConfigUpgrade, NextUpgradeThroughTheQualityRule) {
  const config_equip_quality* quality = config.get_quality_rule(11201);
  ASSERT_NE(quality, nullptr);
  EXPECT_EQ(quality->dst, 11301);
  // The quality rule of 11201 has lv0='10' and lv1='1': at level 10 the item turns into 11301 at
  // level 1, whose row has p0 1001. At level 9 the rule does not apply yet, so the answer is row
  // 10 of 11201. 11202 has no quality rule and ends with its own level 2.
  ASSERT_NE(config.get_equip_next_upgrade(11201, 10), nullptr);
  EXPECT_EQ(config.get_equip_next_upgrade(11201, 10)->p0, 1001) << "row 1 of the equipment it becomes";
  EXPECT_EQ(config.get_equip_next_upgrade(11201, 9)->p0, 100) << "otherwise one level up";
  EXPECT_EQ(config.get_equip_next_upgrade(11202, 1)->p0, 22);
  EXPECT_EQ(config.get_equip_next_upgrade(11202, 2), nullptr) << "past the rule";
  // Quality rules are keyed by src, so 11301, which is only a dst, has none.
  EXPECT_EQ(config.get_quality_rule(11301), nullptr);
}

TEST_F(GlobalConfigUpgrade, ReloadFreesTheRules) {
  // One call must empty all five kinds of rule, and each lookup must then give null again.
  config.clear_all_i();
  EXPECT_EQ(config.get_compose_item_rule(12002), nullptr);
  EXPECT_EQ(config.get_item_update_rule(11201), nullptr);
  EXPECT_EQ(config.get_slot_update_rule(1), nullptr);
  EXPECT_EQ(config.get_wing_update_rule(1), nullptr);
  EXPECT_EQ(config.get_quality_rule(11201), nullptr);
}

}  // namespace
