// The input limit, the guide finger and the keys of the overlay, through real
// touches on a screen of three buttons (80 x 40 at (200, 300), (290, 300) and
// (600, 300)) and the renderer's key callback.
#include "Classes/ui/overlay/CCInputLimitLayer.h"

#include <gtest/gtest.h>

#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/guide/CCHoleMaskLayer.h"
#include "platform/engine/renderer_callbacks.h"
#include "platform/engine/scene_dump.h"
#include "platform/engine/sprite.h"
#include "tests/Classes/ui/overlay_fixture.h"

namespace {

using engine_test::tap;
using ui_test::Heard;

class LimitTest : public ui_test::OverlayTest {
 protected:
  std::size_t clicks(const ui_test::RecordingScreen* screen) const {
    return screen->heard_of(CCUILayer::kMsgButtonClick).size();
  }
};

TEST_F(LimitTest, OnlyTheOpenRectangleEdgesIncludedReachesTheScreen) {
  ui_test::RecordingScreen* screen = open_screen(9010);
  // Button A's rectangle, its lower-left corner at (160, 280).
  overlay->wait_input(engine::Point(160, 280), engine::Size(80, 40), screen->GetHandle(), true);
  tap(160, 280);  // the corner: on the edge, it passes
  EXPECT_EQ(1u, clicks(screen));
  tap(600, 300);  // button C, outside: swallowed before the screen at -60
  EXPECT_EQ(1u, clicks(screen));
  tap(239.5f, 300);
  EXPECT_EQ(2u, clicks(screen));

  CCInputLimitLayer* limiter = overlay->input_limiter();
  EXPECT_EQ(overlay, limiter->getParent());
  EXPECT_TRUE(limiter->is_guide_shown());
  // The hole sits on the rectangle's centre.
  const std::string dump = engine::dump_tree(limiter);
  EXPECT_NE(std::string::npos, dump.find("\"stencil=Node alpha=0.05 inverted\"")) << dump;
  auto* mask = static_cast<CCHoleMaskLayer*>(limiter->getChildren()[0]);
  EXPECT_EQ(engine::Point(200, 300), mask->getHole()->getPosition());
  EXPECT_EQ("guide_mask.png", mask->getHole()->getFrameName());

  overlay->cancel_wait_input(screen->GetHandle() + 1);  // not the owner: nothing
  tap(600, 300);
  EXPECT_EQ(2u, clicks(screen));
  overlay->cancel_wait_input(screen->GetHandle());
  EXPECT_FALSE(limiter->is_guide_shown());
  tap(600, 300);
  EXPECT_EQ(3u, clicks(screen));
}

TEST_F(LimitTest, AWaitThatStartsDuringAGuidesLimitLiftsItWhenItEnds) {
  ui_test::RecordingScreen* screen = open_screen(9010);
  overlay->wait_input(engine::Point(160, 280), engine::Size(80, 40), screen->GetHandle(), true);
  overlay->wait_response(0x2101, 0.6f, 15);
  tap(200, 300);  // even the guide's rectangle waits
  EXPECT_EQ(0u, clicks(screen));
  overlay->cancel_wait_response(0x2101);
  EXPECT_FALSE(overlay->is_input_limited());
  EXPECT_EQ(0, overlay->input_owner());
  tap(600, 300);
  EXPECT_EQ(1u, clicks(screen));
}

TEST_F(LimitTest, TheSpinnerShowsAfterTheDelayOnTheFrameClock) {
  overlay->wait_response(0x2102, 0.6f, 15);
  engine::Node* spinner = nullptr;
  for (engine::Node* c : overlay->getChildren()) {
    if (c->getZOrder() == 5) spinner = c;
  }
  ASSERT_NE(nullptr, spinner);
  frames(17);  // 0.567 s
  EXPECT_FALSE(spinner->isVisible());
  frames(2);
  EXPECT_TRUE(spinner->isVisible());
  EXPECT_EQ("i10000006.png", static_cast<engine::Sprite*>(spinner->getChildByTag(1))->getFrameName());
  overlay->cancel_wait_response(0x2102);
  EXPECT_FALSE(spinner->isVisible());
}

TEST_F(LimitTest, TheFingerWaitsForItsDelayIsMirroredInModeOneAndGoesWithItsOwner) {
  ui_test::RecordingScreen* screen = open_screen(9010);
  engine::Node* finger = overlay->guide_holder();
  ASSERT_NE(nullptr, dynamic_cast<ArmatureDisplay*>(finger->getChildByTag(2))) << "the finger armature";
  overlay->show_indicate(engine::Point(300, 200), screen->GetHandle(), 0.5f, 1);
  frames(14);
  EXPECT_FALSE(finger->isVisible());
  frames(2);
  EXPECT_TRUE(finger->isVisible());
  EXPECT_EQ(engine::Point(320, 200), finger->getPosition());
  EXPECT_EQ(-1, finger->getScaleX());

  overlay->show_indicate(engine::Point(100, 100), 0, 0, 0);  // at once, the owner kept
  EXPECT_EQ(engine::Point(100, 100), finger->getPosition());
  EXPECT_EQ(1, finger->getScaleX());
  EXPECT_EQ(screen->GetHandle(), overlay->indicate_owner());
  overlay->release_indicate_capture(screen->GetHandle() + 1);
  EXPECT_TRUE(finger->isVisible());
  overlay->move_indicate(engine::Point(50, 60));
  EXPECT_EQ(engine::Point(50, 60), finger->getPosition());
  screen->removeFromParentAndCleanup(true);  // the screen's exit releases its finger
  EXPECT_FALSE(finger->isVisible());
  EXPECT_EQ(0, overlay->indicate_owner());
}

TEST_F(LimitTest, TheMenuKeyIsBroadcastAndTheBackKeyGoesToTheChannelsExit) {
  ui_test::Listener* listener = new ui_test::Listener();
  renderer_key_down(kAndroidKeyMenu);
  EXPECT_EQ((std::vector<Heard>{{WM_KEY_MSG, CCNotificationLayer::kKeyMenu, 0}}), listener->of(WM_KEY_MSG));
  listener->heard.clear();
  renderer_key_down(kAndroidKeyBack);  // the bridge offers "exit": its exit flow, no broadcast
  EXPECT_TRUE(listener->of(WM_KEY_MSG).empty());
  listener->release();
}

}  // namespace
