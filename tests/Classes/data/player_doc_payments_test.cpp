// The product record a recharge hands to the channel SDK, per channel and
// with the purchase channel's product-id rewrite, from the sample's recharge
// table; and the receipt file read back at construction, a malformed one
// ignored whole.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "Classes/runtime/PluginChannel.h"
#include "tests/Classes/data/sample_doc_fixture.h"

namespace {

class ProductTest : public SampleDocTest {
 protected:
  void SetUp() override {
    SampleDocTest::SetUp();
    copy_field(doc->data.own.kernel.name, "Zhao Yun");
    doc->data.own.kernel.uid = 10442;
    doc->quick.m_level = 12;
    doc->data.login.pay_server = 3;
    doc->data.login.pay_flag = 1;
    copy_field(doc->data.login.game_server_name, "Luoyang");
  }
};

TEST_F(ProductTest, TheRecordOfARechargeRowPerChannel) {
  struct Row {
    const char* channel;
    int recharge_id;
    int purchase_channel;  // the goods-exchange channel whose prefix is rewritten; -1 none
    const char* name;
    const char* product_id;
    int price, amount, group;
  };
  const Row rows[] = {
      {"tarvo", 0, -1, "60 gold ingots", "sample.gold.60", 6, 1, 0},
      {"000020", 0, -1, "0\xE5\x85\x83\xE5\xAE\x9D", "sample.gold.60", 1, 6, 0},       // kind 0
      {"000020", 3, -1, "\xE5\xBC\xA0\xE6\x9C\x88\xE5\x8D\xA1", "sample.gold.1280", 128, 1, 0},  // kind 1
      {"000020", 6, -1, "Month card", "sample.month.card", 25, 1, 0},                  // kind 2
      {"110004", 0, -1, "60 gold ingots", "sample.gold.60", 6, 1, 3},
      {"tarvo", 0, 0, "60 gold ingots", "1.gold.60", 6, 1, 0},  // "sample" becomes "1"
      {"tarvo", 0, 1, "60 gold ingots", "sample.gold.60", 6, 1, 0},  // "play" is not in it
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.channel) + " row " + std::to_string(r.recharge_id) + " purchase channel " +
                 std::to_string(r.purchase_channel));
    config()->iap_channel_cur = r.purchase_channel;
    product_item item;
    ASSERT_TRUE(doc->fill_product_item(r.recharge_id, r.channel, &item));
    EXPECT_EQ(r.recharge_id, item.recharge_id);
    EXPECT_STREQ(r.name, item.product_name);
    EXPECT_STREQ(r.product_id, item.product_id);
    EXPECT_STREQ("", item.reserved_text);
    EXPECT_EQ(r.price, item.price);
    EXPECT_EQ(r.amount, item.amount);
    EXPECT_EQ(1, item.pay_flag);
    EXPECT_EQ(10442, item.uid);
    EXPECT_STREQ("Zhao Yun", item.role_name);
    EXPECT_EQ(12, item.level);
    EXPECT_EQ(12, item.level_copy);
    EXPECT_EQ(3, item.pay_server);
    EXPECT_EQ(r.group, item.group);
    EXPECT_STREQ("Luoyang", item.server_name);
    EXPECT_STREQ("group=3", item.group_text);
  }
}

TEST_F(ProductTest, NoRecordOutsideTheTableAndNoneForAnEmptyRoleName) {
  product_item item;
  EXPECT_FALSE(doc->fill_product_item(-1, "tarvo", &item));
  EXPECT_FALSE(doc->fill_product_item(int(config()->recharge_count), "tarvo", &item));
  doc->data.own.kernel.name[0] = '\0';
  ASSERT_TRUE(doc->fill_product_item(0, "tarvo", &item));
  EXPECT_STREQ("none", item.role_name);
}

class ReceiptFileTest : public ProductTest {
 protected:
  // A document constructed over a receipt file with these bytes.
  std::unique_ptr<player_doc> over(const std::string& bytes) {
    std::ofstream(player_doc::iap_file_path(), std::ios::binary) << bytes;
    return std::make_unique<player_doc>();
  }
};

TEST_F(ReceiptFileTest, AWellFormedFileIsReadBackWithItsBytes) {
  const std::string data("a\n\0b", 4);
  std::unique_ptr<player_doc> d = over("2\nR1\n4\n" + data + "\nR2\n0\n\n");
  ASSERT_EQ(2u, d->pay.receipts.size());
  const iap_cache& first = d->pay.receipts.front();
  EXPECT_STREQ("R1", first.receipt_id);
  EXPECT_STREQ("", first.product_id);
  EXPECT_EQ(data, std::string(first.data.get(), first.length));
  EXPECT_EQ('\0', first.data[4]);
  EXPECT_STREQ("R2", d->pay.receipts.back().receipt_id);
  EXPECT_EQ(0u, d->pay.receipts.back().length);
  EXPECT_NE(0, d->pay.next_check) << "due at the first re-check";
}

TEST_F(ReceiptFileTest, AMalformedFileIsIgnoredWhole) {
  const std::string files[] = {
      "",                              // no count
      "x\n",                           // not a number
      "-1\n",                          // nor this
      "1\nR1\n5\nab\n",                // shorter than its length
      "1\nR1\n2\nabc\n",               // no line end after the data
      "2\nR1\n1\na\n",                 // fewer receipts than counted
      "1\nR1\n1\na\nmore",             // bytes after the last receipt
      "1\n\n1\na\n",                   // an empty receipt id
      "1\nR1\n99999999999\na\n",       // a length past any file
      "1\n" + std::string(40, 'i') + "\n1\na\n",  // an id longer than its field
  };
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    EXPECT_TRUE(over(file)->pay.receipts.empty());
  }
}

}  // namespace
