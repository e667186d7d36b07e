#include "Classes/data/global_config.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/Classes/data/config_tree_fixture.h"

namespace {

// The tables this object loads with a digest, and those whose loaders keep none.
const char* const digested[] = {
    "version_table.xml", "string_table.xml", "string_table2.xml", "upgrade_table.xml", "level_table.xml",
    "rate_table.xml",    "base_table.xml",   "color_table.xml",   "totem_table.xml",   "general_table.xml",
};
const char* const undigested[] = {"jewellery_table.xml", "server_table.xml", "goods_exchange.xml",
                                  "control_table.xml"};

TEST(GlobalConfig, FileIndexes) {
  global_config_t config;
  struct Case {
    const char* name;
    int index;
  } cases[] = {
      {"version_table.xml", 0}, {"string_table.xml", 1}, {"control_table.xml", 7}, {"server_table.xml", 27},
      {"chenghao.xml", 37},     {nullptr, -1},           {"randname_table.xml", -1}, {"CHENGHAO.XML", -1},
      {"etc/chenghao.xml", -1}, {"", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(config.get_file_index(c.name), c.index) << (c.name ? c.name : "null");
  for (int i = 0; i < config_file_count; ++i) EXPECT_EQ(config.get_file_index(config_file_table[i]), i);
}

TEST(GlobalConfig, ConstructionAndInit) {
  config_tree tree;
  tree.copy_sample();
  global_config_t config;
  EXPECT_EQ(config.base_dir(), "etc/");
  EXPECT_EQ(config.map_dir(), "maps/");
  for (const config_file_state& s : config.file_states) EXPECT_STREQ(s.md5, "");

  EXPECT_EQ(config.init("etc"), 1);
  EXPECT_EQ(config.base_dir(), "etc/") << "a slash is added";
  // The master load: the server list and text table 1, nothing else.
  EXPECT_NE(config.get_server_item(1), nullptr);
  EXPECT_STREQ(config.get_string(14002), "Strategist");
  EXPECT_EQ(config.get_item_base_item(11201), nullptr);
  EXPECT_STREQ(config.file_states[1].md5, config_tree::md5_hex(config_tree::read_file(tree.package_path("etc/string_table.xml"))).c_str());
  EXPECT_STREQ(config.file_states[2].md5, "");
}

TEST(GlobalConfig, ReloadDigestsTheBytesItReadsAndUpdateShadowsThePackage) {
  config_tree tree;
  tree.copy_sample();
  global_config_t config;
  config.init("etc/");
  ASSERT_EQ(config.reload(), 1);
  for (const char* name : digested) {
    const std::string bytes = config_tree::read_file(tree.package_path(std::string("etc/") + name));
    EXPECT_STREQ(config.file_states[config.get_file_index(name)].md5, config_tree::md5_hex(bytes).c_str()) << name;
  }
  for (const char* name : undigested) {
    EXPECT_STREQ(config.file_states[config.get_file_index(name)].md5, "") << name;
  }

  // A hot update writes a new copy under update/ and reloads.
  const std::string changed =
      "<root><item><item id='11201' n='50011' type_bit='0x0301' adap='3001'/></item></root>\n";
  tree.put_update("etc/base_table.xml", changed);
  config.reload();
  EXPECT_STREQ(config.file_states[8].md5, config_tree::md5_hex(changed).c_str());
  EXPECT_EQ(config.get_item_quality(11201), 3);
  EXPECT_EQ(config.get_item_base_item(11202), nullptr) << "the reload freed the old records";
}

TEST(GlobalConfig, AFailedTableIsEmptyAfterReloadAndTheOthersLoad) {
  config_tree tree;
  tree.copy_sample();
  global_config_t config;
  config.init("etc/");
  config.reload();
  ASSERT_NE(config.get_item_base_item(11201), nullptr);
  const std::string old_digest = config.file_states[8].md5;

  tree.put_update("etc/base_table.xml", "<root><item>");  // cut short
  EXPECT_EQ(config.reload(), 1);
  EXPECT_EQ(config.get_item_base_item(11201), nullptr);
  EXPECT_EQ(config.file_states[8].md5, old_digest) << "the digest stays that of the last good load";
  EXPECT_NE(config.get_item_level_rule(11201), nullptr);
  EXPECT_STREQ(config.get_string(14002), "Strategist");
}

TEST(GlobalConfig, AFileOutsideTheTableIsReadWithoutADigest) {
  config_tree tree;
  tree.put_package("etc/extra_table.xml", "<root><item><item id='11001' type_bit='0x0109'/></item></root>");
  global_config_t config;
  EXPECT_TRUE(config.load_base_table("extra_table.xml"));
  EXPECT_EQ(config.get_item_type(11001), 9);
  for (const config_file_state& s : config.file_states) EXPECT_STREQ(s.md5, "");
}

TEST(GlobalConfig, LogsWhatItCannotLoad) {
  config_tree tree;
  tree.put_package("etc/extra_table.xml", "<root/>");
  tree.put_package("etc/level_table.xml", "<root><level>");
  global_config_t config;
  config_log log;
  config.load_base_table("extra_table.xml");
  config.load_level_table("level_table.xml");
  config.load_base_table("base_table.xml");
  const std::string text = log.text();
  EXPECT_NE(text.find("[ERROR][global_config.cpp:"), std::string::npos) << text;
  EXPECT_NE(text.find("] unknown file: extra_table.xml\n"), std::string::npos) << text;
  EXPECT_NE(text.find("] init loading [" + tree.package_path("etc/level_table.xml") + "] failed\n"), std::string::npos)
      << "a malformed file is named by its full path: " << text;
  EXPECT_NE(text.find("] init loading [etc/base_table.xml] failed\n"), std::string::npos)
      << "a missing file by the name searched for: " << text;
}

TEST(GlobalConfig, SampleDataLoadsWhole) {
  config_tree tree;
  tree.copy_sample();
  global_config_t config;
  config_log log;
  config.init("etc/");
  config.reload();
  EXPECT_EQ(config.load_rand_name_table(), 1);
  EXPECT_EQ(log.text(), "") << "the sample data loads without a warning";
  EXPECT_EQ(config.version_table.size(), static_cast<size_t>(config_file_count));
  EXPECT_EQ(config.servers().size(), 4u);
  EXPECT_NE(config.get_role_base_item(14001), nullptr);
  EXPECT_NE(config.get_skill_base_item(16011), nullptr);
  EXPECT_NE(config.get_soul_base_item(15001), nullptr);
  EXPECT_NE(config.get_role_level_plus(14001, 59), nullptr);
  EXPECT_NE(config.get_item_update_rule_ex(11201, 40), nullptr);
  EXPECT_NE(config.get_equip_next_upgrade(11201, 20), nullptr);
  EXPECT_NE(config.get_compose_item_rule(12002), nullptr);
  EXPECT_EQ(config.get_diamond_dict(1, 1), 12001);
  EXPECT_EQ(config.soul_create_step_count, 5);
  EXPECT_EQ(config.jewellery_layers[3].lv, 3);
  EXPECT_NE(config.get_totem_level_config(0, 19), nullptr);
  EXPECT_NE(config.get_general_role_config(6), nullptr);
  EXPECT_EQ(config.color.rank.count, 10);
  // Every name and description a record points to is in the text tables.
  for (unsigned id : {11201u, 11301u, 12001u, 12905u}) {
    const item_base_item* item = config.get_item_base_item(id);
    ASSERT_NE(item, nullptr) << id;
    EXPECT_STRNE(config.get_string(static_cast<unsigned>(item->n)), "") << id;
    EXPECT_STRNE(config.get_string(static_cast<unsigned>(item->d)), "") << id;
  }
  for (int bit = 1; bit <= 2048; bit <<= 1) {
    EXPECT_STRNE(config.get_string(static_cast<unsigned>(global_config_t::get_update_attribute_name(bit))), "") << bit;
  }
}

TEST(GlobalConfig, SingletonIsOneObjectUntilDestroyed) {
  global_config_t* first = singleton_t<global_config_t>::instance();
  EXPECT_EQ(singleton_t<global_config_t>::instance(), first);
  singleton_t<global_config_t>::destroy();
  global_config_t* second = singleton_t<global_config_t>::instance();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->base_dir(), "etc/");
}

}  // namespace
