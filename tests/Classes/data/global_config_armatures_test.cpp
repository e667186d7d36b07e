/*
 * Loads one armature table and follows the links it builds: an armature names its sheet by id, and
 * a sheet lists the ids of the armatures read from it. A reload then shows that sheet ids keep
 * rising instead of starting again.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/data/global_config.h"
#include "tests/Classes/data/config_tree_fixture.h"

namespace {

TEST(GlobalConfigArmatures, SheetsArmaturesAndTheSheetCounter) {
  config_tree tree;
  // Bad rows sit beside good ones. The item without an id is dropped, the one without a name is
  // kept, and the repeated 10001 is left out of the second sheet's list as well.
  tree.put_package("etc/armature_table.xml",
                   "<root><armatures>"
                   "<armature fd='player' pn='vanguard.png' pl='vanguard.plist' xml='vanguard.xml'>"
                   "  <item id='10001' alias='14001' t='1' flag='0x1' n='vanguard' h='160' hpt='20'/><item n='nameless'/>"
                   "</armature>"
                   "<armature fd='monster' pn='a_picture_name_that_is_far_too_long.png' pl='b.plist' xml='b.xml'>"
                   "  <item id='20001'/><item id='20002' n='archer'/><item id='10001' n='again'/>"
                   "</armature>"
                   "</armatures>"
                   "<dependent><armature id='10001'><item id='30001' amount='2' max='4'/>"
                   "  <item id='30002' amount='3' max='1'/></armature></dependent>"
                   "</root>");
  global_config_t config;
  config_log log;
  ASSERT_TRUE(config.load_armature_table("armature_table.xml"));
  const std::string warnings = log.text();
  EXPECT_NE(warnings.find("armature on line 1 has no id, skipped"), std::string::npos) << warnings;
  EXPECT_NE(warnings.find("sheet picture path is longer than 35 bytes, not copied"), std::string::npos) << warnings;

  const armature_item* vanguard = config.get_armature_item(10001);
  ASSERT_NE(vanguard, nullptr);
  EXPECT_EQ(vanguard->n, "vanguard") << "a repeated id keeps the first armature";
  EXPECT_EQ(vanguard->h, 160);
  EXPECT_EQ(config.get_armature_item(20001)->n, "") << "an absent name is empty";
  // The first sheet is reached through its armature and the second as the next id, so the checks
  // hold whatever number the counter starts from.
  const plist_file_item* first = config.get_plist_file_item(static_cast<int>(vanguard->sheet));
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->pn, "player/vanguard.png");
  EXPECT_STREQ(first->pl, "player/vanguard.plist");
  EXPECT_STREQ(first->xml, "player/vanguard.xml");
  EXPECT_EQ(first->armatures, (std::vector<unsigned>{10001}));
  const plist_file_item* second = config.get_plist_file_item(static_cast<int>(first->id + 1));
  ASSERT_NE(second, nullptr);
  // A path that is too long is not cut to fit; the field stays empty.
  EXPECT_STREQ(second->pn, "");
  EXPECT_EQ(second->armatures, (std::vector<unsigned>{20001, 20002}));
  EXPECT_EQ(config.get_armature_item(20002)->sheet, second->id);

  const armature_dependent& dependent = config.armature_dependents.at(10001);
  ASSERT_EQ(dependent.items.size(), 2u);
  EXPECT_EQ(dependent.items[0].max, 4);
  EXPECT_EQ(dependent.items[1].max, 3) << "max is raised to amount";

  // Sheet ids go on across reloads: the first sheet now follows the last one.
  const unsigned last = second->id;
  config.init("etc/");
  config.reload();
  EXPECT_EQ(config.get_plist_file_item(static_cast<int>(last)), nullptr);
  EXPECT_EQ(config.get_armature_item(10001)->sheet, last + 1);
  EXPECT_EQ(config.get_armature_item(20001)->sheet, last + 2);
}

}  // namespace
