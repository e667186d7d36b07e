#pragma once
// The inner window message: four 32-bit words, copied by value into the rendering
// thread's inner queue. Posted values must fit 32 bits; nothing posts a pointer.
#include <cstdint>

struct __INNER_MSG {
  int32_t hwnd;
  uint32_t message;
  int32_t wparam;
  int32_t lparam;
};
static_assert(sizeof(__INNER_MSG) == 16, "the inner record is four 32-bit words");
