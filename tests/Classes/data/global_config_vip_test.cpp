/*
 * Checks the VIP rows with their privilege texts, the list of recharge products, and the recharge
 * settings of a hall file. VIP levels and product indexes outside the loaded rows fall back to row
 * 0, so those lookups give a row and not null, whereas a lookup by product key reports an unknown
 * key with a negative value. The privilege file depends on the VIP table being loaded first,
 * because the row count set there decides which levels it may fill.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Classes/data/global_config.h"
#include "tests/Classes/data/config_tree_fixture.h"

namespace {

// The five fields with nonzero defaults are compared one by one, and the other numbers through
// their sum, which is 0 when each of them is 0. A failed ASSERT leaves only this helper and the
// calling test goes on, so where tells which call went wrong.
void expect_no_vip_row(const vip_item* row, const char* where) {
  ASSERT_NE(row, nullptr) << where;
  EXPECT_EQ(row->tl, 200) << where;
  EXPECT_EQ(row->liangong, 4) << where;
  EXPECT_EQ(row->jbp, 3) << where;
  EXPECT_EQ(row->rxys, 1) << where;
  EXPECT_EQ(row->bag, 1) << where;
  EXPECT_EQ(row->limit + row->buy_tl + row->ext_tl + row->qjl + row->wjk + row->rcrwsx + row->jyfbsx + row->mwfbsx +
                row->jjcsx + row->endlessreset + row->flag + row->relife,
            0)
      << where;
  EXPECT_EQ(row->privilege, "") << where;
}

TEST(GlobalConfigVip, WithoutRowsEveryLevelIsTheNoVipRow) {
  config_tree tree;
  global_config_t config;
  // The count is 1 after construction and 0 after a file without rows, but the lookup gives the
  // same default row either way.
  EXPECT_EQ(config.vip_count, 1);
  expect_no_vip_row(config.get_vip_item(5), "construction");

  tree.put_package("etc/vip_table.xml", "<root><vip/></root>");
  ASSERT_TRUE(config.load_vip_table("vip_table.xml"));
  EXPECT_EQ(config.vip_count, 0);
  expect_no_vip_row(config.get_vip_item(5), "a file without rows");
  expect_no_vip_row(config.get_vip_item(-1), "a negative level");
}

TEST(GlobalConfigVip, RowsByLevelAndTheirCount) {
  config_tree tree;
  // Levels 16 and -1 lie just outside the 16 places on either side. They are refused without
  // raising the count, which stays at 3 + 1 = 4.
  tree.put_package("etc/vip_table.xml",
                   "<root><vip>"
                   "<item lv='0' limit='0' tl='210' bag='2'/><item lv='1' limit='10' tl='220'/>"
                   "<item lv='2' limit='100' tl='230'/><item lv='3' limit='300' tl='240' relife='0x3'/>"
                   "<item lv='16' tl='1'/><item lv='-1' tl='1'/>"
                   "</vip></root>");
  tree.put_package("etc/vip_privilege.xml",
                   "<root><vip_privilege><item lv='1'>Buy stamina\nthree times.</item><item lv='3'/>"
                   "<item lv='4'>Beyond the rows.</item></vip_privilege></root>");
  global_config_t config;
  config_log log;
  // This order is required: privilege levels are checked against the count from the VIP table.
  // With a count of 4, levels 0 to 3 are accepted and the text for level 4 is refused.
  ASSERT_TRUE(config.load_vip_table("vip_table.xml"));
  ASSERT_TRUE(config.load_vip_privilege("vip_privilege.xml"));
  const std::string warnings = log.text();

  EXPECT_EQ(config.vip_count, 4);
  EXPECT_EQ(config.get_vip_item(3)->tl, 240);
  EXPECT_EQ(config.get_vip_item(3)->relife, 3);
  EXPECT_EQ(config.get_vip_item(1)->bag, 0) << "an absent attribute of a row is 0, not the default";
  EXPECT_EQ(config.get_vip_item(7)->tl, 210) << "a level past the rows gives row 0";
  EXPECT_EQ(config.get_vip_item(1)->privilege, "Buy stamina\nthree times.");
  EXPECT_EQ(config.get_vip_item(3)->privilege, "") << "an item without text changes nothing";
  // The array is read directly because get_vip_item(4) would fall back to row 0 and hide a text
  // stored in row 4.
  EXPECT_EQ(config.vip_rows[4].privilege, "") << "a level at or above the count is ignored";
  for (const char* line : {"vip level 16 is outside 0..15, row rejected", "vip level -1 is outside 0..15, row rejected",
                           "vip privilege level 4 is outside 0..3, row rejected"}) {
    EXPECT_NE(warnings.find(line), std::string::npos) << line << "\n" << warnings;
  }

  // Level 12 fills row 12 and raises the count to 13.
  tree.put_package("etc/vip_table.xml", "<root><vip><item lv='0' tl='1'/><item lv='12' tl='12'/></vip></root>");
  ASSERT_TRUE(config.load_vip_table("vip_table.xml"));
  // The count is the highest accepted level plus one, not the number of items: two items with
  // levels 0 and 12 give 13. The rows between them are within the count and hold the defaults.
  EXPECT_EQ(config.vip_count, 13);
  EXPECT_EQ(config.get_vip_item(12)->tl, 12);
  expect_no_vip_row(config.get_vip_item(5), "a level between the file's rows");
  EXPECT_EQ(config.get_vip_item(1)->privilege, "") << "a new load frees the texts";

  config.clear_all_i();
  EXPECT_EQ(config.vip_count, 0) << "until the file is loaded again";
}

// The third product has a name of 36 bytes for a limit of 35 and a dollar text of 21 bytes for a
// limit of 15. Its key fits.
const char* const products =
    "<root><recharge mode='2'>"
    "<item rmb='6' money='60' name='60 ingots' iap_key='gold.60' dollar='$0.99' pf='1'/>"
    "<item rmb='30' money='300' name='300 ingots' iap_key='gold.300' dollar='$4.99'/>"
    "<item rmb='68' name='A name of thirty-six bytes, too long' iap_key='gold.680' dollar='$9.99 or so, too long'/>"
    "</recharge></root>";

TEST(GlobalConfigRecharge, ProductsAndTheirKeys) {
  config_tree tree;
  tree.put_package("etc/recharge_table.xml", products);
  global_config_t config;
  config_log log;
  ASSERT_TRUE(config.load_recharge_table("recharge_table.xml"));
  const std::string warnings = log.text();
  EXPECT_EQ(config.recharge_mode, 2);
  // A text that is too long empties only its own field. The row still counts, and its key can
  // still be found at index 2.
  EXPECT_EQ(config.recharge_count, 3);
  EXPECT_STREQ(config.get_recharge_item(1)->name, "300 ingots");
  EXPECT_EQ(config.get_recharge_item(0)->pf, 1);
  EXPECT_EQ(config.get_recharge_item(3)->rmb, 6) << "past the rows: product 0";
  EXPECT_EQ(config.get_recharge_item(-1)->rmb, 6);
  // A text that does not fit its field is not cut into another name.
  EXPECT_STREQ(config.get_recharge_item(2)->name, "");
  EXPECT_STREQ(config.get_recharge_item(2)->dollar, "");
  EXPECT_STREQ(config.get_recharge_item(2)->iap_key, "gold.680");
  EXPECT_NE(warnings.find("product name is longer than 35 bytes, not copied"), std::string::npos) << warnings;
  EXPECT_NE(warnings.find("product dollar is longer than 15 bytes, not copied"), std::string::npos) << warnings;

  // Keys must match exactly, including case. An empty or null key is unknown too and does not
  // select the first product.
  struct Case {
    const char* key;
    int index;
  } cases[] = {{"gold.60", 0},
               {"gold.680", 2},
               {"gold.6480", global_config_t::recharge_key_unknown},
               {"", global_config_t::recharge_key_unknown},
               {nullptr, global_config_t::recharge_key_unknown},
               {"GOLD.60", global_config_t::recharge_key_unknown}};
  // An index past the rows falls back to product 0, but an unknown key must stay distinct from
  // product 0, so its value has to be one that no index can take.
  static_assert(global_config_t::recharge_key_unknown < 0, "no product index");
  for (const Case& c : cases) EXPECT_EQ(config.get_recharge_item(c.key), c.index) << (c.key ? c.key : "null");
}

TEST(GlobalConfigRecharge, AtMostThirtyTwoProducts) {
  config_tree tree;
  std::string text = "<root><recharge>";
  // Each rmb equals the position in the file, so the value 31 at index 31 shows that the first 32
  // items kept their places and that items 32 and 33 overwrote nothing.
  for (int i = 0; i < 34; ++i) text += "<item rmb='" + std::to_string(i) + "'/>";
  tree.put_package("etc/recharge_table.xml", text + "</recharge></root>");
  global_config_t config;
  config_log log;
  ASSERT_TRUE(config.load_recharge_table("recharge_table.xml"));
  EXPECT_NE(log.text().find("product 32 is outside 0..31, row rejected"), std::string::npos);
  EXPECT_EQ(config.recharge_count, 32);
  EXPECT_EQ(config.recharge_mode, 0) << "mode is 0 unless the file sets it";
  EXPECT_EQ(config.get_recharge_item(31)->rmb, 31);
}

TEST(GlobalConfigRecharge, SettingsOfAHallFile) {
  config_tree tree;
  global_config_t config;
  EXPECT_EQ(config.recharge_flag, 0);
  EXPECT_FLOAT_EQ(config.recharge_exchange, 1.0f);
  // All cases run on the same config, in order. The first leaves the exchange at 0.5, and the
  // second brings it back to 1 because its flag is 0, even though its file says 0.5. A flag other
  // than 0 without an exchange attribute gives 1 as well.
  struct Case {
    const char* hall;
    int flag;
    float exchange;
  } cases[] = {
      {"<hall recharge_flag='2' recharge_exchange='0.5'/>", 2, 0.5f},
      {"<hall recharge_flag='0' recharge_exchange='0.5'/>", 0, 1.0f},
      {"<hall recharge_flag='3'/>", 3, 1.0f},
  };
  for (const Case& c : cases) {
    tree.put_package("sx/hall.xml", std::string("<root>") + c.hall + "</root>");
    // A new log for each case keeps a line from an earlier case from satisfying the search.
    config_log log("NOTICE");
    ASSERT_TRUE(config.load_sx_sp("sx/hall.xml")) << c.hall;
    EXPECT_EQ(config.recharge_flag, c.flag) << c.hall;
    EXPECT_FLOAT_EQ(config.recharge_exchange, c.exchange) << c.hall;
    char line[96];
    // The expected line is built with %f, so 0.5 must appear in the log as 0.500000.
    std::snprintf(line, sizeof line, "] recharge_flag is set %d, recharge_exchange %f\n", c.flag,
                  static_cast<double>(c.exchange));
    const std::string text = log.text();
    EXPECT_NE(text.find(line), std::string::npos) << text;
    EXPECT_NE(text.find("[NOTICE]"), std::string::npos) << text;
  }
  tree.put_package("sx/hall.xml", "<root/>");
  EXPECT_FALSE(config.load_sx_sp("sx/hall.xml"));
  EXPECT_FALSE(config.load_sx_sp("sx/none.xml"));
  // The flag of the last case is still 3 after both failures, one from a file without a hall and
  // one from a file that does not exist.
  EXPECT_EQ(config.recharge_flag, 3) << "a file without a hall changes nothing";
}

}  // namespace
