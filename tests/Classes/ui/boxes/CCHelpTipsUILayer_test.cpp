// The help dialog opened by a screen's help command: one rich-text page per
// text of the screen's help entry, tagged by its place in the entry.
#include "Classes/ui/boxes/CCHelpTipsUILayer.h"

#include <gtest/gtest.h>

#include "Classes/data/global_config.h"
#include "Classes/ui/widgets/CCListLayer.h"
#include "engine_ext/CCHtmlTTF.h"
#include "message_queue/singleton.h"
#include "tests/Classes/ui/boxes/boxes_fixture.h"

namespace {

class HelpTest : public ui_test::BoxesTest {
 protected:
  // The config is shared between tests, so old entries are cleared first and the ones found later
  // come from this load alone.
  void SetUp() override {
    BoxesTest::SetUp();
    singleton_t<global_config_t>::instance()->help_tips.clear();
    ASSERT_TRUE(singleton_t<global_config_t>::instance()->load_lite_tips("lite_tips.xml"));
  }
  // Opens the dialog by command, as a screen does, and runs a frame before looking for it. The
  // result is null when no dialog is there or it is of another class, so callers assert on it
  // first.
  CCHelpTipsUILayer* open_help(ui_test::RecordingScreen* screen) {
    screen->SendMessage(WM_COMMAND_MSG, CCUILayer::kCmdHelp, 0);
    frames(1);
    return dynamic_cast<CCHelpTipsUILayer*>(screen->getChildByTag(engine::Layer::kDialogTag));
  }
};

TEST_F(HelpTest, TheScreensEntryGivesAPageForEachTextTaggedByItsPlace) {
  CCHelpTipsUILayer* help = open_help(open_screen(9010));  // entry (0, 3001, 0, 3002)
  ASSERT_NE(nullptr, help);
  EXPECT_EQ(engine::Point(230, 120), help->getPosition()) << "centred on the 960x640 screen";
  CCListLayer* list = help->list();
  ASSERT_NE(nullptr, list);
  // Places count from 0 and a 0 in the entry gives no page: 3001 sits at place 1 and 3002 at place
  // 3, hence tags 1 and 3 with a gap between them.
  EXPECT_EQ((std::list<int>{1, 3}), list->getItemOrder());

  engine::Node* page = list->getContainer()->getChildByTag(1);
  ASSERT_NE(nullptr, page);
  auto* label = dynamic_cast<CCHtmlTTF*>(page->getChildren()[0]);
  ASSERT_NE(nullptr, label);
  EXPECT_STREQ(singleton_t<global_config_t>::instance()->get_string(3001), label->getString().c_str());
  EXPECT_EQ(engine::Size(460 - 26, 512), label->getDimensions());
  // Two lines (24 and 20 tall); the page is as large as the text.
  EXPECT_EQ(engine::Size(306, 44), label->getViewSize());
  EXPECT_EQ(label->getViewSize(), page->getContentSize());
  // The label's box is 512 tall and placed by its middle, so its centre lies 256 below the page's
  // top at 44: y is -212, and -212 + 256 is 44 again.
  EXPECT_EQ(engine::Point(236, 44 - 256), label->getPosition()) << "the text's top at the page's top";
  bool linked = false;
  for (const html_element& e : label->getElements()) linked = linked || (e.text == "shop" && e.link == "shop:1");
  EXPECT_TRUE(linked);
}

TEST_F(HelpTest, AnIdWithoutAnEntryLeavesTheListEmpty) {
  CCHelpTipsUILayer* help = open_help(open_screen(9010));
  ASSERT_NE(nullptr, help);
  // The dialog already shows the pages of 9010, so changing the id has to take out both the order
  // list and the page nodes, not just skip adding new ones.
  help->set_help_id(9004);
  EXPECT_TRUE(help->list()->getItemOrder().empty());
  EXPECT_EQ(0u, help->list()->getContainer()->getChildrenCount());
}

}  // namespace
