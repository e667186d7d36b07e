/*
 * Turns a stick offset into an angle and the angle into direction key bits, by walking a table of
 * ascending upper bounds.
 */
#include "Classes/battle/joystick_sectors.h"

#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kEighth = kPi / 8;
}  // namespace

float joystick_angle(float dx, float dy) {
  if (std::fabs(dx) > 0.001f) return std::atan(dy / dx) + (dx < 0 ? kPi : 0);
  return dy >= 0 ? kPi / 2 : 3 * kPi / 2;
}

int joystick_keys(float a) {
  struct sector {
    float upper;  // in eighths of pi; the lower bound is the previous row's
    int keys;
  };
  static constexpr sector kSectors[] = {{-1, JOY_S | JOY_D}, {1, JOY_D},          {3, JOY_W | JOY_D},
                                        {5, JOY_W},          {7, JOY_A | JOY_W}, {9, JOY_A},
                                        {11, JOY_A | JOY_S}};
  // Down straddles the seam of the range, so it is tested here and again as the fall-through. An
  // angle of 0.5 passes 1 * 0.393 and stops at 3 * 0.393, giving W and D.
  if (a <= -3 * kEighth) return JOY_S;
  for (const sector& s : kSectors) {
    if (a <= s.upper * kEighth) return s.keys;
  }
  return JOY_S;
}
