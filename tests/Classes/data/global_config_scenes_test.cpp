/*
 * Checks how global_config_t reads backgrounds, scene records with small heads, and the tip lists
 * from XML that each test writes itself. A test puts a file into a config_tree, calls one loader
 * with the bare file name, then compares the public fields, the lookups and the text caught by
 * config_log. Bad rows are expected to be reported and dropped while the load still returns true.
 * The scene test loads three times into one object, so its later checks depend on what the earlier
 * loads left behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/data/global_config.h"
#include "tests/Classes/data/config_tree_fixture.h"

namespace {

TEST(GlobalConfigScenes, BackgroundLayers) {
  config_tree tree;
  tree.put_package("etc/bginfo_table.xml",
                   "<root><bginfo id='1'><item r='0.25' z='-3' fn='bg/far.png'/><item r='1' z='-1'/>"
                   "<item z='0x2' fn='bg/near.png'/></bginfo><bginfo/><bginfo id='1'/></root>");
  global_config_t config;
  config_log log;
  ASSERT_TRUE(config.load_bginfo_table("bginfo_table.xml"));
  const std::string warnings = log.text();
  EXPECT_NE(warnings.find("background layer on line 1 has no fn, skipped"), std::string::npos) << warnings;
  EXPECT_NE(warnings.find("background on line 1 has no id, skipped"), std::string::npos) << warnings;
  const bginfo* bg = config.get_bginfo_config(1);
  ASSERT_NE(bg, nullptr);
  // Two layers also show that the empty repeat of id 1 did not replace the first background, which
  // would leave none.
  ASSERT_EQ(bg->layers.size(), 2u) << "a layer without its picture is left out";
  EXPECT_FLOAT_EQ(bg->layers[0].r, 0.25f);
  EXPECT_EQ(bg->layers[0].fn, "bg/far.png");
  // The third item moves up to index 1 once the second is dropped; its z of 0x2 is read as
  // hexadecimal, and its absent r gives 0.
  EXPECT_EQ(bg->layers[1].z, 2);
  EXPECT_FLOAT_EQ(bg->layers[1].r, 0.0f);
  EXPECT_EQ(config.get_bginfo_config(2), nullptr);
}

TEST(GlobalConfigScenes, SceneRecordsExtensionsAndSmallHeads) {
  config_tree tree;
  std::string items;
  // Thirteen rows for twelve records: scene 13 would land at index 12, which is the row the
  // warning names.
  for (int i = 1; i <= 13; ++i) items += "<item scene='" + std::to_string(i) + "' bg0='far" + std::to_string(i) + "'/>";
  tree.put_package("etc/scene_resource.xml",
                   "<root><scene bg_ext='jpg' npc_ext='webp64' bsh_ext='pvr'>" + items + "</scene>"
                   "<small_head><item role='014001' x='-4.5' y='12'/><item role='14001' x='9' y='9'/></small_head>"
                   "</root>");
  global_config_t config;
  for (const char* ext : {config.scene.bg_ext, config.scene.bnh_ext, config.scene.bsh_ext, config.scene.npc_ext}) {
    EXPECT_STREQ(ext, "png");
  }
  // A scene of -1 marks a record that no row has filled.
  EXPECT_EQ(config.scene.items[0].scene, -1);
  config_log log;
  ASSERT_TRUE(config.load_scene_resource("scene_resource.xml"));
  const std::string warnings = log.text();
  EXPECT_NE(warnings.find("scene record 12 is outside 0..11, row rejected"), std::string::npos) << warnings;
  // webp64 has six characters, so it is refused whole rather than cut, and npc_ext keeps its
  // default png.
  EXPECT_NE(warnings.find("npc_ext is longer than 5 bytes, not copied"), std::string::npos) << warnings;
  EXPECT_STREQ(config.scene.bg_ext, "jpg");
  EXPECT_STREQ(config.scene.bsh_ext, "pvr");
  EXPECT_STREQ(config.scene.npc_ext, "png");
  EXPECT_STREQ(config.scene.bnh_ext, "png") << "absent: kept";
  EXPECT_EQ(config.scene.items[11].scene, 12);
  EXPECT_EQ(config.scene.items[0].bg0, "far1");
  EXPECT_EQ(config.scene.items[0].bg1, "") << "an absent picture is empty";
  // Read as octal, 014001 would be 6145 and both rows would survive under different keys; read as
  // decimal they collide.
  ASSERT_EQ(config.scene.small_head.size(), 1u) << "role is decimal: 014001 is 14001, and the first wins";
  EXPECT_FLOAT_EQ(config.scene.small_head.at(14001).x, -4.5f);

  // Without a scene element the records and extensions stay; with one, every
  // record starts again.
  tree.put_package("etc/scene_resource.xml", "<root><small_head><item role='14002' x='1' y='2'/></small_head></root>");
  ASSERT_EQ(config.reload_scene_conf(), 1);
  EXPECT_EQ(config.scene.items[11].scene, 12);
  EXPECT_STREQ(config.scene.bg_ext, "jpg");
  EXPECT_EQ(config.scene.small_head.count(14001), 0u) << "reload_scene_conf empties the small heads first";
  EXPECT_EQ(config.scene.small_head.count(14002), 1u);
  // A single row fills record 0, whatever its scene number, because records go by position; record
  // 1 must then be back at -1 instead of keeping scene 2.
  tree.put_package("etc/scene_resource.xml", "<root><scene><item scene='5'/></scene></root>");
  ASSERT_TRUE(config.load_scene_resource("scene_resource.xml"));
  EXPECT_EQ(config.scene.items[0].scene, 5);
  EXPECT_EQ(config.scene.items[0].bg0, "");
  EXPECT_EQ(config.scene.items[1].scene, -1);

  config.clear_all_i();
  EXPECT_TRUE(config.scene.small_head.empty());
  EXPECT_EQ(config.scene.items[0].scene, -1);
  EXPECT_STREQ(config.scene.bg_ext, "jpg") << "the extensions stay";
}

TEST(GlobalConfigScenes, LiteTipsAndHelp) {
  config_tree tree;
  tree.put_package("etc/lite_tips.xml",
                   "<root><tips><item str='40001'/><item str='0x9C42'/></tips>"
                   "<help><item id='2' c0='40111' c3='9'/></help></root>");
  global_config_t config;
  ASSERT_TRUE(config.load_lite_tips("lite_tips.xml"));
  // 0x9C42 is 40002, so the tip list accepts hexadecimal, unlike the role ids of the small heads.
  EXPECT_EQ(config.lite_tips, (std::vector<int>{40001, 40002}));
  EXPECT_EQ(config.help_tips.at(2).c0, 40111);
  EXPECT_EQ(config.help_tips.at(2).c3, 9);
  config.clear_all_i();
  EXPECT_TRUE(config.lite_tips.empty());
  EXPECT_TRUE(config.help_tips.empty());
}

}  // namespace
