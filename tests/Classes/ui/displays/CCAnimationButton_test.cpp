// Armature displays and animated buttons built from a template (types 17 and
// 22), the button pressed through the renderer's touch callbacks and the
// dispatcher, checked on the scene dump.
#include "Classes/ui/displays/CCAnimationButton.h"

#include <gtest/gtest.h>

#include <string>

#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "tests/Classes/ui/displays/display_fixture.h"

namespace {

using engine_test::finger_down;
using engine_test::finger_up;

class AnimationButtonTest : public display_test::DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    // The template is added before the screen is opened, since the displays under test are built
    // from it along with the screen.
    ASSERT_TRUE(CCUITemplate::shareTemplate()->addTemplate("ui/ui_displays.xml"));
    screen = open_screen(9101);
  }
  ui_test::RecordingScreen* screen = nullptr;
};

TEST_F(AnimationButtonTest, TemplateTypes17And22) {
  auto* finger = dynamic_cast<ArmatureDisplay*>(screen->getChildByTag(41));
  ASSERT_NE(finger, nullptr);
  // The size stays at the unscaled 60x60; the 1.5 is reported on its own and not multiplied in.
  EXPECT_EQ(line(finger), "ArmatureDisplay tag=41 z=2 id=1 pos=(100,100) size=(60,60) scale=1.5 \"finger tap\"");
  EXPECT_EQ(finger->getAnchorPoint(), engine::Point(0, 0));
  EXPECT_EQ(screen->getChildByTag(42), nullptr) << "an armature the table does not know";
  auto* title = dynamic_cast<ArmatureDisplay*>(screen->getChildByTag(45));
  ASSERT_NE(title, nullptr);
  // A display without an animation is still made, only hidden, unlike the unknown armature above,
  // which leaves no child at all.
  EXPECT_FALSE(title->isVisible());
  EXPECT_EQ(title->getStepAction(), nullptr) << "no animation named, none played";

  auto* button = dynamic_cast<CCAnimationButton*>(screen->getChildByTag(43));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(line(button), "CCAnimationButton tag=43 z=1 id=3 pos=(300,100) size=(80,80) \"cmd=3\"");
  ASSERT_NE(button->getDisplay(), nullptr);
  EXPECT_EQ(button->getChildByTag(0), button->getDisplay());
  // The armature sits in the middle of the button: half of 80x80 is (40, 40).
  EXPECT_EQ(button->getDisplay()->getPosition(), engine::Point(40, 40));
  EXPECT_EQ(movement(button->getDisplay()), "pulse");
  EXPECT_FALSE(screen->getChildByTag(44)->isVisible());
}

// A press has two visible effects, growth to 1.1 and the "selected" movement, and lifting the
// finger undoes the first and plays "unselected". The command is checked after the finger is up.
TEST_F(AnimationButtonTest, PressedThroughTheDispatcher) {
  auto* button = static_cast<CCAnimationButton*>(screen->getChildByTag(43));
  finger_down(0, 300, 100);
  frames(1);
  EXPECT_EQ(line(button), "CCAnimationButton tag=43 z=1 id=3 pos=(300,100) size=(80,80) scale=1.1 \"cmd=3 selected\"");
  EXPECT_EQ(movement(button->getDisplay()), "selected");
  finger_up(0, 300, 100);
  frames(1);
  EXPECT_EQ(line(button), "CCAnimationButton tag=43 z=1 id=3 pos=(300,100) size=(80,80) \"cmd=3\"");
  EXPECT_EQ(movement(button->getDisplay()), "unselected");
  // Down and up together give a single message, and it carries the 3 that the dump shows as
  // "cmd=3".
  ASSERT_EQ(screen->heard_of(1030).size(), 1u);
  EXPECT_EQ(screen->heard_of(1030)[0].wparam, 3);

  // With the flag off the scale stays at 1, yet the movement still changes: growth and animation
  // do not depend on each other.
  button->enableScale(false);
  finger_down(0, 300, 100);
  EXPECT_FLOAT_EQ(button->getScale(), 1.0f) << "no growth without the scale flag";
  EXPECT_EQ(movement(button->getDisplay()), "selected");
  // Lifts the finger so that the press is not left open when the test ends.
  finger_up(0, 300, 100);
}

}  // namespace
