// Tab groups tapped by the player: the frame's veto, the pages they switch,
// the uncheck path and the index operations.
#include "Classes/ui/widgets/CCRadio.h"

#include <gtest/gtest.h>

#include "Classes/ui/templates/CCUILayer.h"
#include "Classes/ui/widgets/widget_messages.h"
#include "platform/engine/menu_item.h"
#include "tests/Classes/ui/widgets/widget_fixture.h"

namespace {

using engine::MenuItem;
using namespace widget_test;

// A screen that answers 1039 with its veto.
class VetoScreen : public dialog_test::RecordingLayer {
 public:
  // The message is recorded before it is answered, so a refused switch still counts in asked(). A
  // nonzero answer refuses.
  long OnWndMsg(unsigned message, long wparam, long lparam) override {
    RecordingLayer::OnWndMsg(message, wparam, lparam);
    return message == WM_RADIO_SWITCH ? veto : 0;
  }
  long veto = 0;
};

// Three 80x40 tabs (commands 21, 22, 23) at x 100, 200, 300, y 100, each
// bound to a page of the screen.
class RadioTest : public WidgetTest {
 protected:
  // The radio goes into the frame, which is where its switch questions arrive. Pages are bound by
  // handle and tab index, so page i belongs to command 21 + i.
  void SetUp() override {
    WidgetTest::SetUp();
    frame = new VetoScreen();
    screen->addChild(frame);
    std::vector<MenuItem*> tabs;
    for (int i = 0; i < 3; ++i) {
      engine::MenuItemSprite* tab = engine::MenuItemSprite::create(sprite("tab.png"), sprite("tab_p.png"));
      tab->setPosition(100 + 100 * i, 100);
      tab->setCommand(21 + i);
      tabs.push_back(tab);
    }
    radio = CCRadio::createWithArray(tabs);
    frame->addChild(radio);
    for (int i = 0; i < 3; ++i) {
      pages[i] = CCUILayer::create();
      frame->addChild(pages[i]);
      radio->add_page_by_index(i, pages[i]->GetHandle());
    }
  }
  // Which pages show, as "100" for the first only.
  std::string shown() const {
    std::string out;
    for (CCUILayer* p : pages) out += p->isVisible() ? '1' : '0';
    return out;
  }
  std::vector<Heard> asked() const { return frame->heard_of(WM_RADIO_SWITCH); }
  // The tests count on the radio keeping its children in the order of the array it was created
  // with.
  MenuItem* tab(int i) const { return static_cast<MenuItem*>(radio->getChildren()[std::size_t(i)]); }
  VetoScreen* frame = nullptr;
  CCRadio* radio = nullptr;
  CCUILayer* pages[3] = {};
};

TEST_F(RadioTest, AddingPagesShowsOnlyTheCheckedOne) {
  // The first tab is checked from creation without asking the frame, and binding the other pages
  // hides them.
  EXPECT_EQ("100", shown());
  EXPECT_EQ(21, radio->getCmdCheck());
  EXPECT_EQ(0, radio->getIndexCheck());
  EXPECT_TRUE(asked().empty());
}

TEST_F(RadioTest, ATapSwitchesTheTabAndItsPage) {
  tap(200, 100);
  // The question carries the index of the tab, not its command, and the handle of the radio.
  EXPECT_EQ((std::vector<Heard>{{WM_RADIO_SWITCH, 1, radio->GetHandle()}}), asked());
  EXPECT_EQ(22, radio->getCmdCheck());
  EXPECT_FALSE(tab(0)->isSelected());
  EXPECT_EQ("010", shown());
  EXPECT_EQ((std::vector<std::string>{"sounds/509.wav"}), effects());
  tap(200, 100);
  EXPECT_EQ(1u, asked().size()) << "the checked tab again asks nothing";
  EXPECT_TRUE(tab(1)->isSelected());
}

TEST_F(RadioTest, ARefusalKeepsTheTab) {
  frame->veto = 1;
  tap(300, 100);
  EXPECT_EQ(1u, asked().size());
  EXPECT_FALSE(tab(2)->isSelected()) << "the pressed tab returns to its unselected look";
  EXPECT_EQ(21, radio->getCmdCheck());
  EXPECT_EQ("100", shown());

  // The finger presses an unchecked tab, slides over the checked one and is lifted at x 500, past
  // the last tab's edge at 340. Sliding off a tab must not clear the look of the one that is
  // checked.
  finger_down(1, 300, 100);
  finger_move(1, 100, 100);  // over the checked tab and off it again
  finger_move(1, 500, 100);
  EXPECT_TRUE(tab(0)->isSelected()) << "the checked tab keeps its look";
  finger_up(1, 500, 100);
  EXPECT_EQ(21, radio->getCmdCheck());
}

TEST_F(RadioTest, UncheckingAsksTheFrameToo) {
  tap(100, 100);
  EXPECT_EQ(21, radio->getCmdCheck()) << "not allowed by default";
  // Until this call a tap on the checked tab is dropped without a question, which is why just two
  // are expected below.
  radio->enalble_uncheck(true);
  frame->veto = 1;
  tap(100, 100);
  EXPECT_EQ(21, radio->getCmdCheck());
  frame->veto = 0;
  tap(100, 100);
  // Both questions name index 0, the tab being unchecked: the first was refused and the second
  // allowed.
  EXPECT_EQ((std::vector<Heard>{{WM_RADIO_SWITCH, 0, radio->GetHandle()}, {WM_RADIO_SWITCH, 0, radio->GetHandle()}}),
            asked());
  // With nothing checked, command and index are both -1, so callers must not use the index
  // unchecked.
  EXPECT_EQ(-1, radio->getCmdCheck());
  EXPECT_EQ(-1, radio->getIndexCheck());
}

TEST_F(RadioTest, IndexOperations) {
  // The valid indices are 0 to 2; the values just outside them change nothing and ask nothing.
  radio->setIndexCheck(-1);
  radio->setIndexCheck(3);
  EXPECT_TRUE(asked().empty());
  EXPECT_EQ(21, radio->getCmdCheck());
  radio->setIndexCheck(2);
  EXPECT_EQ(23, radio->getCmdCheck());
  EXPECT_EQ("001", shown());
  radio->setCmdCheck(22);
  EXPECT_EQ("010", shown());
  radio->setCmdCheck(99);
  EXPECT_EQ(22, radio->getCmdCheck());
  EXPECT_EQ(23, radio->getIndexCmd(2));
  // An index past the end gives command 0, unlike the -1 that stands for no checked tab.
  EXPECT_EQ(0, radio->getIndexCmd(3));
  EXPECT_TRUE(effects().empty()) << "only a tap plays the sound";
  radio->remove_page(pages[0]->GetHandle());
  // Page 1 was showing and is hidden by the switch, while the unbound page 0 stays hidden as it
  // was, so no page is left on screen.
  radio->setCmdCheck(21);
  EXPECT_EQ("000", shown()) << "a tab without a page shows none";
}

TEST_F(RadioTest, AnInputDisabledRadioRefusesTheTap) {
  radio->ModifyStyle(0, WS_INPUT_DISABLED);
  tap(200, 100);
  EXPECT_TRUE(asked().empty());
  // The pressed look is absent too, so the tap leaves no trace on the tab.
  EXPECT_FALSE(tab(1)->isSelected());
}

}  // namespace
