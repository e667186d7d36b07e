/*
 * Pins the low-level rules for reading configuration XML: how attribute text becomes a number,
 * what null elements give, how text is cut to a buffer, which children a walk visits, and how a
 * file is found and digested. The first tests work on small documents parsed in memory. The last
 * two go through a scratch tree, which must exist before a load because its constructor sets the
 * engine's search paths.
 */
#include "Classes/data/config_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/Classes/data/config_tree_fixture.h"

namespace {

// attr_int takes the base from the prefix, attr_decimal does not. For "08" the first sees an octal
// number, stops at the 8 and gives 0, while the second gives 8; for "0x1F" they give 31 and 0, as
// the decimal reading stops at the x.
TEST(ConfigReader, IntegerRules) {
  struct Case {
    const char* text;  // null: the attribute is absent
    int percent_i;
    int decimal;
  } cases[] = {
      {"0x1F", 31, 0},     {"017", 15, 17},     {"abc", 0, 0},      {nullptr, 0, 0},
      {"42", 42, 42},      {"-12", -12, -12},   {" 7", 7, 7},       {"12abc", 12, 12},
      {"0", 0, 0},         {"08", 0, 8},        {"0XfF", 255, 0},   {"", 0, 0},
      {"+5", 5, 5},        {"2147483647", 2147483647, 2147483647},
  };
  for (const Case& c : cases) {
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.Parse("<root><item/></root>"), tinyxml2::XML_SUCCESS);
    tinyxml2::XMLElement* e = doc.RootElement()->FirstChildElement("item");
    // Set through the API and not parsed, so a null text leaves the attribute off entirely, which
    // differs from the empty text case.
    if (c.text) e->SetAttribute("v", c.text);
    const char* shown = c.text ? c.text : "(absent)";
    EXPECT_EQ(attr_int(e, "v"), c.percent_i) << shown;
    EXPECT_EQ(attr_decimal(e, "v"), c.decimal) << shown;
    if (!c.text) {
      EXPECT_EQ(attr_int(e, "v", 300), 300) << "a table may name another default";
    }
  }
}

TEST(ConfigReader, FloatsAndNullElements) {
  tinyxml2::XMLDocument doc;
  ASSERT_EQ(doc.Parse(R"(<root r="0.25" bad="x1" />)"), tinyxml2::XML_SUCCESS);
  EXPECT_FLOAT_EQ(attr_float(doc.RootElement(), "r"), 0.25f);
  EXPECT_FLOAT_EQ(attr_float(doc.RootElement(), "bad"), 0.0f);
  EXPECT_FLOAT_EQ(attr_float(doc.RootElement(), "none", 7.0f), 7.0f);
  EXPECT_EQ(attr_int(nullptr, "v"), 0);
  EXPECT_EQ(attr_text(nullptr, "v"), nullptr);
  EXPECT_EQ(child(nullptr, "x"), nullptr);
  int rows = 0;
  // Walking the children of a null element must yield an empty range, so the body does not run and
  // the count stays 0.
  for (const tinyxml2::XMLElement* e : children_named(nullptr, "item")) rows += e != nullptr;
  EXPECT_EQ(rows, 0);
}

// The buffer takes seven bytes and the NUL. In the third text 2 + 3 + 3 = 8 bytes are one too
// many, so the whole last character goes and five bytes remain.
TEST(ConfigReader, CopyTextCutsAtACharacterBoundary) {
  char out[8];
  copy_text(out, "abc");
  EXPECT_STREQ(out, "abc");
  copy_text(out, "abcdefghij");
  EXPECT_STREQ(out, "abcdefg");
  // "ab" then two three-byte characters: 8 bytes do not fit 7, and the
  // second character must not be split.
  copy_text(out, "ab\xE7\x8E\x8B\xE6\x9D\x8E");
  EXPECT_STREQ(out, "ab\xE7\x8E\x8B");
  copy_text(out, nullptr);
  EXPECT_STREQ(out, "");
}

TEST(ConfigReader, ChildWalks) {
  tinyxml2::XMLDocument doc;
  ASSERT_EQ(doc.Parse("<root><head/><item n='1'/><note n='2'/><item n='3'/></root>"), tinyxml2::XML_SUCCESS);
  std::vector<int> named, from;
  // children_named filters by name on every step, while children_from uses the name just to find
  // its starting point, so the note element appears in the second list.
  for (const tinyxml2::XMLElement* e : children_named(doc.RootElement(), "item")) named.push_back(attr_int(e, "n"));
  for (const tinyxml2::XMLElement* e : children_from(doc.RootElement(), "item")) from.push_back(attr_int(e, "n"));
  EXPECT_EQ(named, (std::vector<int>{1, 3}));
  EXPECT_EQ(from, (std::vector<int>{1, 2, 3})) << "every sibling after the first item counts";
}

TEST(ConfigReader, LoadsThroughTheUpdateTreeFirst) {
  config_tree tree;
  tree.put_package("etc/a.xml", "<root v='1'/>");
  config_xml package_copy;
  // Room for the 32 hex digits and their NUL.
  char md5[36] = "";
  ASSERT_TRUE(package_copy.load("etc/a.xml", md5));
  EXPECT_EQ(attr_int(package_copy.root(), "v"), 1);
  EXPECT_EQ(package_copy.path(), tree.package_path("etc/a.xml"));
  EXPECT_EQ(md5, config_tree::md5_hex("<root v='1'/>"));

  // The package copy stays in place, so version 2 can be read only if the update tree is searched
  // first. The digest must follow the file that was actually read.
  tree.put_update("etc/a.xml", "<root v='2'/>");
  config_xml update_copy;
  ASSERT_TRUE(update_copy.load("etc/a.xml", md5));
  EXPECT_EQ(attr_int(update_copy.root(), "v"), 2);
  EXPECT_EQ(update_copy.path(), tree.update_path("etc/a.xml"));
  EXPECT_EQ(md5, config_tree::md5_hex("<root v='2'/>"));
}

TEST(ConfigReader, BadFilesFailAndKeepTheDigest) {
  config_tree tree;
  struct Case {
    const char* name;
    const char* bytes;  // null: no file
  } cases[] = {
      {"missing", nullptr},
      {"empty", ""},
      {"malformed", "<root><item></root>"},
      {"no root element", "<?xml version=\"1.0\"?><!-- nothing -->"},
      {"duplicate attribute", "<root a='1' a='2'/>"},
  };
  for (const Case& c : cases) {
    if (c.bytes) tree.put_package(std::string("etc/") + c.name + ".xml", c.bytes);
    config_xml file;
    // A marker that is no digest: a load that wrote md5 before it found the file bad would replace
    // it.
    char md5[36] = "unchanged";
    EXPECT_FALSE(file.load(std::string("etc/") + c.name + ".xml", md5)) << c.name;
    EXPECT_STREQ(md5, "unchanged") << c.name;
  }
}

}  // namespace
