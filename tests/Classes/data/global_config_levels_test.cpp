/*
 * Checks the level rules that load_level_table builds for equipment, wings, skills, souls and
 * roles, and the lookups that read them. The fixture loads one table and keeps its log text, and
 * the tests query the result. For equipment and skills, a lookup turns an id into a rule id
 * through the level map, or takes the id itself if the map has no entry, and then picks the row
 * for a level. The first entry wins, both for a map key and for a rule id.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/data/global_config.h"
#include "tests/Classes/data/config_tree_fixture.h"

namespace {

// Equipment 11201 maps to rule 1; equipment 11299 has no map entry and uses the
// rule of its own id. Skill key 11201 is mapped to 2 in the skill section, but
// the equipment section's entry for it came first.
const char* const level_table =
    "<root><level>"
    "<equipment><map><item i='11201' id='1'/><item i='16011' id='100'/></map>"
    "  <rule id='1' start='5' amount='3'>"
    "    <item lv='5' p0='50'/><item lv='7' p0='70' p5='7'/><item lv='4' p0='-1'/><item lv='8' p0='-1'/>"
    "  </rule>"
    "  <rule id='11299' start='1' amount='2'><item lv='1' p0='11'/></rule>"
    "  <rule id='1' start='1' amount='99'/>"
    "</equipment>"
    "<skill><map><item i='11201' id='2'/><item i='16011' id='101'/></map>"
    "  <rule id='100' amount='3'><item lv='0' p0='10' c='1'/><item lv='2' p0='30' c='3'/>"
    "    <item lv='3' p0='-1'/><item lv='-1' p0='-1'/></rule>"
    "</skill>"
    "<soul><map><item i='15001' id='200'/></map>"
    "  <rule id='200'><item lv='0' exp='100' p0='1'/><item lv='2' exp='600' p0='3'/><item lv='1' exp='300' p0='2'/>"
    "    <item lv='4' exp='1500' p0='5'/><item lv='3' exp='1000' p0='4'/><item lv='16' exp='1'/></rule>"
    "  <rule id='201'/>"
    "</soul>"
    "<wing><map><item i='300' id='1'/></map><rule id='300' start='9' amount='2'><item lv='0' p0='1'/><item lv='1' p0='2'/>"
    "  <item lv='2' p0='3'/></rule></wing>"
    "<role><map><item i='14001' id='400'/></map>"
    "  <rule id='400' amount='3'><item lv='0' exp='100'/><item lv='1' exp='200' hp='9' gjh='1.5'/><item lv='2' exp='300'/>"
    "    <item lv='3' exp='1'/></rule>"
    "  <rule id='401' amount='-1'/><rule id='402' amount='0x7fffffff'/>"
    "</role>"
    "</level></root>";

// The framework builds a new fixture for each test, so the test that clears config does not affect
// the others.
class GlobalConfigLevels : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.put_package("etc/level_table.xml", level_table);
    config_log log;
    // A failed assert in SetUp keeps the test body from running, so no test queries a table that
    // did not load.
    ASSERT_TRUE(config.load_level_table("level_table.xml"));
    // The log object ends with SetUp, so its text is copied out for the tests.
    warnings = log.text();
  }
  config_tree tree;
  global_config_t config;
  std::string warnings;
};

// A rule accepts the levels from start to start + amount - 1, so start 5 with amount 3 gives 5..7.
// Skill and role rules begin at 0, and a soul rule takes 0..15. The line about equipment level 2
// outside 0..1 comes from the wing rule, which is logged as equipment and whose start of 9 is
// ignored. An amount outside 0..65535 drops the whole rule, not just a row.
TEST_F(GlobalConfigLevels, RowsOutsideTheirRuleAreRejectedAndLogged) {
  const char* const lines[] = {
      "level_table.xml: equipment level 4 is outside 5..7, row rejected\n",
      "level_table.xml: equipment level 8 is outside 5..7, row rejected\n",
      "level_table.xml: skill level 3 is outside 0..2, row rejected\n",
      "level_table.xml: skill level -1 is outside 0..2, row rejected\n",
      "level_table.xml: soul level 16 is outside 0..15, row rejected\n",
      "level_table.xml: equipment level 2 is outside 0..1, row rejected\n",
      "level_table.xml: role level 3 is outside 0..2, row rejected\n",
      "level_table.xml: role level amount -1 is outside 0..65535, rule rejected\n",
      "level_table.xml: role level amount 2147483647 is outside 0..65535, rule rejected\n",
  };
  for (const char* line : lines) EXPECT_NE(warnings.find(line), std::string::npos) << line << warnings;
  // The lines above are matched as substrings without their prefix, so the prefix gets its own
  // check. The search text stops before the source line number, which may change.
  EXPECT_NE(warnings.find("[WARN ][config_reader.cpp:"), std::string::npos) << warnings;
}

// Equipment and skills share one map. Key 16011 therefore leads to skill rule 100, and the later
// entry to 101 is dropped; had that one won, no rule would be found, since the table has no rule
// 101.
TEST_F(GlobalConfigLevels, LevelMapAndItsFallback) {
  const equipment_level_rule* rule = config.get_item_level_rule(11201);
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->start, 5);
  EXPECT_EQ(rule->amount, 3) << "a later rule of the same id is dropped";
  ASSERT_NE(config.get_item_level_rule(11299), nullptr) << "no map entry: the rule of its own id";
  EXPECT_EQ(config.get_item_level_plus(11299, 1)->p0, 11);
  EXPECT_EQ(config.get_item_level_rule(11298), nullptr);
  // Skill key 16011 was mapped by the equipment section first (to 100).
  EXPECT_EQ(config.get_skill_level_rule(16011)->amount, 3);
  // Key 100 has no map entry, so it serves as the rule id itself.
  EXPECT_EQ(config.get_skill_level_rule(100)->amount, 3);
}

// Level 6 lies within 5..7 but has no item, so its row exists with p0 at 0, while levels 4 and 8
// have no row at all. Id 300 would find nothing at level 0 if its map entry to rule 1 were
// followed, because that rule starts at 5.
TEST_F(GlobalConfigLevels, EquipmentAndWingRows) {
  struct Case {
    unsigned id;
    int lv;
    int p0;  // -2: no row
  } cases[] = {{11201, 4, -2}, {11201, 5, 50}, {11201, 6, 0}, {11201, 7, 70}, {11201, 8, -2},
               {300, 0, 1},    {300, 2, -2},   {1, 5, 50},     {9999, 5, -2}};
  for (const Case& c : cases) {
    const equipment_level_row* row = config.get_item_level_plus(c.id, c.lv);
    EXPECT_EQ(row ? row->p0 : -2, c.p0) << c.id << "/" << c.lv;
  }
  EXPECT_EQ(config.get_item_level_plus(11201, 7)->p5, 7);
  // A wing rule starts at 0 whatever its start says; its map entry is not read.
  const equipment_level_rule* wing = config.get_item_level_rule(300);
  ASSERT_NE(wing, nullptr);
  EXPECT_EQ(wing->start, 0);
  EXPECT_EQ(wing->amount, 2);
  // With a start of 0 the row index equals the level, so this is the row of lv 1.
  EXPECT_EQ(wing->rows[1].p0, 2);
}

// The two lookups treat a bad level differently: a skill level outside the rule gives null, while
// a soul level above or below the rows gives the last row.
TEST_F(GlobalConfigLevels, SkillAndSoulRows) {
  EXPECT_EQ(config.get_skill_level_plus(100, 0)->c, 1);
  EXPECT_EQ(config.get_skill_level_plus(100, 1)->p0, 0);
  EXPECT_EQ(config.get_skill_level_plus(100, 2)->p0, 30);
  EXPECT_EQ(config.get_skill_level_plus(100, 3), nullptr);
  EXPECT_EQ(config.get_skill_level_plus(100, -1), nullptr);

  const soul_level_rule* soul = config.get_soul_level_config(15001);
  ASSERT_NE(soul, nullptr);
  EXPECT_EQ(soul->count, 5) << "the highest lv + 1; lv 16 is rejected";
  // The soul rows come in the order 0, 2, 1, 4, 3, so finding p0 3 here shows that a row is placed
  // by its lv and not by its position in the file.
  EXPECT_EQ(config.get_soul_level_plus(15001, 2)->p0, 3);
  EXPECT_EQ(config.get_soul_level_plus(15001, 99)->p0, 5) << "past the rows: the last row";
  EXPECT_EQ(config.get_soul_level_plus(15001, -1)->p0, 5);
  EXPECT_EQ(config.get_soul_level_plus(201, 0), nullptr) << "a rule without rows";
  EXPECT_EQ(config.get_soul_level_plus(202, 0), nullptr);

  // The level is the number of exp thresholds reached, at most the last row: 999 has passed 100,
  // 300 and 600, which gives 3. An exp above the last threshold is cut down to it, so 5000 becomes
  // 1500.
  struct Case {
    int exp, level, exp_after;
  } cases[] = {{0, 0, 0}, {99, 0, 99}, {100, 1, 100}, {999, 3, 999}, {1500, 4, 1500}, {5000, 4, 1500}};
  for (const Case& c : cases) {
    // A copy is needed because get_soul_level may write to its argument and the cases are const.
    int exp = c.exp;
    EXPECT_EQ(config.get_soul_level(15001, exp), c.level) << c.exp;
    EXPECT_EQ(exp, c.exp_after) << c.exp;
  }
  int exp = 50;
  // A missing rule gives the same 0 as a real level 0, so the level alone does not tell them
  // apart.
  EXPECT_EQ(config.get_soul_level(202, exp), 0);
}

// Role exp values are the cost of each single level and add up, unlike the soul thresholds. With
// costs 100, 200 and 300, an exp of 299 pays for the first only, giving level 1 with 100 used, and
// 300 reaches level 2. From 600 on all rows are paid: the level reads 0 and used stays at 600,
// which tells this case from too little experience.
TEST_F(GlobalConfigLevels, RoleLevelByExperience) {
  struct Case {
    unsigned exp;
    int level;
    unsigned used;
  } cases[] = {{0, 0, 0}, {99, 0, 0}, {100, 1, 100}, {150, 1, 100}, {299, 1, 100}, {300, 2, 300},
               {599, 2, 300}, {600, 0, 600}, {10000, 0, 600}};
  for (const Case& c : cases) {
    // Starts at a number that no case expects, so a call that leaves used unwritten is noticed.
    unsigned used = 12345;
    EXPECT_EQ(config.get_role_level(14001, c.exp, &used), c.level) << c.exp;
    EXPECT_EQ(used, c.used) << c.exp;
  }
  // The used pointer is optional; null leaves the level unchanged.
  EXPECT_EQ(config.get_role_level(14001, 150, nullptr), 1);
  unsigned used = 7;
  EXPECT_EQ(config.get_role_level(14002, 500, &used), 0) << "no rule";
  EXPECT_EQ(used, 0u);

  EXPECT_EQ(config.get_role_level_plus(14001, 1)->hp, 9);
  EXPECT_FLOAT_EQ(config.get_role_level_plus(14001, 1)->gjh, 1.5f);
  EXPECT_EQ(config.get_role_level_plus(14001, 3), nullptr) << "lv 3 of a 3-row rule was rejected";
  EXPECT_EQ(config.get_role_level_rule(401), nullptr) << "a negative amount is rejected";
  EXPECT_EQ(config.get_role_level_rule(402), nullptr) << "an amount no table can hold is rejected";
}

// The three ids cover a mapped equipment rule, a mapped role rule and a rule found by its own id,
// so neither way of looking up may still reach an old rule.
TEST_F(GlobalConfigLevels, ReloadFreesTheRules) {
  config.clear_all_i();
  EXPECT_EQ(config.get_item_level_rule(11201), nullptr);
  EXPECT_EQ(config.get_role_level_rule(14001), nullptr);
  EXPECT_EQ(config.get_item_level_rule(11299), nullptr);
}

}  // namespace
