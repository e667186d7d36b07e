// The fling of CCScrollView2 frame by frame after real touches.
#include "Classes/ui/widgets/CCScrollView2.h"

#include <gtest/gtest.h>

#include "Classes/ui/widgets/widget_messages.h"
#include "tests/Classes/ui/widgets/widget_fixture.h"

namespace {

using engine::Point;
using engine::Size;
using namespace widget_test;

// Drives the view with touches inside its 100 to 200 square and then steps frames by hand, so each
// speed step of a fling can be read from the content offset.
class FlingTest : public WidgetTest {
 protected:
  // A 100x100 view at (100, 100) over content of the given height.
  void make(float content_height) {
    view = CCScrollView2::create(Size(100, 100), nullptr);
    // The height decides where the content rests: the start offset is 100 minus the height, -200
    // for 300 and 40 for 60.
    view->setContainerContentSize(Size(100, content_height));
    view->setPosition(100, 100);
    // The scroll messages go to this handle, so it must be set before the touches or heard_of
    // finds nothing on the screen.
    view->m_notify = screen->GetHandle();
    screen->addChild(view);
    view->move_to_top();
  }
  // The offset after each of n frames.
  std::vector<float> offsets(int n) {
    std::vector<float> out;
    for (int i = 0; i < n; ++i) {
      // One frame a turn, so out[0] is the offset after the first fling frame and not the one at
      // the release.
      frames(1);
      out.push_back(view->getContentOffset().y);
    }
    return out;
  }
  CCScrollView2* view = nullptr;
};

TEST_F(FlingTest, InsideTheContentTheSpeedFallsByOneAFrameThenItSettles) {
  make(300);
  ASSERT_EQ(Point(0, -200), view->getContentOffset());
  finger_down(1, 150, 150);
  finger_move(1, 150, 155);
  finger_move(1, 150, 160);
  EXPECT_EQ(CCScrollView2::kTouching, view->getState());
  finger_up(1, 150, 160);
  EXPECT_EQ(2u, screen->heard_of(WM_SCROLLING).size()) << "one per move";
  // The two moves bring the offset to -190 with a last step of 5. The speed drops before it is
  // applied: 4, 3, 2 and 1 give -186, -183, -181 and -180, then the offset holds.
  EXPECT_EQ((std::vector<float>{-186, -183, -181, -180, -180, -180}), offsets(6));
  EXPECT_EQ(8u, screen->heard_of(WM_SCROLLING).size()) << "and one per fling frame";
  EXPECT_EQ((std::vector<Heard>{{WM_SCROLL_SETTLED, 0, view->GetHandle()}}), screen->heard_of(WM_SCROLL_SETTLED));
  EXPECT_EQ(CCScrollView2::kIdle, view->getState());
}

TEST_F(FlingTest, PastAnEdgeItSlowsByTwentyAndSnapsBack) {
  make(300);
  view->setContentOffset(Point(0, -20));
  finger_down(1, 150, 120);
  finger_move(1, 150, 170);  // 30 past the far edge
  finger_up(1, 150, 170);
  // The drag of 50 takes -20 to 30, past the edge at 0. Speed 50 falls to 30, then 10, then stops:
  // 60, 70, 70, and the next frame jumps back to 0.
  EXPECT_EQ((std::vector<float>{60, 70, 70, 0}), offsets(4));
  EXPECT_EQ(1u, screen->heard_of(WM_SCROLL_SETTLED).size());

  view->setContentOffset(Point(0, -190));
  finger_down(1, 150, 150);
  finger_move(1, 150, 110);  // 30 before the start, at speed -40: -20, then 0
  finger_up(1, 150, 110);
  // -190 less 40 is -230, and -200 is the limit for this height. The step of -20 reaches -250, one
  // frame stands still, then the offset returns to -200.
  EXPECT_EQ((std::vector<float>{-250, -250, -200, -200}), offsets(4));
}

TEST_F(FlingTest, AShortListStaysAtTheTop) {
  make(60);
  ASSERT_EQ(Point(0, 40), view->getContentOffset());
  // A drag in either direction, and one of 5 points, must end at the same rest offset, since
  // content of 60 leaves nothing to scroll in a view of 100.
  for (float dy : {-30.0f, 30.0f, 5.0f}) {
    finger_down(1, 150, 150);
    finger_move(1, 150, 150 + dy);
    finger_up(1, 150, 150 + dy);
    frames(6);
    EXPECT_EQ(Point(0, 40), view->getContentOffset()) << dy;
  }
}

TEST_F(FlingTest, AHiddenOrInputDisabledAncestorRefusesTheTouch) {
  make(300);
  screen->setVisible(false);
  finger_down(1, 150, 150);
  finger_move(1, 150, 170);
  finger_up(1, 150, 170);
  // Shown again before the second gesture, so that one is refused for the disabled style alone.
  screen->setVisible(true);
  screen->ModifyStyle(0, WS_INPUT_DISABLED);
  finger_down(2, 150, 150);
  finger_move(2, 150, 170);
  finger_up(2, 150, 170);
  frames(3);
  EXPECT_EQ(Point(0, -200), view->getContentOffset());
  EXPECT_TRUE(screen->heard_of(WM_SCROLLING).empty());
}

}  // namespace
