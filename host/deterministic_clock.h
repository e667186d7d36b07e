#pragma once
// The frame clock of a deterministic run: window timers and the cache time
// read this clock instead of the system's, and it moves only when the host
// draws a frame, by exactly one 1/30 s step from a fixed start time, so that
// a run replays whatever the real time between the frames was.
#include <cstdint>

namespace deterministic_clock {

// 2026-01-01 00:00:00 UTC.
constexpr std::int64_t kStartSeconds = 1767225600;
constexpr int kFramesPerSecond = 30;

// Makes the timer manager read this clock (before the client starts).
void install();
// One step, before each frame.
void advance();
// Steps taken since install().
std::uint64_t frames();

}  // namespace deterministic_clock
