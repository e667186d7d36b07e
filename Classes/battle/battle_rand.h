#pragma once
// The battle's own random generator: the 48-bit linear congruential rule of
// lrand48 with a state of its own, so a battle replays from its seed whatever
// else in the process draws from the C library's generator.
#include <cstdint>

class battle_rand {
 public:
  // As srand48(seed): the high 32 bits of the state from the seed's low 32 bits.
  void seed(long value) {
    state_ = ((static_cast<std::uint64_t>(static_cast<std::uint32_t>(value)) << 16) | 0x330Eu) & kMask;
  }
  // As lrand48(): the next value in 0 .. 2^31 - 1.
  long next() {
    state_ = (kMultiplier * state_ + kIncrement) & kMask;
    return static_cast<long>(state_ >> 17);
  }

 private:
  static constexpr std::uint64_t kMultiplier = 0x5DEECE66Dull;
  static constexpr std::uint64_t kIncrement = 0xB;
  static constexpr std::uint64_t kMask = (1ull << 48) - 1;
  std::uint64_t state_ = 0x1234ABCD330Eull;
};
