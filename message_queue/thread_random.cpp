/*
 * Steps a 64-bit state by a fixed odd constant and scrambles the result, seeding it from two
 * 32-bit device draws.
 */
#include "message_queue/thread_random.h"

#include <random>

uint64_t thread_random() {
  thread_local uint64_t state = [] {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
  }();
  // splitmix64
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
