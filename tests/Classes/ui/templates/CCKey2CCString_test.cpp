// The id-to-text table: texts by id from its file, frames named by them.
#include "Classes/ui/templates/CCKey2CCString.h"

#include <gtest/gtest.h>

#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "platform/engine/file_utils.h"
#include "tests/Classes/ui/templates/ui_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using ui_test::UiTest;

// Loads the shared id-to-text table from a test folder, then looks up texts and sprite frames by
// id.
TEST_F(UiTest, IdsToTextsAndFrames) {
  CCKey2CCString* table = CCKey2CCString::shareInstance();
  engine::FileUtils* files = engine::FileUtils::instance();
  files->setAssetsRoot(testing_support::source_dir() + "/tests/Classes/ui/templates/data/");
  EXPECT_FALSE(table->loadconfig("etc/no_id2name.xml"));
  EXPECT_FALSE(table->loadconfig("etc/missing.xml"));
  ASSERT_TRUE(table->loadconfig("etc/id2name.xml"));
  // The table stays loaded when the root changes; the root moves back because the sheet holding
  // btn_ok.png is among the sample files.
  files->setAssetsRoot(testing_support::source_dir() + "/data/sample/");
  EXPECT_STREQ(table->getString(-3), "minus three");
  EXPECT_EQ(table->getString(9), nullptr);
  // This lookup comes first so that the frame is cached when the table is asked for id 7.
  ASSERT_NE(ui_sprite_frame("btn_ok.png"), nullptr);  // loaded into the engine's cache
  EXPECT_NE(table->getSpriteFrame(7), nullptr);
  EXPECT_EQ(table->getSpriteFrame(8), nullptr);
  EXPECT_EQ(table->getSpriteFrame(9), nullptr);
}

}  // namespace
