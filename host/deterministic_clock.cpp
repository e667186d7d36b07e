#include "host/deterministic_clock.h"

#include <sys/time.h>

#include "engine_ext/CCTimerManager.h"

namespace deterministic_clock {
namespace {

// Rendering thread only: the timer manager reads its source there.
std::uint64_t g_frames = 0;

timeval now() {
  // Whole steps from the start, so the microseconds never drift from the frame count.
  const std::int64_t us = kStartSeconds * 1000000 + std::int64_t(g_frames * 1000000 / kFramesPerSecond);
  timeval tv;
  tv.tv_sec = time_t(us / 1000000);
  tv.tv_usec = suseconds_t(us % 1000000);
  return tv;
}

}  // namespace

void install() {
  g_frames = 0;
  CCTimerManager::set_clock_source(&now);
}

void advance() { ++g_frames; }

std::uint64_t frames() { return g_frames; }

}  // namespace deterministic_clock
