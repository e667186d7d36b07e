/*
 * Checks how version tables are written and read back, and how the answer of a version check is
 * taken from a string or a file. The writer turns the version_table map into XML, and the loader
 * replaces that map only when the new file could be read. The check answer goes into maps of its
 * own, version_check and version_channels, which follow different rules on a second answer and on
 * clear_all_i(). The last test covers the plain byte writer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Classes/data/global_config.h"
#include "tests/Classes/data/config_tree_fixture.h"

namespace {

// The writer test compares whole files with this text, so each tab, line feed and space counts.
const char header[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n\t<root>\n";

TEST(GlobalConfigVersion, WriterBytes) {
  config_tree tree;
  global_config_t config;
  // The entries go in out of order and with a negative id, while the file lists them by ascending
  // id. Ids are written in decimal and versions in hex as unsigned 32-bit values, so -1 becomes
  // 0xffffffff.
  config.version_table[3] = {3, 16};
  config.version_table[1] = {1, 255};
  config.version_table[-2] = {-2, -1};
  const std::string path = tree.root() + "/version_table1.xml";
  ASSERT_EQ(config.write_version_table(path.c_str()), 1);
  ASSERT_EQ(std::strlen(header), 47u);
  EXPECT_EQ(config_tree::read_file(path), std::string(header) +
                                               "\t\t<item id=\"-2\" v=\"0xffffffff\" /> \n"
                                               "\t\t<item id=\"1\" v=\"0xff\" /> \n"
                                               "\t\t<item id=\"3\" v=\"0x10\" /> \n"
                                               "\t</root>\n");

  config.version_table.clear();
  // An empty table still gives a complete document. The second write goes to the same path, so
  // items left from the first would show up here.
  ASSERT_EQ(config.write_version_table(path.c_str()), 1);
  EXPECT_EQ(config_tree::read_file(path), std::string(header) + "\t</root>\n") << "w+ truncates";
}

TEST(GlobalConfigVersion, WriterHasNoSizeLimitAndReadsBack) {
  // Far more entries than 65,280 bytes hold.
  config_tree tree;
  global_config_t config;
  // The shortest line, for id 0, takes 27 bytes, so 5000 entries come to at least 135,000 bytes.
  for (int id = 0; id < 5000; ++id) config.version_table[id] = {id, id * 7};
  // The writer does not create directories and returns 0 without one. Putting an empty file into
  // the package afterwards creates etc, and the same call then succeeds.
  ASSERT_EQ(config.write_version_table(tree.package_path("etc/version_table.xml").c_str()), 0)
      << "the directory does not exist yet";
  tree.put_package("etc/version_table.xml", "");
  ASSERT_EQ(config.write_version_table(tree.package_path("etc/version_table.xml").c_str()), 1);
  EXPECT_GT(config_tree::read_file(tree.package_path("etc/version_table.xml")).size(), 65280u);

  global_config_t reader;
  ASSERT_TRUE(reader.load_version_table("version_table.xml"));
  // The size is checked before the entry, because indexing the map with a missing id would add it.
  ASSERT_EQ(reader.version_table.size(), 5000u);
  EXPECT_EQ(reader.version_table[4999].v, 4999 * 7);
}

TEST(GlobalConfigVersion, LoaderReplacesOnSuccessOnly) {
  config_tree tree;
  tree.put_package("etc/version_table.xml",
                   "<root><item id='1' v='0x10'/><item id='2'/><item id='1' v='9'/><other id='5'/></root>");
  tree.put_package("other/version_table.xml", "<root><item id='7' v='017'/></root>");
  global_config_t config;
  // Entry 99 is in no file. The size of 2 after the load shows that it was dropped, and also that
  // the repeated item and the element named other added nothing.
  config.version_table[99] = {99, 1};
  ASSERT_TRUE(config.load_version_table("version_table.xml"));
  ASSERT_EQ(config.version_table.size(), 2u);
  EXPECT_EQ(config.version_table[1].v, 16) << "first wins";
  EXPECT_EQ(config.version_table[2].v, 0);

  // The second argument names the directory to read from in place of etc/. Nothing exists under
  // nowhere/, so the load fails before it touches the map.
  EXPECT_FALSE(config.load_version_table("version_table.xml", "nowhere/"));
  EXPECT_EQ(config.version_table.size(), 2u) << "a failed load keeps the table";

  ASSERT_TRUE(config.load_version_table("version_table.xml", "other/"));
  ASSERT_EQ(config.version_table.size(), 1u);
  // A leading 0 means octal, so '017' is 1 * 8 + 7 = 15.
  EXPECT_EQ(config.version_table[7].v, 15);
  // The stored checksum is that of the raw file text from the latest successful load.
  EXPECT_STREQ(config.file_states[0].md5,
               config_tree::md5_hex("<root><item id='7' v='017'/></root>").c_str());
}

TEST(GlobalConfigVersion, CheckAnswerAndChannelList) {
  global_config_t config;
  const std::string long_name(80, 'f');
  // The answer holds a name longer than its field, a repeated id, an item without attributes, and
  // a channel list whose items must not be counted as versions.
  const std::string first =
      "<root>"
      "<item id='3' v='0x2' f='" + long_name + "' d='etc' c='0123456789abcdef0123456789abcdefXYZ'/>"
      "<item id='3' v='9' f='second copy'/>"
      "<item id='4'/>"
      "<channel><item code='000020' name='Store' url='http://127.0.0.1/a'/><item code='110004'/></channel>"
      "</root>";
  ASSERT_TRUE(config.load_version1_str(first.c_str()));
  ASSERT_EQ(config.version_check.size(), 2u);
  const version_item& three = config.version_check[3];
  EXPECT_EQ(three.v, 2);
  // The 80 characters are cut to 63, while the 35 characters of c below fit whole.
  EXPECT_EQ(std::string(three.f), long_name.substr(0, 63));
  EXPECT_STREQ(three.d, "etc");
  EXPECT_STREQ(three.c, "0123456789abcdef0123456789abcdefXYZ");
  const version_item& four = config.version_check[4];
  EXPECT_STREQ(four.f, "");
  EXPECT_STREQ(four.c, "");
  ASSERT_EQ(config.version_channels.size(), 2u);
  EXPECT_EQ(config.version_channels.front().url, "http://127.0.0.1/a");
  EXPECT_EQ(config.version_channels.back().name, "");

  // A second answer replaces the entries and adds to the channels.
  ASSERT_TRUE(config.load_version1_str("<root><item id='5' v='1'/><channel><item code='3'/></channel></root>"));
  EXPECT_EQ(config.version_check.size(), 1u);
  ASSERT_EQ(config.version_channels.size(), 3u);
  EXPECT_EQ(config.version_channels.back().code, "3");

  {
    config_log log;
    // The text breaks off inside a tag, so parsing fails, and the log quotes the text that was
    // refused.
    EXPECT_FALSE(config.load_version1_str("<root><item"));
    EXPECT_NE(log.text().find("] init loading [<root><item] failed\n"), std::string::npos);
  }
  EXPECT_FALSE(config.load_version1_str(nullptr));
  EXPECT_EQ(config.version_check.size(), 1u) << "a bad answer changes nothing";

  config.clear_all_i();
  EXPECT_TRUE(config.version_channels.empty());
  EXPECT_EQ(config.version_check.size(), 1u) << "the answer itself survives a reload";
}

TEST(GlobalConfigVersion, CheckAnswerFromAFile) {
  config_tree tree;
  const std::string text = "<root><item id='1' v='2'/></root>";
  const std::string path = tree.package_path("answer.xml");
  tree.put_package("answer.xml", text);
  global_config_t config;
  char buf[64];
  ASSERT_TRUE(config.load_version1_table(path.c_str(), buf, sizeof buf));
  EXPECT_EQ(config.version_check[1].v, 2);
  EXPECT_TRUE(config.load_version1_table(path.c_str(), nullptr, 0)) << "its own buffer";
  // The text is 33 bytes long. A buffer of 33 would be filled to the brim and the load refuses it,
  // while 34 leaves one byte spare and passes.
  EXPECT_FALSE(config.load_version1_table(path.c_str(), buf, static_cast<int>(text.size())))
      << "a text that fills the buffer may be cut";
  EXPECT_TRUE(config.load_version1_table(path.c_str(), buf, static_cast<int>(text.size()) + 1));
  EXPECT_FALSE(config.load_version1_table((path + ".none").c_str(), buf, sizeof buf));
  tree.put_package("bad.xml", "<root>");
  EXPECT_FALSE(config.load_version1_table(tree.package_path("bad.xml").c_str(), buf, sizeof buf));
}

TEST(GlobalConfigVersion, ConfigFileWriter) {
  config_tree tree;
  global_config_t config;
  const std::string path = tree.root() + "/written.xml";
  // The zero byte in the middle shows that the writer goes by the given length: a write that
  // treated the data as a C string would stop after 'a'.
  const char bytes[] = {'a', '\0', 'b', '\n'};
  ASSERT_EQ(config.write_config_file(path.c_str(), bytes, sizeof bytes), 1);
  EXPECT_EQ(config_tree::read_file(path), std::string(bytes, sizeof bytes));
  EXPECT_EQ(config.write_config_file((tree.root() + "/no/such/dir.xml").c_str(), bytes, sizeof bytes), 0);
}

}  // namespace
