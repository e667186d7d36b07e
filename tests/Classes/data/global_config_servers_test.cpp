/*
 * Checks the server list: how a later file merges into the servers already held, and how lookups
 * pick a server by id, by type and position, or by its flags. The first test goes through init and
 * reload, so the package copy is read first and the update copy later. The second calls the loader
 * directly and needs no init.
 */
#include <gtest/gtest.h>

#include "Classes/data/global_config.h"
#include "tests/Classes/data/config_tree_fixture.h"

namespace {

TEST(GlobalConfigServers, LaterFilesUpdateAndNeverRemove) {
  config_tree tree;
  tree.put_package("etc/server_table.xml",
                   "<root><servers>"
                   "<item id='5' name='Chengdu' ip='127.0.0.1' port='7105' type='1' sort='2'/>"
                   "<item id='2' name='Xuchang' ip='127.0.0.1' port='0x1bbe' type='1' flag='1'/>"
                   "<item id='7' name='A server name far longer than thirty-five bytes' ip='127.0.0.1' type='2'/>"
                   "</servers></root>");
  global_config_t config;
  config.init("etc/");
  ASSERT_EQ(config.servers().size(), 3u);
  // 0x1bbe is 7102, so port accepts hexadecimal.
  EXPECT_EQ(config.get_server_item(2)->port, 7102);
  // The kept text is 35 bytes long; the rest of the name is cut off instead of the row being
  // refused.
  EXPECT_STREQ(config.get_server_item(7)->name, "A server name far longer than thirt");

  // The update row for server 2 leaves out name, type and flag, which separates fields that are
  // kept from fields that are overwritten.
  tree.put_update("etc/server_table.xml",
                  "<root><servers><item id='2' ip='127.0.0.2' port='7202'/><item id='9' name='Wuling' type='1'/></servers></root>");
  config.reload();
  // Three servers from the package plus the new server 9; server 2 is updated in place and adds
  // nothing.
  ASSERT_EQ(config.servers().size(), 4u) << "server 5 and 7 stay";
  const server_item* two = config.get_server_item(2);
  EXPECT_STREQ(two->name, "Xuchang") << "an absent name keeps the old one";
  EXPECT_STREQ(two->ip, "127.0.0.2");
  EXPECT_EQ(two->port, 7202);
  EXPECT_EQ(two->type, 0) << "numbers are set, absent ones to 0";
  EXPECT_EQ(two->flag, 0u);
  EXPECT_STREQ(config.get_server_item(9)->ip, "") << "a new server starts empty";
  EXPECT_STREQ(config.get_server_item(5)->name, "Chengdu");
  EXPECT_STREQ(config.file_states[27].md5, "") << "the server list keeps no digest";
}

TEST(GlobalConfigServers, Lookups) {
  config_tree tree;
  tree.put_package("etc/server_table.xml",
                   "<root><servers>"
                   "<item id='8' type='1' flag='0'/><item id='3' type='2' flag='1'/>"
                   "<item id='4' type='1' flag='3'/><item id='6' type='1'/>"
                   "</servers></root>");
  global_config_t config;
  EXPECT_EQ(config.get_server_recommand(), nullptr);
  EXPECT_EQ(config.get_server_newest(), nullptr);
  ASSERT_TRUE(config.load_server_config("server_table.xml"));
  struct Case {
    short type, n;
    int id;  // 0: none
  } cases[] = {{1, 0, 4}, {1, 1, 6}, {1, 2, 8}, {1, 3, 0}, {2, 0, 3}, {3, 0, 0}, {1, -1, 0}};
  for (const Case& c : cases) {
    const server_item* s = config.get_server_item(c.type, c.n);
    // The null check turns a missing server into 0, which no row uses as its id.
    EXPECT_EQ(s ? static_cast<int>(s->id) : 0, c.id) << c.type << "/" << c.n;
  }
  // Servers 3 and 4 both carry a non-zero flag, yet both lookups must settle on 3.
  EXPECT_EQ(config.get_server_newest()->id, 3u);
  EXPECT_EQ(config.get_server_recommand()->id, 3u);
  EXPECT_EQ(config.get_server_item(5), nullptr);
  config.clear_server_item();
  EXPECT_EQ(config.get_server_item(3), nullptr);
}

}  // namespace
