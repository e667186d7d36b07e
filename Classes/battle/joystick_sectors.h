#pragma once
// The joystick's eight directions: the keys an angle holds. The angle lies in
// (-pi/2, 3pi/2); each sector excludes its lower and includes its upper
// bound, in steps of pi/8.
#include <string>

// Bits of the four direction keys.
enum : int { JOY_W = 0x1, JOY_A = 0x2, JOY_S = 0x4, JOY_D = 0x8 };

// The angle of an offset from the centre: atan(dy/dx), plus pi for dx < 0;
// pi/2 or 3pi/2 straight up or down (|dx| <= 0.001).
float joystick_angle(float dx, float dy);
// The keys of an angle.
int joystick_keys(float angle);
