/*
 * Checks the way from a stick offset to direction keys in two halves: joystick_angle turns dx and
 * dy into radians, and joystick_keys turns radians into one key or two neighbouring ones. The
 * parameterised test probes the bounds between sectors, and the plain test also feeds the first
 * function into the second. The left half continues past pi/2 instead of wrapping to negative
 * angles, so (-1, -1) gives 5*pi/4.
 */
#include "Classes/battle/joystick_sectors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;
// Well above float rounding at the largest bound, about 4.32, and far below the sector width of
// pi/4.
constexpr float kEps = 1e-4f;

struct bound_case {
  float eighths;  // the bound in multiples of pi/8
  int below, at;  // the keys an epsilon below and exactly at (or just above the previous) bound
  int above;
};

class JoystickSectors : public ::testing::TestWithParam<bound_case> {};

// Each sector excludes its lower bound and includes its upper one.
TEST_P(JoystickSectors, EachSideOfABound) {
  const bound_case& c = GetParam();
  // For eighths = 1 the bound is about 0.393: up to it the key is D alone, just above it W and D.
  const float bound = c.eighths * kPi / 8;
  EXPECT_EQ(c.below, joystick_keys(bound - kEps));
  EXPECT_EQ(c.at, joystick_keys(bound));
  EXPECT_EQ(c.above, joystick_keys(bound + kEps));
}

INSTANTIATE_TEST_SUITE_P(Bounds, JoystickSectors,
                         ::testing::Values(bound_case{-3, JOY_S, JOY_S, JOY_S | JOY_D},
                                           bound_case{-1, JOY_S | JOY_D, JOY_S | JOY_D, JOY_D},
                                           bound_case{1, JOY_D, JOY_D, JOY_W | JOY_D},
                                           bound_case{3, JOY_W | JOY_D, JOY_W | JOY_D, JOY_W},
                                           bound_case{5, JOY_W, JOY_W, JOY_A | JOY_W},
                                           bound_case{7, JOY_A | JOY_W, JOY_A | JOY_W, JOY_A},
                                           bound_case{9, JOY_A, JOY_A, JOY_A | JOY_S},
                                           bound_case{11, JOY_A | JOY_S, JOY_A | JOY_S, JOY_S}));

TEST(JoystickAngle, StraightUpAndDownAndTheLeftHalf) {
  EXPECT_EQ(JOY_W, joystick_keys(joystick_angle(0, 5)));
  EXPECT_EQ(JOY_S, joystick_keys(joystick_angle(0, -5)));
  EXPECT_EQ(JOY_W, joystick_keys(joystick_angle(0.0005f, 5))) << "|dx| <= 0.001 counts as straight";
  EXPECT_FLOAT_EQ(kPi, joystick_angle(-3, 0));
  EXPECT_NEAR(5 * kPi / 4, joystick_angle(-1, -1), 1e-5);
  EXPECT_NEAR(-kPi / 4, joystick_angle(1, -1), 1e-5);
}

}  // namespace
