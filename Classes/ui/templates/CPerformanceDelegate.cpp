/*
 * Measures the wall-clock time between reset() and dump(), with create() starting the first
 * interval.
 */
#include "Classes/ui/templates/CPerformanceDelegate.h"

#include "platform/engine/engine_log.h"

CPerformanceDelegate* CPerformanceDelegate::create() {
  auto* p = new CPerformanceDelegate();
  p->reset();
  p->autorelease();
  return p;
}

void CPerformanceDelegate::reset() { gettimeofday(&start_, nullptr); }

void CPerformanceDelegate::dump(const char* label, bool reset_after) {
  timeval now;
  gettimeofday(&now, nullptr);
  // A negative microsecond part corrects itself: 1 s 900000 to 3 s 100000 gives 2000000 - 800000 =
  // 1200000, logged as 1:200000.
  long long elapsed = (now.tv_sec - start_.tv_sec) * 1000000LL + (now.tv_usec - start_.tv_usec);
  engine::log("%s %d:%d", label ? label : "", int(elapsed / 1000000), int(elapsed % 1000000));
  if (reset_after) reset();
}
