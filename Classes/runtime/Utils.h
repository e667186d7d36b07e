#pragma once
// Values the application shell records at start-up for every screen.
#include "platform/engine/geometry.h"

struct Utils {
  // The director's window size (the design resolution), read by screens for layout.
  static engine::Size WINSIZE;
};
