// The slider dragged and pressed by the player: what the frame hears and when.
#include "Classes/ui/widgets/CCSlide.h"

#include <gtest/gtest.h>

#include "Classes/ui/widgets/widget_messages.h"
#include "tests/Classes/ui/widgets/widget_fixture.h"

namespace {

using namespace widget_test;

// A 200x20 bar at (100, 100) on screen (y 100..120) with a 20x30 thumb.
class SlideTest : public WidgetTest {
 protected:
  CCSlide* make(int maximum, int steps, engine::Sprite* bar = nullptr) {
    slide = CCSlide::create(bar ? bar : sprite("slider_bar.png"), sprite("slider_thumb.png"), maximum, steps);
    slide->setPosition(100, 100);
    screen->addChild(slide);
    return slide;
  }
  std::vector<Heard> heard() const { return screen->heard_of(WM_SLIDER); }
  Heard changed() const { return {WM_SLIDER, 4, slide->GetHandle()}; }
  Heard released() const { return {WM_SLIDER, 3, slide->GetHandle()}; }
  CCSlide* slide = nullptr;
};

TEST_F(SlideTest, DraggingTheThumbReportsOnlyAtEachTenthOfTheRange) {
  make(100, 10);
  finger_down(1, 100, 110);  // on the thumb at value 0
  finger_move(1, 105, 110);  // 3: same tenth
  EXPECT_TRUE(heard().empty());
  EXPECT_EQ(0, slide->get_value());
  finger_move(1, 120, 110);  // 10
  EXPECT_EQ(10, slide->get_value());
  finger_move(1, 121, 110);  // 11: same tenth
  EXPECT_EQ(10, slide->get_value());
  finger_move(1, 140, 110);  // 20
  finger_move(1, 500, 110);  // past the end: the maximum
  EXPECT_EQ(100, slide->get_value());
  EXPECT_EQ((std::vector<Heard>{changed(), changed(), changed()}), heard());
  finger_up(1, 500, 110);
  EXPECT_EQ(released(), heard().back());
  EXPECT_EQ(engine::Point(200, 10), slide->getThumb()->getPosition());
}

TEST_F(SlideTest, APressOnTheBarJumpsAndTheHitAreaGrowsWithTheScale) {
  make(100, 10);
  tap(200, 110);
  EXPECT_EQ(50, slide->get_value());
  EXPECT_EQ((std::vector<Heard>{changed(), released()}), heard());

  tap(250, 123);  // 3 above the bar
  EXPECT_EQ(2u, heard().size());
  slide->set_hit_test_scale(1.5f);  // 5 more on each side
  tap(250, 123);
  EXPECT_EQ(75, slide->get_value());
  EXPECT_EQ(4u, heard().size());

  slide->set_value(101);
  slide->set_value(-1);
  EXPECT_EQ(75, slide->get_value()) << "outside the range is ignored";
  slide->set_value(30);
  EXPECT_EQ(4u, heard().size()) << "set_value sends nothing";
  EXPECT_EQ(engine::Point(60, 10), slide->getThumb()->getPosition());
}

TEST_F(SlideTest, WithoutARangeOrABarItKeepsZeroAndSendsNothing) {
  make(0, 10);
  tap(200, 110);
  tap(100, 110);
  EXPECT_EQ(0, slide->get_value());
  screen->removeChild(slide);
  make(100, 10, engine::Sprite::create());  // a bar of width 0
  tap(100, 100);                             // on the thumb
  EXPECT_EQ(0, slide->get_value());
  EXPECT_TRUE(heard().empty());
  EXPECT_EQ(nullptr, CCSlide::create(nullptr, sprite("slider_thumb.png"), 100, 10));
}

}  // namespace
