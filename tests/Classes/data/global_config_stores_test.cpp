/*
 * Checks shops and their goods, boxes with their possible results, exchange goods and the purchase
 * channel. Shops are searched either by NPC id or across all of them, and the goods lookup reports
 * through its second argument which shop it used. The channel test reuses one config for several
 * loads, so it also shows that the channel list is rebuilt by each load while the exchange goods
 * are kept until clear_all_i.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/data/global_config.h"
#include "tests/Classes/data/config_tree_fixture.h"

namespace {

// Goods 7 is sold by shops 14097 and 14015; the file lists 14097 first.
const char* const shops =
    "<root><store>"
    "<businessman npc='14097' tips='47004' discount='0.9' amount='5'>"
    "  <goods id='7' dict='11005' shelf='1' money='50'/><goods id='8' dict='12011' shelf='2' money='40'/>"
    "</businessman>"
    "<businessman npc='14015' store='2'>"
    "  <goods id='3' dict='11003' shelf='2' coin='300'/><goods id='7' dict='11010' shelf='1' coin='9'/>"
    "  <goods id='5' dict='11001' shelf='2' discount='0.5'/><goods id='3' dict='1' shelf='9'/>"
    "</businessman>"
    "<businessman npc='14097' tips='1'/>"
    "</store></root>";

TEST(GlobalConfigStores, GoodsByShopOrInTheShopWithTheLowestNpc) {
  config_tree tree;
  tree.put_package("etc/store_table.xml", shops);
  global_config_t config;
  ASSERT_TRUE(config.load_store_table("store_table.xml"));

  const store_one* shop = config.get_store_one(14097);
  ASSERT_NE(shop, nullptr);
  // The repeated 14097 has tips 1 and no goods; taking it would also lose the goods looked up
  // below.
  EXPECT_EQ(shop->tips, 47004) << "a repeated shop keeps the first";
  EXPECT_FLOAT_EQ(shop->discount, 0.9f);
  const store_one* world = config.get_store_one(14015);
  ASSERT_NE(world, nullptr);
  // The repeated goods 3 asks for shelf 9 with dict 1; it must change neither shelf 2 nor the
  // stored dict.
  EXPECT_EQ(world->shelves.at(2), (std::vector<unsigned>{3, 5})) << "shelf goods in file order, repeats dropped";
  EXPECT_EQ(world->goods.at(3).dict, 11003);
  EXPECT_EQ(config.get_store_one(1), nullptr);

  // A store of 0 searches all shops and a non-zero store only that one. The argument changes only
  // when a search over all shops succeeds; after a miss it keeps what the caller passed.
  struct Case {
    unsigned goods, store;
    int dict;  // 0: not found
    unsigned store_after;
  } cases[] = {
      {7, 0, 11010, 14015},      // both shops sell it: the lower NPC id wins, whatever the file order
      {8, 0, 12011, 14097},
      {7, 14097, 11005, 14097},
      {8, 14015, 0, 14015},      // not in that shop
      {7, 1, 0, 1},              // no such shop
      {99, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The lookup takes the store by reference and may write to it, so each case works on a copy.
    unsigned store = c.store;
    const store_goods* goods = config.get_store_goods_info(c.goods, store);
    EXPECT_EQ(goods ? goods->dict : 0, c.dict) << c.goods << " in " << c.store;
    EXPECT_EQ(store, c.store_after) << c.goods << " in " << c.store;
  }
}

TEST(GlobalConfigStores, BoxesKeepEightResults) {
  config_tree tree;
  std::string results;
  for (int i = 0; i < 10; ++i) {
    // sp runs from -1 to 8, so the first two results fall below the minimum of 1 and the third has
    // exactly 1.
    results += "<item t='1' d='" + std::to_string(12901 + i) + "' min='1' max='2' sp='" + std::to_string(i - 1) + "'/>";
  }
  tree.put_package("etc/box_open_table.xml",
                   "<root><boxs><item b='11030' p0='1' t='2'>" + results + "</item><item b='11030' p0='9'/>"
                   "</boxs></root>");
  global_config_t config;
  config_log log;
  ASSERT_TRUE(config.load_box_open_table("box_open_table.xml"));
  // Positions count from 0, so the ninth of the ten results is the first one refused.
  EXPECT_NE(log.text().find("box result 8 is outside 0..7, row rejected"), std::string::npos);
  const box_open_config* box = config.get_box_open_config(11030);
  ASSERT_NE(box, nullptr);
  // The second row for box 11030 has p0 9 and no results; the first row must win.
  EXPECT_EQ(box->p0, 1);
  EXPECT_EQ(box->t, 2);
  EXPECT_EQ(box->count, 8);
  // The last kept result is the one built with i = 7: 12901 + 7 = 12908.
  EXPECT_EQ(box->results[7].d, 12908);
  EXPECT_EQ(box->results[0].sp, 1) << "sp below 1 reads as 1";
  EXPECT_EQ(box->results[1].sp, 1);
  // Built with i = 3, so sp is 2: values of 1 and above pass unchanged.
  EXPECT_EQ(box->results[3].sp, 2);
  EXPECT_EQ(config.get_box_open_config(11031), nullptr);
}

TEST(GlobalConfigStores, ExchangeGoodsAndThePurchaseChannel) {
  config_tree tree;
  tree.put_package("etc/goods_exchange.xml",
                   "<root><store><exchange><goods id='1' d1='11003' amount='10' dict='11004'/></exchange></store>"
                   "<channel cur='1'><item name='Store A' prefix='a' r='1'/><item name='Store B' prefix='b'/></channel>"
                   "</root>");
  global_config_t config;
  // Before a load there is no current channel, so callers must be ready for null.
  EXPECT_EQ(config.get_current_iap_channel(), nullptr);
  ASSERT_TRUE(config.load_goods_exchange("goods_exchange.xml"));
  EXPECT_EQ(config.get_exchange_item(1)->dict, 11004);
  EXPECT_EQ(config.get_exchange_item(2), nullptr);
  ASSERT_NE(config.get_current_iap_channel(), nullptr);
  // cur counts from 0, so cur 1 picks the second channel.
  EXPECT_STREQ(config.get_current_iap_channel()->name, "Store B");
  EXPECT_STREQ(config.file_states[config.get_file_index("goods_exchange.xml")].md5, "") << "no digest";

  // A current index that names no channel is reported and never used.
  struct Case {
    // With two channels, cur 2 is one past the end. A channel element without cur means 0, and a
    // file without the element gives -1 with no warning, since having no channels is allowed.
    const char* channel;
    int cur;
    bool warned;
  } cases[] = {
      {"<channel cur='2'><item name='A'/><item name='B'/></channel>", 2, true},
      {"<channel cur='-3'><item name='A'/></channel>", -3, true},
      {"<channel><item name='A'/></channel>", 0, false},
      {"", -1, false},
  };
  for (const Case& c : cases) {
    // Writes over the same path each time; none of these files has an exchange element, which the
    // check after the loop relies on.
    tree.put_package("etc/goods_exchange.xml", std::string("<root>") + c.channel + "</root>");
    config_log log;
    ASSERT_TRUE(config.load_goods_exchange("goods_exchange.xml")) << c.channel;
    // A bad index is kept as it was read; the range check sits in the getter, so code that uses
    // iap_channel_cur directly must check it first.
    EXPECT_EQ(config.iap_channel_cur, c.cur) << c.channel;
    // A channel is expected only for the row without cur: two rows warn, and the last has a cur
    // below 0.
    EXPECT_EQ(config.get_current_iap_channel() != nullptr, !c.warned && c.cur >= 0) << c.channel;
    EXPECT_EQ(log.text().find("current purchase channel") != std::string::npos, c.warned) << c.channel;
  }
  // The last file had no channel element, so anything left here would come from an earlier load.
  EXPECT_TRUE(config.iap_channels.empty()) << "each load starts the channel list again";

  EXPECT_NE(config.get_exchange_item(1), nullptr) << "the exchange goods stay until a reload";
  config.clear_all_i();
  EXPECT_EQ(config.get_exchange_item(1), nullptr) << "a reload empties the exchange goods";
}

}  // namespace
