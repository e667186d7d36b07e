// The guide panel as the HUDs use it: opened over the town HUD with the finger
// hidden, closed with its button through a real touch; shown by notify 261.
#include "Classes/ui/guide/CCmain_guideUILayer.h"

#include <gtest/gtest.h>

#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/guide/hud_guide_info.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "platform/engine/label_ttf.h"
#include "tests/Classes/ui/overlay_fixture.h"

namespace {

// Opens the guide panel as a dialog over a plain layer in place of the HUD, and closes it by
// touch. Three things move together: the panel's visibility and parent, the finger on the overlay,
// and the static flag finger_hidden. The flag is set before the dialog opens and decides at
// closing whether the finger comes back. The remaining tests send the panel notifies and swap its
// role display.
class GuidePanelTest : public ui_test::OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    ASSERT_TRUE(CCUITemplate::shareTemplate()->addTemplate("ui/ui_boxes.xml"));
    hud = CCUILayer::create();
    scene->addChild(hud);
    panel = CCmain_guideUILayer::instance();
    ASSERT_NE(nullptr, panel);
    frames(1);
  }
  // As the town HUD does: the finger hidden while the panel explains.
  void open_from_hud(bool flag) {
    // The finger is first given a place and then hidden, so there is one to bring back when the
    // panel closes.
    overlay->show_indicate(engine::Point(300, 300), 0, 0, 0);
    overlay->show_indicate(false);
    hud_guide_info::finger_hidden = flag;
    panel->refresh(21831);
    CCmain_guideUILayer::show(true);
    panel->doModal(hud, false, 10);
    frames(1);
  }
  std::string text() const { return static_cast<engine::LabelTTF*>(panel->getChildByTag(3))->getString(); }
  CCUILayer* hud = nullptr;
  CCmain_guideUILayer* panel = nullptr;
};

TEST_F(GuidePanelTest, TheExtraStaysHidden) { EXPECT_FALSE(panel->getChildByTag(4)->isVisible()); }

TEST_F(GuidePanelTest, ClosingWithTheFlagSetBringsTheFingerBackAndClearsTheFlag) {
  open_from_hud(true);
  EXPECT_EQ(hud, panel->getParent());
  EXPECT_EQ(engine::Point(180, 220), panel->getPosition());
  EXPECT_EQ("Tap the glowing button to take your first task.", text());
  // Touches are in window coordinates: the panel's corner (180, 220) plus the button's place (560,
  // 170) gives (740, 390).
  engine_test::tap(180 + 560, 220 + 170);  // the close button
  frames(1);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(nullptr, panel->getParent()) << "the dialog ended";
  EXPECT_FALSE(hud_guide_info::finger_hidden);
  EXPECT_TRUE(overlay->is_indicate_shown());
  EXPECT_TRUE(overlay->guide_holder()->isVisible());
}

TEST_F(GuidePanelTest, ClosingWithTheFlagClearLeavesTheFingerHidden) {
  open_from_hud(false);
  engine_test::tap(180 + 560, 220 + 170);
  frames(1);
  EXPECT_FALSE(panel->isVisible());
  // The same tap closes the panel, but with the flag clear the hidden finger is left alone.
  EXPECT_FALSE(overlay->is_indicate_shown());
}

TEST_F(GuidePanelTest, NotifyTwoSixtyOneShowsAHiddenPanelWithTheNewText) {
  CCmain_guideUILayer::show(false);
  panel->SendMessage(WM_NOTIFY_MSG, CCmain_guideUILayer::kNotifyShowGuide, 21835);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ("Drag the stick to move; tap the skill to strike.", text());
  // 21831 has a text of its own, so the unchanged text shows that notify 262 was ignored, not that
  // the id was unknown.
  EXPECT_EQ(0, panel->SendMessage(WM_NOTIFY_MSG, 262, 21831));
  EXPECT_EQ("Drag the stick to move; tap the skill to strike.", text());
}

TEST_F(GuidePanelTest, TheRoleDisplayStandsAtTheAnchor) {
  panel->createArmature(10102);
  ArmatureDisplay* role = panel->role();
  ASSERT_NE(nullptr, role);
  EXPECT_EQ(panel, role->getParent());
  EXPECT_EQ(5, role->getZOrder());
  EXPECT_EQ(engine::Point(90, 60), role->getPosition());
  // Even the same id builds a new display. The old pointer is only compared afterwards, not read.
  panel->createArmature(10102);
  EXPECT_NE(role, panel->role());
  panel->createArmature(999999);  // no such armature: the role stays
  EXPECT_NE(nullptr, panel->role());
}

}  // namespace
