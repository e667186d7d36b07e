#pragma once
// Formatting into a caller's buffer of a given size: the text is cut to
// size - 1 bytes and always ended with a NUL, so nothing is written past the
// buffer, whatever the values.
#include <cstddef>

// snprintf into out; the length written (the cut length when cut), 0 with
// nothing written when out is null or size is 0.
int bounded_format(char* out, std::size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
