// The scroll view dragged by real touches through the renderer callbacks.
#include "platform/engine/scroll_view.h"

#include <gtest/gtest.h>

#include "platform/engine/scene.h"
#include "tests/platform/engine/touch_fixture.h"

namespace {

using engine::Point;
using engine::ScrollView;
using engine::Size;
using engine_test::finger_down;
using engine_test::finger_move;
using engine_test::finger_up;

class ScrollViewTest : public engine_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene = engine::Scene::create();
    // A claiming and swallowing layer under the view: it writes to the journal when a touch gets
    // past the view.
    behind = new engine_test::TouchLayer(&journal, "behind", 0, true, true);
    scene->addChild(behind);
    view = ScrollView::create(Size(200, 100));
    // The container must be larger than the 200 x 100 view, or there would be no distance to drag
    // it.
    view->getContainer()->setContentSize(Size(600, 300));
    view->setPosition(100, 100);
    scene->addChild(view);
    engine::Director::instance()->runWithScene(scene);
    frames(1);
  }
  engine::Scene* scene = nullptr;
  engine_test::TouchLayer* behind = nullptr;
  ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, TheFingerDragsTheContainerAlongItsDirectionsAndLeavesItWhereItLifts) {
  struct Case {
    ScrollView::Direction direction;
    Point after;
  } cases[] = {
      {ScrollView::Direction::Both, Point(30, -20)},
      {ScrollView::Direction::Horizontal, Point(30, 0)},
      {ScrollView::Direction::Vertical, Point(0, -20)},
  };
  for (const Case& c : cases) {
    // The cases share one view, so each starts again from a zero offset. The finger goes from
    // (150, 150) to (180, 130), a drag of (30, -20); a single direction keeps one of the two parts
    // and zeroes the other.
    view->setContentOffset(Point(0, 0));
    view->setDirection(c.direction);
    finger_down(1, 150, 150);
    finger_move(1, 170, 140);
    finger_move(1, 180, 130);
    EXPECT_TRUE(view->isDragging());
    EXPECT_EQ(1u, view->getTouches().size());
    finger_up(1, 180, 130);
    // Frames after the lift would show any coasting as a changed offset.
    frames(10);
    EXPECT_EQ(c.after, view->getContentOffset()) << "no momentum of its own";
    EXPECT_TRUE(view->getTouches().empty());
  }
}

TEST_F(ScrollViewTest, ItDoesNotSwallowAndTakesOnlyTouchesInsideTheView) {
  finger_down(1, 150, 150);
  finger_up(1, 150, 150);
  EXPECT_EQ((std::vector<std::string>{"began behind", "ended behind"}), journal) << "the layer behind still hears it";

  // The place where the finger goes down decides: moving on to x = 250, inside the view, does not
  // start a drag.
  finger_down(2, 350, 150);  // right of the view
  finger_move(2, 250, 150);
  finger_up(2, 250, 150);
  EXPECT_EQ(Point(0, 0), view->getContentOffset());
  EXPECT_EQ(Size(200, 100), view->getViewSize());
  // View size less container size: 200 - 600 = -400 and 100 - 300 = -200.
  EXPECT_EQ(Point(-400, -200), view->minContainerOffset());
}

TEST_F(ScrollViewTest, AnAnimatedOffsetArrivesAfterItsDuration) {
  view->setContentOffsetInDuration(Point(-300, 0), 0.5f);
  // Relies on the fixture's frame step: eight frames must end short of half a second and sixteen
  // must reach it.
  frames(8);
  EXPECT_NE(Point(-300, 0), view->getContentOffset());
  frames(8);
  EXPECT_EQ(Point(-300, 0), view->getContentOffset());
  view->setContentOffset(Point(-10, 0), true);
  view->setContentOffset(Point(-20, 0));  // stops the move
  // A move still running would carry the offset on towards -10 in these frames.
  frames(10);
  EXPECT_EQ(Point(-20, 0), view->getContentOffset());
}

}  // namespace
