/*
 * Puts small XML string tables into a config_tree and checks which text each id gives afterwards.
 * The first test loads two files into one map, where the order of the two loads decides who owns
 * an id. The second goes through reload() and shows that a reload drops the old entries before it
 * takes the new ones.
 */
#include <gtest/gtest.h>

#include "Classes/data/global_config.h"
#include "tests/Classes/data/config_tree_fixture.h"

namespace {

TEST(GlobalConfigText, TwoFilesOneMapFirstFileWins) {
  config_tree tree;
  tree.put_package("etc/string_table.xml",
                   "<root>\n"
                   "  <head>not a text</head>\n"
                   "  <item id='1'>Line one\n\tindented</item>\n"
                   "  <item id='0x10'>sixteen</item>\n"
                   "  <note id='2'>any element after the first item</note>\n"
                   "  <item id='3'></item>\n"
                   "  <item>no id</item>\n"
                   "  <item id='4'>  spaced  </item>\n"
                   "  <item id='1'>a repeated id keeps the first</item>\n"
                   "</root>");
  tree.put_package("etc/string_table2.xml",
                   "<root>"
                   "<item id='1'>table two loses</item>"
                   "<item id='5'>Tab\there\nand&#13;\nthere</item>"
                   "<item id='3'>filled by table two</item>"
                   "</root>");
  global_config_t config;
  // The order of the two loads matters, because an id that already has a text keeps it. The flag
  // is false for the file that keeps its tabs and line feeds and true for the one that loses them.
  ASSERT_TRUE(config.load_string_table("string_table.xml", false));
  ASSERT_TRUE(config.load_string_table("string_table2.xml", true));

  struct Case {
    unsigned id;
    const char* text;
  } cases[] = {
      {1, "Line one\n\tindented"},  // table 1 keeps tabs and line feeds
      {16, "sixteen"},
      {2, "any element after the first item"},
      {3, "filled by table two"},   // empty text in table 1 is skipped
      {4, "  spaced  "},
      {5, "Tabhereand\rthere"},     // table 2 loses tabs and line feeds only
      {6, ""},                      // unknown id
      {0, ""},
  };
  for (const Case& c : cases) {
    const char* text = config.get_string(c.id);
    ASSERT_NE(text, nullptr) << c.id;
    EXPECT_STREQ(text, c.text) << c.id;
  }
}

TEST(GlobalConfigText, EntitiesAreProcessedAndAReloadStartsAfresh) {
  config_tree tree;
  tree.put_package("etc/string_table.xml", "<root><item id='7'>&lt;b&gt; &amp; &#x4E09;</item></root>");
  global_config_t config;
  config.reload();
  EXPECT_STREQ(config.get_string(7), "<b> & \xE4\xB8\x89");

  // The update tree holds the same path as the package tree, and the reload reads this copy. Id 7
  // stands only in the package file, so its empty text shows that the two files are not merged.
  tree.put_update("etc/string_table.xml", "<root><item id='8'>eight</item></root>");
  config.reload();
  EXPECT_STREQ(config.get_string(7), "");
  EXPECT_STREQ(config.get_string(8), "eight");
}

}  // namespace
