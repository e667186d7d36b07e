#pragma once
// A stopwatch for debugging: notes a time and writes the time since to the engine log.
#include <sys/time.h>

#include "platform/engine/object.h"

class CPerformanceDelegate : public engine::Object {
 public:
  // Autoreleased; notes the time.
  static CPerformanceDelegate* create();
  void reset();
  // "label seconds:microseconds" since the noted time; then reset when asked.
  void dump(const char* label, bool reset);

 private:
  CPerformanceDelegate() = default;
  timeval start_ = {};
};
