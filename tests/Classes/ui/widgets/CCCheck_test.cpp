// The check group tapped by the player: toggles, commands and the click sound.
#include "Classes/ui/widgets/CCCheck.h"

#include <gtest/gtest.h>

#include "platform/engine/menu_item.h"
#include "tests/Classes/ui/widgets/widget_fixture.h"

namespace {

using engine::MenuItem;
using namespace widget_test;

// Taps are sent at screen points and the check group is judged by what it leaves behind: the
// checked state of each command, the command messages the screen recorded and the sounds played.
// SetUp places the group at (0, 0) on the screen, so an item's own position is also the point to
// tap. The tests move fingers for the touch path and call setCmdCheck for the path that sends no
// command.
class CheckTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    a = item(100, 100, 11);
    b = item(200, 100, 12);
    check = CCCheck::createWithArray({a, b});
    check->setPosition(0, 0);
    screen->addChild(check);
  }
  MenuItem* item(float x, float y, int command) {
    engine::MenuItemSprite* i = engine::MenuItemSprite::create(sprite("check.png"), sprite("check_p.png"));
    i->setPosition(x, y);
    i->setCommand(command);
    return i;
  }
  MenuItem* a = nullptr;
  MenuItem* b = nullptr;
  CCCheck* check = nullptr;
};

TEST_F(CheckTest, ATapTogglesTheItemSendsItsCommandAndPlaysTheClick) {
  tap(100, 100);
  EXPECT_TRUE(check->getCmdCheck(11));
  EXPECT_FALSE(check->getCmdCheck(12));
  EXPECT_EQ((std::vector<Heard>{{WM_COMMAND_MSG, 11, a->GetHandle()}}), screen->heard_of(WM_COMMAND_MSG));
  EXPECT_EQ((std::vector<std::string>{"sounds/506.wav"}), effects());
  // The second tap unchecks the item, yet it sends the command and plays the click again, so the
  // counts grow to two.
  tap(100, 100);
  EXPECT_FALSE(check->getCmdCheck(11));
  EXPECT_EQ(2u, screen->heard_of(WM_COMMAND_MSG).size());
  EXPECT_EQ(2u, effects().size());
}

TEST_F(CheckTest, OnlyAReleaseOverThePressedItemCounts) {
  finger_down(1, 100, 100);
  EXPECT_FALSE(a->isSelected()) << "a press alone changes nothing";
  // Two failed releases follow: the first ends over item b, which was not the one pressed, and the
  // second ends at x 300, over neither item.
  finger_move(1, 200, 100);
  finger_up(1, 200, 100);
  finger_down(1, 100, 100);
  finger_up(1, 300, 100);
  // The group stays disabled from this point, so this case has to come after the finger moves
  // above.
  check->ModifyStyle(0, WS_INPUT_DISABLED);
  tap(100, 100);
  EXPECT_FALSE(check->getCmdCheck(11));
  EXPECT_FALSE(check->getCmdCheck(12));
  EXPECT_TRUE(screen->heard_of(WM_COMMAND_MSG).empty());
  EXPECT_TRUE(effects().empty());
}

TEST_F(CheckTest, SetCmdCheckSetsTheLookWithoutACommand) {
  check->setCmdCheck(12, true);
  EXPECT_TRUE(check->getCmdCheck(12));
  check->setCmdCheck(12, false);
  // No item has command 99, so the call changes nothing and the query for 99 answers false.
  check->setCmdCheck(99, true);
  EXPECT_FALSE(check->getCmdCheck(12));
  EXPECT_FALSE(check->getCmdCheck(99));
  EXPECT_TRUE(screen->heard_of(WM_COMMAND_MSG).empty());
}

}  // namespace
