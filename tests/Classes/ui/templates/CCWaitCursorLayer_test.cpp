// The wait layer: opened modally in the dialog's place, it eats every touch,
// shows its background, and on its second update gives way to the dialog; with
// no other reference to it, it goes cleanly.
#include "Classes/ui/templates/CCWaitCursorLayer.h"

#include <gtest/gtest.h>

#include "tests/Classes/ui/templates/ui_fixture.h"

namespace {

using ui_test::Heard;
using ui_test::UiTest;

TEST_F(UiTest, WaitLayerOpensTheDialogOnItsSecondUpdate) {
  ui_test::RecordingScreen* screen = open_screen(9010);
  CCWaitCursorLayer::setBg("wait_bg.png");
  auto* dialog = create_ui_screen<ui_test::RecordingScreen>(9003, 9003);
  EXPECT_EQ(dialog->doModal(screen, true, 7), 0);
  auto* cover = dynamic_cast<CCWaitCursorLayer*>(screen->getChildByTag(engine::Layer::kDialogTag));
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(cover->getZOrder(), 7);
  EXPECT_EQ(dialog->getParent(), nullptr);
  EXPECT_EQ(UiTest::line(cover->getChildByTag(0)), "Sprite tag=0 z=0 pos=(480,320) size=(30,30) \"wait_bg.png\"");

  // It claims the touches that would press the screen's buttons.
  frames(1);  // entering, then its first update
  engine_test::tap(200, 300);
  EXPECT_TRUE(screen->heard_of(CCUILayer::kMsgButtonDown).empty());
  EXPECT_EQ(dialog->getParent(), nullptr);

  frames(1);  // the second update
  EXPECT_EQ(dialog->getParent(), screen);
  EXPECT_EQ(screen->getChildByTag(engine::Layer::kDialogTag), dialog);
  EXPECT_EQ(dialog->getZOrder(), 7);
  EXPECT_TRUE(screen->GetStyle() & WS_INPUT_DISABLED);
  const auto opened = screen->heard_of(WM_MODAL_OPENED);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1], (Heard{WM_MODAL_OPENED, dialog->GetHandle(), 0}));
  frames(2);  // the cover's last reference goes with this frame's pool
  CCWaitCursorLayer::setBg("");
}

}  // namespace
