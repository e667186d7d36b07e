// The marquee as a player sees it: notices scroll one at a time across the
// bar, highest priority first, at 120 points a second, and only while shown.
#include <gtest/gtest.h>

#include "engine_ext/CCHtmlTTF.h"
#include "engine_ext/CCTimerManager.h"
#include "platform/engine/render_texture.h"
#include "tests/Classes/ui/overlay_fixture.h"

namespace {

// Runs the marquee frame by frame with the timer manager's clock held at 5000 s, so that the
// scroll moves by the director's steps alone. Notices wait in slots until the bar is shown and
// free; the chosen one leaves its slot, and its text is moved across by an action on the text's
// parent. When that action ends, the next notice starts or the bar hides. The clock source is
// static and outlives a test, so TearDown hides the bar and then clears the source.
timeval fixed_clock() { return timeval{5000, 0}; }

class MarqueeTest : public ui_test::OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    CCTimerManager::set_clock_source(fixed_clock);
    CCTimerManagerUpdate();
  }
  void TearDown() override {
    overlay->hide_scroll_message();
    CCTimerManager::set_clock_source(nullptr);
    CCTimerManagerUpdate();
    OverlayTest::TearDown();
  }
  engine::Node* container() const { return overlay->marquee_text()->getParent(); }
  std::string shown() const { return overlay->marquee_text()->getString(); }
};

TEST_F(MarqueeTest, NoticesScrollOnceEachHighestFirstAndOnlyWhileShown) {
  engine::Node* root = overlay->marquee_root();
  EXPECT_EQ(engine::Point(480, 640 - 640 / 6.0f), root->getPosition());
  overlay->add_scroll_message("low", 3);
  overlay->add_scroll_message("<font color=\"#FF0000\">high</font>", 9);
  frames(30);
  EXPECT_FALSE(root->isVisible()) << "hidden: nothing scrolls";
  EXPECT_FALSE(overlay->is_scroll_busy());
  EXPECT_EQ(0u, container()->numberOfRunningActions());

  overlay->show_scroll_message();
  EXPECT_TRUE(root->isVisible());
  EXPECT_EQ("<font color=\"#FF0000\">high</font>", shown());
  EXPECT_EQ(engine::Point(600, 0), container()->getPosition());  // the bar is 600 wide
  // "high" was added second and so sat in slot 1; sequence 0 marks the slot as empty.
  EXPECT_EQ(0, overlay->scroll_notices().at(1).sequence) << "the shown notice left its slot";
  const std::string dump = engine::Director::instance()->dumpScene();
  EXPECT_NE(std::string::npos, dump.find("\"high\"")) << dump;
  // "high" is 42 points wide: (600 + 42) / 120 = 5.35 s, 160.5 frames.
  frames(155);
  EXPECT_EQ("<font color=\"#FF0000\">high</font>", shown());
  // 155 frames are 5.167 s, or 620 points: 600 - 620 = -20.
  EXPECT_NEAR(-20, container()->getPosition().x, 0.01);  // 120 points a second
  frames(7);
  EXPECT_EQ("low", shown());
  // The first scroll ends on frame 161 and this is frame 162, so "low" has moved by a few points
  // at most.
  EXPECT_GT(container()->getPosition().x, 590) << "the next notice starts at the bar's right end";
  frames(160);  // (600 + 32) / 120 = 5.27 s
  EXPECT_FALSE(root->isVisible()) << "nothing left to scroll";
  EXPECT_FALSE(overlay->is_scroll_busy());
}

TEST_F(MarqueeTest, HidingStopsTheMarqueeAndTheNoticeInFlightIsGone) {
  overlay->show_scroll_message();
  // The bar is shown and idle, so this notice starts inside the call, while the second has to
  // wait.
  overlay->add_scroll_message("first", 5);
  overlay->add_scroll_message("second", 5);
  EXPECT_EQ("first", shown());
  EXPECT_TRUE(overlay->is_scroll_busy());
  overlay->hide_scroll_message();
  EXPECT_FALSE(overlay->marquee_root()->isVisible());
  EXPECT_FALSE(overlay->is_scroll_busy());
  // 200 frames cover 800 points, enough for the scroll of "first" to have ended had it gone on.
  frames(200);
  EXPECT_EQ("first", shown()) << "the end of the unseen scroll starts nothing";
  overlay->show_scroll_message();
  EXPECT_EQ("second", shown());
  // A single action shows that the hidden scroll left none behind to move the container twice as
  // fast.
  EXPECT_EQ(1u, container()->numberOfRunningActions());
}

}  // namespace
