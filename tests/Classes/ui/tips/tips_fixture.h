#pragma once
// Tips over a running screen: the boxes' fixture (the overlay installed as
// the shell installs it) with the tips' templates and a configuration of
// items of every tip type and id range, their texts, limit rows and box
// opening rules.
#include "Classes/data/global_config.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "Classes/ui/tips/CCTipsLayer.h"
#include "message_queue/singleton.h"
#include "platform/engine/file_utils.h"
#include "tests/Classes/ui/boxes/boxes_fixture.h"
#include "tests/support/test_paths.h"

namespace ui_test {

// Items of every tip type and range, their texts, limit rows, box rules,
// recipes, the store of the compose dialog, stages that drop materials,
// attribute levels, totems and colours
// (tests/Classes/ui/tips/data/), over whatever the configuration holds.
inline void load_tips_configuration() {
  engine::FileUtils* files = engine::FileUtils::instance();
  const std::string assets = files->getAssetsRoot();
  files->setAssetsRoot(testing_support::source_dir() + "/tests/Classes/ui/tips/data/");
  global_config_t* config = singleton_t<global_config_t>::instance();
  ASSERT_TRUE(config->load_base_table("base_table.xml"));
  ASSERT_TRUE(config->load_string_table("string_table.xml", false));
  ASSERT_TRUE(config->load_misc_table("misc_table.xml"));
  ASSERT_TRUE(config->load_box_open_table("box_open_table.xml"));
  ASSERT_TRUE(config->load_upgrade_table("upgrade_table.xml"));
  ASSERT_TRUE(config->load_store_table("store_table.xml"));
  ASSERT_TRUE(config->load_map_table("map_table.xml"));
  ASSERT_TRUE(config->load_custom_table("custom_table.xml"));
  ASSERT_TRUE(config->load_level_table("level_table.xml"));
  ASSERT_TRUE(config->load_totem_table("totem_table.xml"));
  ASSERT_TRUE(config->load_color_table("color_table.xml"));
  files->setAssetsRoot(assets);
}

class TipsTest : public BoxesTest {
 protected:
  void SetUp() override {
    BoxesTest::SetUp();
    ASSERT_TRUE(CCUITemplate::shareTemplate()->addTemplate("ui/ui_tips.xml"));
    singleton_t<CCSceneResoureSp>::instance()->add("ui/bag_icons.plist", "ui/tmpl_b.png");
    load_tips_configuration();
  }
  void TearDown() override {
    CCTipsLayer::closeAllTips();
    BoxesTest::TearDown();
  }
};

}  // namespace ui_test
