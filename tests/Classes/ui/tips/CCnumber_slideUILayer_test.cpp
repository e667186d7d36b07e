// The number stepper pressed through real touches: one up or down per press,
// held within its range.
#include "Classes/ui/tips/CCnumber_slideUILayer.h"

#include <gtest/gtest.h>

#include "platform/engine/label_ttf.h"
#include "tests/Classes/ui/tips/tips_fixture.h"

namespace {

class NumberSlideTest : public ui_test::TipsTest {};

TEST_F(NumberSlideTest, PressesStepWithinTheRange) {
  ui_test::RecordingScreen* screen = open_screen(9010);
  CCnumber_slideUILayer* stepper = CCnumber_slideUILayer::create();
  ASSERT_NE(nullptr, stepper);
  stepper->setPosition(400, 100);  // 200 x 40: minus at x 30, plus at x 170
  screen->addChild(stepper);
  frames(1);
  auto shown = [&] { return std::string(static_cast<engine::LabelTTF*>(stepper->getChildByTag(0))->getString()); };
  EXPECT_EQ("0", shown());
  stepper->set_range(1, 3);
  stepper->set_number(2);
  const struct {
    float x;
    int number;
  } presses[] = {{570, 3}, {570, 3}, {430, 2}, {430, 1}, {430, 1}, {570, 2}};
  for (const auto& p : presses) {
    engine_test::tap(p.x, 120);
    EXPECT_EQ(p.number, stepper->get_number()) << p.x;
    EXPECT_EQ(std::to_string(p.number), shown());
  }
}

}  // namespace
