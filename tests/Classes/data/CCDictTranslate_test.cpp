/*
 * Pins the file names that CCDictTranslate gives for item, system, lock, scene and guide pictures.
 * The fixture writes a small item table into a scratch package tree and loads it into a
 * configuration, and each test puts a translator on top of that configuration. An icon id with no
 * picture shows up as an empty name, while the guide lookup answers a null pointer.
 */
#include "Classes/data/CCDictTranslate.h"

#include <gtest/gtest.h>

#include "Classes/data/global_config.h"
#include "tests/Classes/data/config_tree_fixture.h"

namespace {

class CCDictTranslateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The rows sit at the edges of the id ranges the cases probe, and adap differs from the id, so
    // a name shows which of the two numbers went into it.
    tree.put_package("etc/base_table.xml",
                     "<root><item>"
                     "<item id='11000' adap='1'/><item id='11005' adap='7'/><item id='11099' adap='8'/>"
                     "<item id='11100' adap='3100'/><item id='11205' adap='3205'/><item id='13999' adap='9'/>"
                     "</item></root>");
    // A fatal failure in SetUp makes gtest skip the test body, so no case runs against an empty
    // table.
    ASSERT_TRUE(config.load_base_table("base_table.xml"));
  }
  // Declared before config, so the engine's search paths are set before the load and the tree is
  // destroyed last.
  config_tree tree;
  global_config_t config;
};

// An id in the item range needs its row: 11005 has one and gives i11005.png in each style tried,
// 11006 has none and gives an empty name. The 14000s need no row, and there the style picks the
// name: 14003 gives rs14003.png for style 1 and rb14003.png for style 2.
TEST_F(CCDictTranslateTest, IconNamesByIdRangeAndStyle) {
  struct Case {
    unsigned id;
    int style;
    const char* name;
  } cases[] = {
      {11005, 0, "i11005.png"},         {11005, 2, "i11005.png"},        {11005, 7, "i11005.png"},
      {11000, 1, "i11000.png"},         {11099, 0, "i11099.png"},        {11100, 0, "ui00_icon_di.png"},
      {11205, 2, "ui00_icon_di.png"},   {13999, 0, "ui00_icon_di.png"},  {11006, 0, ""},
      {11206, 2, ""},                   {12000, 0, ""},
      {14003, 0, "ui02_rb14003_h.png"}, {14003, 1, "rs14003.png"},       {14003, 2, "rb14003.png"},
      {14003, 3, ""},                   {14000, -1, ""},                 {14999, 2, "rb14999.png"},
      {15020, 0, "s15020_0.png"},       {15020, 1, "ss15020.png"},       {15020, 2, "sb15020.png"},
      {15020, 3, ""},                   {15999, 0, "s15999_0.png"},
      {1, 0, "i12901.png"},             {3, 0, "i12903.png"},            {5, 9, "i12905.png"},
      {0, 0, "ui00_icon_di.png"},       {0, 5, "ui00_icon_di.png"},      {6, 0, ""},
      {10999, 0, ""},                   {16000, 0, ""},                  {4294967295u, 0, ""},
  };
  CCDictTranslate dict(&config);
  for (const Case& c : cases) {
    EXPECT_STREQ(dict.get_icon_file_name(c.id, c.style, 0), c.name) << c.id << " style " << c.style;
  }
}

TEST_F(CCDictTranslateTest, OtherIcons) {
  CCDictTranslate dict(&config);
  EXPECT_STREQ(dict.get_master_icon_file(11205), "i3205.png") << "the item's own icon number";
  EXPECT_STREQ(dict.get_icon_file_name(11205, 0), "ui00_icon_di.png");
  EXPECT_STREQ(dict.get_master_icon_file(11206), "");
  EXPECT_STREQ(dict.get_master_icon_file(14003), "i14003.png");
  EXPECT_STREQ(dict.get_master_icon_file(0), "i0.png");

  // Id 6 falls back to the shared picture here, where get_icon_file_name gives an empty name for
  // it.
  const struct {
    int id;
    const char* name;
  } defaults[] = {{1, "i12901.png"}, {5, "i12905.png"}, {0, "ui00_icon_di.png"}, {6, "ui00_icon_di.png"}, {-1, "ui00_icon_di.png"}};
  for (const auto& c : defaults) EXPECT_STREQ(dict.get_item_default_icon(c.id), c.name) << c.id;

  // The last id is the smallest int, written as a subtraction because 2147483648 does not fit an
  // int literal.
  const struct {
    int id;
    const char* name;
  } system[] = {{10000000, "renwu"}, {10000001, "weiwancheng"}, {10000002, "wancheng"},
                {10000003, "i10000003.png"}, {-2147483647 - 1, "i-2147483648.png"}};
  for (const auto& c : system) EXPECT_STREQ(dict.get_system_icon(c.id), c.name) << c.id;

  EXPECT_STREQ(dict.get_item_lock_icon(), "icon_acc.png");
  EXPECT_STREQ(dict.get_scene_need_resource(10001, 0), "item/npc0");
  EXPECT_STREQ(dict.get_scene_need_resource(10001, 1), "");
  EXPECT_STREQ(dict.get_scene_need_resource(10002, 0), "");

  const char* const guides[] = {nullptr, "ui07_zhuangbei.png", "ui07_xiangqian.png", "ui07_tutengkeyin.png",
                                "ui07_jineng.png", "ui07_wuhun.png", "ui07_tongquetai.png", "ui07_wujiang.png", nullptr};
  // The loop goes one past the named types at both ends: 0 and 8 must give null.
  for (int type = 0; type <= 8; ++type) {
    const char* picture = CCDictTranslate::get_file_base_guide_type(type);
    if (guides[type]) {
      EXPECT_STREQ(picture, guides[type]) << type;
    } else {
      EXPECT_EQ(picture, nullptr) << type;
    }
  }
}

}  // namespace
