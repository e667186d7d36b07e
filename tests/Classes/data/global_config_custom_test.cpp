/*
 * Runs custom_table.xml through global_config_t and checks the price lists, battle reward steps,
 * debug switches, feature switches and system values that come out. The tests write a small table
 * into a config_tree, load it with load_custom_table and read the result from fields or lookups;
 * the last one calls init on the sample tree instead. Two tests load several tables into one
 * object, because what a later table leaves out decides which values stay. The debug switches also
 * depend on the process-wide client_settings instance.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/data/global_config.h"
#include "engine_ext/client_settings.h"
#include "tests/Classes/data/config_tree_fixture.h"
#include "tests/support/test_paths.h"

namespace {

// The shipped settings, restored to empty afterwards.
class shipped_settings {
 public:
  // The result of load is not checked here. The test that builds this object asserts debug_lock()
  // straight after, which stops it if the settings did not arrive.
  shipped_settings() {
    client_settings::instance().load(testing_support::source_dir() + "/data/sample/settings.ini");
  }
  // The instance outlives the test, so without this the loaded lock would stay in place for later
  // tests in the same process.
  ~shipped_settings() { client_settings::instance().clear(); }
};

// A row covers the counts below its to, and the first such row wins. With to 2 at 10 and to 5 at
// 20, counts 0 and 1 cost 10 and counts 2 to 4 cost 20. From 5 on no row fits and the answer is
// -1, except in pve_clean, which answers 0 past its last row.
TEST(GlobalConfigCustom, MoneyCostByPriceList) {
  config_tree tree;
  tree.put_package("etc/custom_table.xml",
                   "<root><price>"
                   "<jbp><item to='2' v='10'/><item to='5' v='20'/></jbp>"
                   "<pve_clean><item to='3' v='4'/></pve_clean>"
                   "<guaji_clean><item to='1' v='7'/></guaji_clean>"
                   "</price></root>");
  global_config_t config;
  ASSERT_TRUE(config.load_custom_table("custom_table.xml"));
  // List numbers 7 and -1 get the same -1 as a list without rows, so the result does not tell a
  // bad list number from a missing price.
  struct Case {
    int list, n, cost;
  } cases[] = {
      {price_jbp, 0, 10},         {price_jbp, 1, 10},        {price_jbp, 2, 20},  {price_jbp, 3, 20},
      {price_jbp, 5, -1},         {price_jbp, 100, -1},      {price_jbp, -5, 10},
      {price_pve_clean, 2, 4},    {price_pve_clean, 3, 0},   {price_pve_clean, 99, 0},
      {price_guaji_clean, 0, 7},  {price_guaji_clean, 1, -1},
      {price_wjk, 0, -1},  // a list the file does not give
      {7, 0, -1},                 {-1, 0, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(config.get_money_cost(c.list, c.n), c.cost) << c.list << "/" << c.n;
}

TEST(GlobalConfigCustom, PriceStepsAndPveStepsBeyondSixteenAreRejected) {
  config_tree tree;
  std::string steps;
  // Step i sits at index i - 1 and adds just the count i - 1, at cost i. The seventeenth step is
  // therefore index 16, the number both warnings name.
  for (int i = 1; i <= 17; ++i) steps += "<item to='" + std::to_string(i) + "' v='" + std::to_string(i) + "'/>";
  tree.put_package("etc/custom_table.xml", "<root><price><totem>" + steps + "</totem></price><reward><pve>" +
                                               steps + "</pve></reward></root>");
  global_config_t config;
  config_log log;
  ASSERT_TRUE(config.load_custom_table("custom_table.xml"));
  const std::string warnings = log.text();
  EXPECT_NE(warnings.find("totem 16 is outside 0..15, row rejected"), std::string::npos) << warnings;
  EXPECT_NE(warnings.find("pve reward step 16 is outside 0..15, row rejected"), std::string::npos) << warnings;
  EXPECT_EQ(config.prices[price_totem].count, 16);
  EXPECT_EQ(config.get_money_cost(price_totem, 15), 16);
  // A kept seventeenth step would answer 17 here.
  EXPECT_EQ(config.get_money_cost(price_totem, 16), -1);
  EXPECT_EQ(config.pve_reward_count, 16);
}

// Past the last step this lookup returns to the first one, where a price list would give -1: with
// steps to 10 and to 20, count 19 gives coin 200, but 20 and 1000 give 100 again.
TEST(GlobalConfigCustom, PveBattleRewardSteps) {
  config_tree tree;
  tree.put_package("etc/custom_table.xml",
                   "<root><reward><pve><item to='10' coin='100'/><item to='20' coin='200' winh='3'/></pve></reward>"
                   "</root>");
  global_config_t config;
  // The pointer is used without a null check here and in the loop, because the lookup falls back
  // to step 0 even when no table was loaded.
  EXPECT_EQ(config.get_pve_battle_reward(3)->coin, 0) << "no steps: the empty step 0";
  ASSERT_TRUE(config.load_custom_table("custom_table.xml"));
  struct Case {
    int n, coin;
  } cases[] = {{0, 100}, {9, 100}, {10, 200}, {19, 200}, {20, 100}, {1000, 100}};
  for (const Case& c : cases) EXPECT_EQ(config.get_pve_battle_reward(c.n)->coin, c.coin) << c.n;
}

// A switch keeps its value only if it equals the lock from the settings; another value, or none,
// reads back as 0. The hexadecimal debug0 of the second case is the same number as the lock, so it
// passes. For m and y an attribute of 0 gives the same result as a missing one.
TEST(GlobalConfigCustom, DebugSwitchesNeedTheLockOfTheSettings) {
  config_tree tree;
  // One object takes the tables in turn, so the cases also show that nothing carries over: m is 8
  // after the third and back at 7 after the empty bit element of the fourth.
  global_config_t config;
  struct Case {
    const char* bit;
    int debug0, debug1;
    float m, y, w;
  } cases[] = {
      {"<bit debug0='52917' debug1='1' m='0' w='2.5' funf='0x11'/>", 52917, 0, 7.0f, 10.0f, 2.5f},
      {"<bit debug0='0xCEB5' debug1='52917'/>", 52917, 52917, 7.0f, 10.0f, 3.0f},
      {"<bit debug0='52916' m='8' y='0'/>", 0, 0, 8.0f, 10.0f, 3.0f},
      {"<bit/>", 0, 0, 7.0f, 10.0f, 3.0f},
  };
  // Has to stand before the loop, since the switches are compared with the lock while a table
  // loads, not when the fields are read.
  shipped_settings settings;
  ASSERT_EQ(global_config_t::debug_lock(), 52917);
  for (const Case& c : cases) {
    tree.put_package("etc/custom_table.xml", std::string("<root><system>") + c.bit + "</system></root>");
    ASSERT_TRUE(config.load_custom_table("custom_table.xml"));
    EXPECT_EQ(config.custom.debug0, c.debug0) << c.bit;
    EXPECT_EQ(config.custom.debug1, c.debug1) << c.bit;
    EXPECT_FLOAT_EQ(config.custom.m, c.m) << c.bit;
    EXPECT_FLOAT_EQ(config.custom.y, c.y) << c.bit;
    EXPECT_FLOAT_EQ(config.custom.w, c.w) << c.bit;
  }

  // Without the setting no value opens the switches.
  client_settings::instance().clear();
  tree.put_package("etc/custom_table.xml", "<root><system><bit debug0='52917'/></system></root>");
  // The table must be loaded again after the clear, because debug0 holds what the last load
  // stored.
  ASSERT_TRUE(config.load_custom_table("custom_table.xml"));
  EXPECT_EQ(config.custom.debug0, 0);
}

TEST(GlobalConfigCustom, FeatureSwitchesAndSystemValues) {
  config_tree tree;
  tree.put_package("etc/custom_table.xml",
                   "<root>"
                   "<function>"
                   "<bit><item cmd='10061' p='1'/><item cmd='10062' s='2' lv='3' p='4' iv='1'/></bit>"
                   "<level><item cmd='10070' lv='10'/><item cmd='10076' lv='22' iv='1'/></level>"
                   "</function>"
                   "<system><level slot='20' endless='28'/>"
                   "<movefile><item file='ui/1.xml'/><item/><item file='ui/2.xml'/></movefile>"
                   "<len/>"
                   "<spf><item id='1' sub='2' mode='3'/></spf></system>"
                   "<agent><server auth='http://127.0.0.1:7201/auth' pay='http://127.0.0.1:7201/pay'/></agent>"
                   "</root>");
  global_config_t config;
  // Reads the built-in value first, so the 0 found after the load is known to come from the bare
  // len element.
  EXPECT_EQ(config.custom.chatlen, 60);
  ASSERT_TRUE(config.load_custom_table("custom_table.xml"));
  ASSERT_EQ(config.open_bits.size(), 2u);
  // Entries keep the order of the file and their position is the bit number, so dropping or
  // sorting one would tie later bits to the wrong cmd.
  EXPECT_EQ(config.open_bits[1].cmd, 10062) << "the entry of unlock bit 1";
  EXPECT_EQ(config.open_bits[1].iv, 1);
  ASSERT_EQ(config.open_levels.size(), 2u);
  EXPECT_EQ(config.open_levels[1].lv, 22) << "loading the table alone applies no zone rule";
  EXPECT_EQ(config.custom.slot, 20);
  EXPECT_EQ(config.custom.endless, 28);
  EXPECT_EQ(config.custom.totem, 0);
  // The middle item has no file attribute and adds no entry, so three items give two paths.
  EXPECT_EQ(config.custom.movefile, (std::vector<std::string>{"ui/1.xml", "ui/2.xml"}));
  EXPECT_EQ(config.custom.chatlen, 0) << "a len element without chatlen sets 0";
  ASSERT_EQ(config.custom.spf.size(), 1u);
  EXPECT_EQ(config.custom.spf[0].mode, 3);
  EXPECT_STREQ(config.agent.auth, "http://127.0.0.1:7201/auth");
  EXPECT_STREQ(config.agent.pay, "http://127.0.0.1:7201/pay");

  // A file without the function and system elements keeps what they gave;
  // present, they replace it.
  tree.put_package("etc/custom_table.xml", "<root><price/></root>");
  ASSERT_TRUE(config.load_custom_table("custom_table.xml"));
  EXPECT_EQ(config.open_bits.size(), 2u);
  EXPECT_EQ(config.custom.movefile.size(), 2u);
  tree.put_package("etc/custom_table.xml",
                   "<root><function><level><item cmd='1'/></level></function><system/></root>");
  ASSERT_TRUE(config.load_custom_table("custom_table.xml"));
  // Replacement works on the whole element: this function element has a level list but no bit
  // list, and the old bits go instead of staying. The bare system element likewise takes slot from
  // 20 to 0.
  EXPECT_EQ(config.open_bits.size(), 0u);
  EXPECT_EQ(config.open_levels.size(), 1u);
  EXPECT_EQ(config.custom.slot, 0);
  EXPECT_EQ(config.custom.movefile.size(), 0u);
}

// Goes through init, which shows that the full load includes this table and stores a digest for
// it.
TEST(GlobalConfigCustom, TheMasterLoadReadsTheSwitches) {
  config_tree tree;
  tree.copy_sample();
  global_config_t config;
  config.init("etc/");
  EXPECT_FALSE(config.open_levels.empty());
  EXPECT_EQ(config.get_money_cost(price_jbp, 0), 10);
  EXPECT_STRNE(config.file_states[config.get_file_index("custom_table.xml")].md5, "");
}

}  // namespace
