/*
 * Checks how a row_binding fills a plain struct from the attributes of one XML element, and how
 * bound rows are gathered into a map by key. One sample row with a member of each supported kind
 * under test is bound once and shared by the tests, which parse a short text, read it and compare
 * the members. The reads differ in what they do about an absent attribute: read writes the
 * default, read_present leaves the member alone.
 */
#include "Classes/data/config_binding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct sample_row {
  int id;
  unsigned mask;
  short lv;
  unsigned char r;
  float rate;
  // Holds seven characters and the NUL, which is why "Guan Dao Blade" comes back as "Guan Da".
  char name[8];
  std::string text;
  int order;
  int limit;
};

const row_binding<sample_row> sample_fields{
    bind<&sample_row::id>("id"),
    bind<&sample_row::mask>("mask"),
    bind<&sample_row::lv>("lv"),
    bind<&sample_row::r>("r"),
    bind<&sample_row::rate>("rate", 1.5),
    bind<&sample_row::name>("name"),
    bind<&sample_row::text>("text"),
    bind<&sample_row::order>("order", 0, int_rule::decimal),
    bind<&sample_row::limit>("limit", 200),
};

// The element returned belongs to doc, so doc has to outlive every use of it.
const tinyxml2::XMLElement* parse(tinyxml2::XMLDocument& doc, const char* xml) {
  EXPECT_EQ(doc.Parse(xml), tinyxml2::XML_SUCCESS);
  return doc.RootElement();
}

TEST(ConfigBinding, ReadsEachMemberByItsType) {
  tinyxml2::XMLDocument doc;
  // Attributes in another order than the binding, and one the row does not bind.
  const tinyxml2::XMLElement* e = parse(doc,
      "<item text='a&amp;b' limit='0x10' name='Guan Dao Blade' r='0x1ff' lv='-3' mask='0xFFFF0000'"
      " id='017' extra='9' rate='0.75' order='017'/>");
  sample_row row{};
  sample_fields.read(e, row);
  // The leading zero makes 017 octal, 8 + 7 = 15; order has the same text but the decimal rule,
  // and gives 17.
  EXPECT_EQ(row.id, 15);
  EXPECT_EQ(row.mask, 0xFFFF0000u);
  EXPECT_EQ(row.lv, -3);
  // 0x1ff is 511, and its low eight bits are 255.
  EXPECT_EQ(row.r, 0xFF) << "cut to the member's width";
  EXPECT_FLOAT_EQ(row.rate, 0.75f);
  EXPECT_STREQ(row.name, "Guan Da") << "cut to the field";
  EXPECT_EQ(row.text, "a&b");
  EXPECT_EQ(row.order, 17) << "decimal rule";
  EXPECT_EQ(row.limit, 16);
}

TEST(ConfigBinding, AbsentAttributesTakeTheirDefaultOrKeepTheValue) {
  tinyxml2::XMLDocument doc;
  const tinyxml2::XMLElement* e = parse(doc, "<item id='4'/>");
  sample_row row{};
  // These values differ from both zero and the defaults, so a member that was overwritten by
  // mistake would show.
  row.lv = 9;
  row.limit = 5;
  std::strcpy(row.name, "old");
  sample_fields.read_present(e, row);
  EXPECT_EQ(row.id, 4);
  EXPECT_EQ(row.lv, 9);
  EXPECT_EQ(row.limit, 5);
  EXPECT_STREQ(row.name, "old");

  sample_fields.read(e, row);
  EXPECT_EQ(row.lv, 0);
  EXPECT_EQ(row.limit, 200);
  EXPECT_FLOAT_EQ(row.rate, 1.5f);
  EXPECT_STREQ(row.name, "");
  EXPECT_EQ(row.text, "");
}

TEST(ConfigBinding, KeyedRowsKeepTheFirstOfAKey) {
  tinyxml2::XMLDocument doc;
  const tinyxml2::XMLElement* root =
      parse(doc, "<root><item id='2' lv='1'/><item id='0x2' lv='2'/><other id='3'/><item id='1' lv='3'/></root>");
  std::map<unsigned, sample_row> rows;
  // Key 0x2 is the number 2 again, so that row is dropped and lv stays 1; the "other" element is
  // not a row, so key 3 is not found.
  read_rows_by_key(root, "item", "id", sample_fields, rows);
  // Checked before the lookups below, since operator[] on a map would insert a missing key and
  // change the size.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[2].lv, 1);
  EXPECT_EQ(rows[1].lv, 3);
  EXPECT_EQ(find_row(rows, 3), nullptr);
  EXPECT_EQ(find_row(rows, 1)->id, 1);
}

}  // namespace
