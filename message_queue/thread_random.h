#pragma once
// Random numbers for the base library's own needs (cipher padding, starting
// values): one generator per thread, seeded once from the system. It shares no
// state between threads and never touches the process's lrand48 sequence,
// which the game's own reproducible random caches use.
#include <cstdint>

uint64_t thread_random();
