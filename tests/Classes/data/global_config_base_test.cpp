/*
 * Loads a small base table and checks its records and the lookups built on them. Records are found
 * by id within their kind, and an unknown id or index gives null or 0 instead of an error.
 * Attribute lookups take two steps: from a position to the nth set bit of a flag word, then from
 * that bit to a text id.
 */
#include <gtest/gtest.h>

#include "Classes/data/global_config.h"
#include "tests/Classes/data/config_tree_fixture.h"

namespace {

class GlobalConfigBase : public ::testing::Test {
 protected:
  void SetUp() override {
    // The second record of 11201 differs in n and type_bit, so it would show if it replaced the
    // first. Attributes left out, such as sk2 or the cd of 16012, read as 0.
    tree.put_package("etc/base_table.xml",
                     "<root>"
                     "<role><item id='14001' n='1' d='2' sk0='16011' sk4='16015' wp='11201'/></role>"
                     "<item>"
                     "<item id='11201' n='3' type_bit='0x0301' flag='0x10045' sb0='1' sb1='0x2' sb2='4' sort='-2'/>"
                     "<item id='11201' n='99' type_bit='0x0502'/>"
                     "<item id='12001' type_bit='0x0107' flag='0x0c00'/>"
                     "</item>"
                     "<skill><item id='16011' xp='40' cd='2.5'/><item id='16012'/></skill>"
                     "<soul><item id='15001' q='3' f='0x0300'/></soul>"
                     "</root>");
    ASSERT_TRUE(config.load_base_table("base_table.xml"));
  }
  config_tree tree;
  global_config_t config;
};

TEST_F(GlobalConfigBase, Records) {
  const role_base_item* role = config.get_role_base_item(14001);
  ASSERT_NE(role, nullptr);
  EXPECT_EQ(role->sk4, 16015);
  EXPECT_EQ(role->sk2, 0);
  EXPECT_EQ(role->wp, 11201);
  const item_base_item* item = config.get_item_base_item(11201);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->n, 3) << "the first record of an id wins";
  EXPECT_EQ(item->sort, -2);
  EXPECT_FLOAT_EQ(config.get_skill_base_item(16011)->cd, 2.5f);
  EXPECT_FLOAT_EQ(config.get_skill_base_item(16012)->cd, 0.0f);
  EXPECT_EQ(config.get_soul_base_item(15001)->q, 3);
  EXPECT_EQ(config.get_item_base_item(14001), nullptr) << "each kind has its own map";
  EXPECT_EQ(config.get_role_base_item(11201), nullptr);
}

TEST_F(GlobalConfigBase, ItemLookups) {
  EXPECT_EQ(config.get_item_type(11201), 1);
  EXPECT_EQ(config.get_item_quality(11201), 3);
  EXPECT_EQ(config.get_item_type(99999), 0);
  EXPECT_EQ(config.get_item_quality(99999), 0);

  // flag 0x10045: bits 0, 2 and 6 among bits 0-15 (bit 16 does not count).
  struct Case {
    // Here n counts the set bits from the lowest, starting at 0. For 12001 the flag 0x0c00 sets
    // bits 10 and 11, so n 0 gives 1024 and n 1 gives 2048. A negative n, or one past the last set
    // bit, gives 0.
    unsigned id;
    int n, bit, name;
  } cases[] = {
      {11201, 0, 1, 21086},  {11201, 1, 4, 21088}, {11201, 2, 64, 21095}, {11201, 3, 0, 0},
      {11201, -1, 0, 0},     {12001, 0, 1024, 21011}, {12001, 1, 2048, 21012}, {99999, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(config.get_equipment_attribute_bit(c.id, c.n), c.bit) << c.id << "/" << c.n;
    EXPECT_EQ(config.get_equipment_attribute(c.id, c.n), c.name) << c.id << "/" << c.n;
  }
  EXPECT_EQ(config.get_soul_attribute_bit(15001, 0), 256);
  EXPECT_EQ(config.get_soul_attribute(15001, 0), 21094);
  EXPECT_EQ(config.get_soul_attribute(15001, 1), 21093);
  EXPECT_EQ(config.get_soul_attribute_bit(15002, 0), 0);

  // Unlike the attribute bits, these are the stored sb values picked by index: sb1 is written as
  // 0x2 and comes back as 2, and index 3 has no value.
  EXPECT_EQ(config.get_equipment_diamond_bit(11201, 0), 1);
  EXPECT_EQ(config.get_equipment_diamond_bit(11201, 1), 2);
  EXPECT_EQ(config.get_equipment_diamond_bit(11201, 2), 4);
  EXPECT_EQ(config.get_equipment_diamond_bit(11201, 3), 0);
  EXPECT_EQ(config.get_equipment_diamond_bit(99999, 0), 0);
}

TEST(GlobalConfigNames, AttributeAndJobTextIds) {
  // The text ids do not follow bit order: 64 gives 21095 but 128 gives 21092. A combination such
  // as 3 matches no entry and gives 0.
  const int attribute[][2] = {{1, 21086},   {2, 21087},   {4, 21088},    {8, 21089},    {16, 21090},
                              {32, 21091},  {64, 21095},  {128, 21092},  {256, 21094},  {512, 21093},
                              {1024, 21011}, {2048, 21012}, {0, 0},      {3, 0},        {4096, 0}, {-1, 0}};
  for (const auto& c : attribute) EXPECT_EQ(global_config_t::get_update_attribute_name(c[0]), c[1]) << c[0];
  // Unknown jobs fall back to 14001 rather than 0, as the values 0 and 32 show.
  const int job[][2] = {{2, 14004}, {4, 14002}, {8, 14003}, {16, 14000}, {255, 21121}, {1, 14001}, {0, 14001}, {32, 14001}};
  for (const auto& c : job) EXPECT_EQ(global_config_t::get_job_name(c[0]), c[1]) << c[0];
}

}  // namespace
