// The unlock frame over the HUD: its anchor hidden, centred on entering, and
// no longer a frame for its children, so a button the HUD moves into it still
// reports to the HUD.
#include "Classes/screens/world/CCunlockUILayer.h"

#include <gtest/gtest.h>

#include "tests/Classes/screens/screen_fixture.h"

namespace {

class UnlockFrameTest : public screen_test::ScreenRig {
 protected:
  void SetUp() override {
    ScreenRig::SetUp();
    start({});
  }
};

TEST_F(UnlockFrameTest, TheFrameIsCentredHidesItsAnchorAndStopsBeingAFrame) {
  CCunlockUILayer* frame_layer = CCunlockUILayer::create();
  ASSERT_NE(nullptr, frame_layer);
  ASSERT_NE(nullptr, frame_layer->anchor());
  EXPECT_FALSE(frame_layer->anchor()->isVisible());
  EXPECT_TRUE(frame_layer->HasStyle(WS_FRAME)) << "a frame until it enters";
  frame_layer->doModal(hud, false, 101);
  frame();
  EXPECT_FALSE(frame_layer->HasStyle(WS_FRAME));
  EXPECT_NE(std::string::npos, dump(frame_layer).find("CCunlockUILayer tag=1925104365 z=101 pos=(280,170)"));
  EXPECT_EQ(hud, frame_layer->anchor()->getParentFrame()) << "what sits in the frame reports to the HUD";
}

}  // namespace
