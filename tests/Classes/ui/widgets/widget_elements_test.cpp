// Every widget element of the sample templates, built into a screen and
// checked on the nodes and the scene dump; the tab group used by the player.
#include "Classes/ui/widgets/widget_elements.h"

#include <gtest/gtest.h>

#include "Classes/runtime/sound_manager.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "Classes/ui/widgets/CCCellDragView.h"
#include "Classes/ui/widgets/CCCharColorLabelBMFont.h"
#include "Classes/ui/widgets/CCCheck.h"
#include "Classes/ui/widgets/CCListLayerWithFocus.h"
#include "Classes/ui/widgets/CCMyEditBox.h"
#include "Classes/ui/widgets/CCMyMenuItemSprite.h"
#include "Classes/ui/widgets/CCQuickSlidePageLayer.h"
#include "Classes/ui/widgets/CCRadio.h"
#include "Classes/ui/widgets/CCStrokeLabelBMFont.h"
#include "Classes/ui/widgets/widget_messages.h"
#include "message_queue/singleton.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/menu.h"
#include "tests/Classes/ui/templates/ui_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using engine::Node;
using engine::Point;
using engine::Size;

// Opens one screen built from the sample templates for each test and looks its widgets up by tag,
// so a wrong attribute in a template shows up as a wrong node.
class WidgetElementsTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine::FileUtils::instance()->setWritablePath(writable_.path());  // the sound log goes there
    // Other tests may have read another configuration into the registry.
    ASSERT_TRUE(CCUITemplate::shareTemplate()->load_config("etc/ui_template.xml"));
    // Has to come before open_screen, which builds the widgets from the templates loaded here.
    ASSERT_TRUE(CCUITemplate::shareTemplate()->addTemplate("ui/ui_widgets.xml"));
    screen = open_screen(9100);
  }
  void TearDown() override {
    // The sound manager goes first, while the temporary directory it logs to still exists: the
    // fixture's members are destroyed after TearDown.
    singleton_t<sound_manager_t>::destroy();
    UiTest::TearDown();
  }
  template <class T>
  T* child(int tag) const {
    // Null both for a missing tag and for a node of another type, so a test for null checks the
    // widget's class as well.
    return dynamic_cast<T*>(screen->getChildByTag(tag));
  }
  // A plain node of known size, so that the positions a container gives it can be worked out by
  // hand.
  static Node* box(float w, float h) {
    Node* n = Node::create();
    n->setContentSize(Size(w, h));
    return n;
  }
  ui_test::RecordingScreen* screen = nullptr;
  testing_support::TempDir writable_;
};

// One dump line checks the class, tag, z order, window id, position and size together. In these
// templates the id is the tag plus 100.
TEST_F(WidgetElementsTest, PlacementOfEveryWidgetType) {
  struct Case {
    int tag;
    const char* line;  // the dump's line of the node
  } cases[] = {
      {1, "CCRadio tag=1 z=1 id=101 pos=(0,570) size=(400,60)"},
      {4, "CCCheck tag=4 z=0 id=104 pos=(500,570) size=(400,60)"},
      {5, "CCListLayer tag=5 z=0 id=105 pos=(50,300) size=(200,100)"},
      {6, "CCListLayerWithFocus tag=6 z=0 id=106 pos=(50,150) size=(200,100)"},
      {8, "CCSlidePageLayer tag=8 z=0 id=108 pos=(750,300) size=(100,100)"},
      {9, "CCQuickSlidePageLayer tag=9 z=0 id=109 pos=(750,150) size=(100,100)"},
      {10, "CCMyEditBox tag=10 z=0 id=110 pos=(740,45) size=(120,30)"},
      {12, "CCStackListLayer tag=12 z=0 id=112 pos=(430,30) size=(100,60)"},
      {14, "Menu tag=14 z=0 id=114 pos=(520,10) size=(200,60)"},
      {16, "CCLayoutView tag=16 z=0 id=116 pos=(330,520) size=(300,60)"},
      {17, "CCCellDragView tag=17 z=0 id=117 pos=(380,220) size=(200,60)"},
      {18, "CCLayoutView tag=18 z=0 id=118 pos=(380,220) size=(200,60)"},
  };
  for (const Case& c : cases) {
    Node* node = screen->getChildByTag(c.tag);
    // Stops the test at a missing widget, since the dump below needs a node.
    ASSERT_NE(nullptr, node) << c.tag;
    EXPECT_EQ(c.line, line(node));
  }
  EXPECT_EQ(nullptr, screen->getChildByTag(15)) << "an edit box without its background frame is skipped";
}

TEST_F(WidgetElementsTest, GroupsAreFilledFromTheirTemplates) {
  auto* radio = child<CCRadio>(1);
  ASSERT_NE(nullptr, radio);
  // The command is looked up by the button's index in the group, not by its tag.
  EXPECT_EQ(21, radio->getIndexCmd(0));
  EXPECT_EQ(22, radio->getIndexCmd(1));
  auto* check = child<CCCheck>(4);
  ASSERT_NE(nullptr, check);
  EXPECT_EQ(2u, check->getChildrenCount());
  // The frame style must be set on the screen itself, because that is where the widgets' messages
  // are to arrive.
  EXPECT_EQ(WS_FRAME, screen->GetStyle() & WS_FRAME);

  auto* menu = child<engine::Menu>(14);
  auto* item = dynamic_cast<CCMyMenuItemSprite*>(menu->getChildByTag(1));
  ASSERT_NE(nullptr, item);
  EXPECT_EQ(41, item->getCommand());
  // The template gives the background as an index into a list, and the item keeps the frame name
  // found there.
  EXPECT_EQ("btn_bg.png", item->getBackgroundName());
  EXPECT_EQ(Point(2, -2), item->getTextOffset());
  EXPECT_EQ(nullptr, menu->getChildByTag(2)) << "a background index past the list builds nothing";
}

TEST_F(WidgetElementsTest, ListsTakeSpacingAndMarginsAndTheFocusBackground) {
  auto* list = child<CCListLayer>(5);  // spacing (10, 5), margins (4, 6)
  list->set_column(2);
  list->addChild(box(20, 20), 0, 1);
  list->addChild(box(20, 20), 0, 2);
  // The list is 100 high and fills from the top: 100 - 6 for the margin - 20 for the box is 74.
  // The second column starts at 4 + 20 + 10 = 34.
  EXPECT_EQ(Point(4, 74), list->getContainer()->getChildByTag(1)->getPosition());
  EXPECT_EQ(Point(34, 74), list->getContainer()->getChildByTag(2)->getPosition());

  auto* no_focus = child<CCListLayerWithFocus>(6);  // ref0 5005: spacing (5, 5), no 5006th background
  no_focus->addChild(box(20, 20), 0, 1);
  no_focus->addChild(box(20, 20), 0, 2);
  // The second row lies under the first: 100 - 20 - 5 for the spacing - 20 = 55.
  EXPECT_EQ(Point(0, 55), no_focus->getContainer()->getChildByTag(2)->getPosition());
  no_focus->set_focus(1);
  // Without a background the focus can still be set, but no sprite is made for it.
  EXPECT_EQ(nullptr, no_focus->getFocusSprite());

  auto* focus = child<CCListLayerWithFocus>(7);  // background 0: "panel.png", offset (4, 4)
  focus->addChild(box(20, 20), 0, 1);
  focus->set_focus(1);
  ASSERT_NE(nullptr, focus->getFocusSprite());
  // The background is larger than the focused item by its offset, 20 + 4 on both axes.
  EXPECT_EQ("Scale9Sprite tag=-1 z=100 pos=(12,90) size=(24,24) \"panel.png\"", line(focus->getFocusSprite()));
}

TEST_F(WidgetElementsTest, LayoutAndCellDragViewsFromTheirTemplates) {
  auto* bar = child<CCLayoutView>(16);
  ASSERT_NE(nullptr, bar);
  // The track list is filled from the template while the screen is built, before the layout is run
  // here.
  EXPECT_EQ(3u, bar->track_list().size()) << "its buttons are its own";
  // Positions are checked after an explicit layout: the three buttons stand 80 apart on one line,
  // at 40, 120 and 200.
  bar->reLayout();
  EXPECT_EQ(Point(40, 40), bar->getChildByTag(1)->getPosition());
  EXPECT_EQ(Point(120, 40), bar->getChildByTag(2)->getPosition());
  EXPECT_EQ(Point(200, 40), bar->getChildByTag(3)->getPosition());
  EXPECT_EQ(62, bar->getChildByTag(1)->GetWndID());
  EXPECT_EQ(0u, bar->GetStyle() & (WS_FRAME | WS_TOP)) << "its buttons report to the screen";

  auto* cells = child<CCCellDragView>(17);
  ASSERT_NE(nullptr, cells);
  // The cells exist once the view is built, so a node can be put into one by its index straight
  // away.
  EXPECT_TRUE(cells->fill_cell(box(10, 10), 2));
  EXPECT_EQ(0u, cells->GetStyle() & (WS_FRAME | WS_TOP));

  auto* empty = child<CCLayoutView>(18);
  // A layout without buttons is still a node of the screen, just with no children.
  EXPECT_EQ(0u, empty->getChildrenCount());
  EXPECT_EQ(0u, empty->GetStyle() & WS_FRAME);
}

TEST_F(WidgetElementsTest, PagersEditBoxAndLabels) {
  auto* pager = child<CCSlidePageLayer>(8);
  pager->addChild(box(100, 100), 0, 1);
  // The first page lies at the offset itself, as no page width has been added yet.
  EXPECT_EQ(Point(3, 4), pager->getContainer()->getChildByTag(1)->getPosition()) << "the page offset";

  auto* edit = child<CCMyEditBox>(10);
  EXPECT_EQ(engine::EditBox::ReturnType::Done, edit->getEditBox()->getReturnType());
  EXPECT_EQ(engine::Color3B(0x11, 0x22, 0x33), edit->getEditBox()->getFontColor());
  EXPECT_EQ(0u, edit->GetStyle() & (WS_FRAME | WS_TOP));
  edit->setVisible(false);
  // The inner edit box has its own visible flag, so hiding the widget must be passed on to it.
  EXPECT_FALSE(edit->getEditBox()->isVisible());

  auto* colour = child<CCCharColorLabelBMFont>(11);
  ASSERT_NE(nullptr, colour);
  // getString gives a C string, so the text is compared and not the pointer.
  EXPECT_STREQ("OK", colour->getString());
  EXPECT_EQ("fnt/title.fnt", colour->getFntFile());
  EXPECT_EQ(Point(480, 120), colour->getPosition());
  EXPECT_EQ(Point(0.5f, 0.5f), colour->getAnchorPoint());
  EXPECT_EQ(engine::Color3B(0, 0, 0), colour->getColor());

  auto* stroke = child<CCStrokeLabelBMFont>(13);
  ASSERT_NE(nullptr, stroke);
  // The text, font and colour are read from the front label, while the anchor and position belong
  // to the widget that holds it.
  EXPECT_STREQ("Cancel", stroke->getFront()->getString());
  EXPECT_EQ("fnt/number.fnt", stroke->getFront()->getFntFile());
  EXPECT_EQ(engine::TextAlignment::kLeft, stroke->getFront()->getAlignment());
  EXPECT_EQ(Point(1, 0.5f), stroke->getAnchorPoint());
  EXPECT_EQ(Point(670, 120), stroke->getPosition());
  EXPECT_EQ(engine::Color3B(0xFF, 0x80, 0x00), stroke->getFront()->getColor());
}

TEST_F(WidgetElementsTest, TheTabGroupShowsOnlyTheCheckedPageAndSwitchesOnATap) {
  auto* radio = child<CCRadio>(1);
  Node* first = screen->getChildByTag(2);
  Node* second = screen->getChildByTag(3);
  // Pages are tied to the tabs by window handle. Tab 0 is the checked one at the start, so adding
  // the second page must hide it.
  radio->add_page_by_index(0, first->GetHandle());
  radio->add_page_by_index(1, second->GetHandle());
  EXPECT_TRUE(first->isVisible());
  EXPECT_FALSE(second->isVisible());
  // The group covers x 0 to 400 and y 570 to 630, so the point is inside it.
  engine_test::tap(150, 600);  // the second tab
  // The message carries the index of the new tab and the group's handle, and is sent once for the
  // tap.
  EXPECT_EQ((std::vector<ui_test::Heard>{{WM_RADIO_SWITCH, 1, radio->GetHandle()}}),
            screen->heard_of(WM_RADIO_SWITCH));
  EXPECT_FALSE(first->isVisible());
  EXPECT_TRUE(second->isVisible());
  // The checked command follows the switch: 22 is the command of index 1.
  EXPECT_EQ(22, radio->getCmdCheck());
}

}  // namespace
