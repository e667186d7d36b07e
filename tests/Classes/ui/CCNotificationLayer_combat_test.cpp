// The combat-power popup on the frame clock: the count-up over 0.8 s, the
// difference beside it, hidden 1.5 s after the last popup.
#include <gtest/gtest.h>

#include "platform/engine/label_bmfont.h"
#include "tests/Classes/ui/overlay_fixture.h"

namespace {

class CombatTest : public ui_test::OverlayTest {
 protected:
  std::string number() const { return label(1)->getString(); }
  // The cast is unchecked, so the index must name a bitmap label: child 1 is the counting number
  // and child 2 the difference.
  engine::LabelBMFont* label(int index) const {
    return static_cast<engine::LabelBMFont*>(overlay->combat_panel()->getChildren()[index]);
  }
};

TEST_F(CombatTest, TheOldValueCountsUpToTheNewAndThePanelHidesAfterwards) {
  engine::Node* panel = overlay->combat_panel();
  ASSERT_NE(nullptr, panel);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(engine::Point(480, 420), panel->getPosition());
  overlay->show_comat_message(1000, 1240);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ("1000", number());
  EXPECT_EQ("+240", std::string(label(2)->getString()));
  EXPECT_EQ("fnt/comat1.fnt", label(2)->getFntFile());
  // Four digits of 16 points each side, 10 between.
  EXPECT_EQ(engine::Point(32 + 10 + 32, 0), label(2)->getPosition());
  // A frame is 1/30 s, so 12 frames are half of the 0.8 s and the number is 1000 + 240 / 2 = 1120.
  // The next 13 run past the end, where the count stops at 1240.
  frames(12);  // 0.4 s
  EXPECT_EQ("1120", number());
  frames(13);
  EXPECT_EQ("1240", number());
  frames(18);  // 1.43 s
  EXPECT_TRUE(panel->isVisible());
  frames(3);
  EXPECT_FALSE(panel->isVisible());
}

TEST_F(CombatTest, ASecondPopupRestartsTheCountAndTheCountdown) {
  overlay->show_comat_message(10, 20);
  frames(6);
  overlay->show_comat_message(500, 900);
  EXPECT_EQ("500", number());
  // A count-up left over from the first popup would show here as a second action on the same
  // label.
  EXPECT_EQ(1u, label(1)->numberOfRunningActions());
  frames(24);
  EXPECT_EQ("900", number());
  // This makes 44 frames (1.47 s) since the second popup but 50 since the first, whose own
  // countdown would have hidden the panel at 45.
  frames(20);
  EXPECT_TRUE(overlay->combat_panel()->isVisible());
  frames(2);
  EXPECT_FALSE(overlay->combat_panel()->isVisible());
}

}  // namespace
