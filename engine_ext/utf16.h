#pragma once
// UTF-8 to UTF-16 for the bitmap-font labels' persistent buffers.
#include <cstddef>

// Decodes the NUL-ended UTF-8 text into buffer: sequences of 1 to 6 bytes, each
// giving the low 16 bits of its code point. A malformed sequence (a stray
// continuation byte, a lead byte 0xFE or 0xFF, or a lead whose following bytes
// are no continuation bytes) gives the unit 0xFFFF and skips as many bytes as
// its lead announces; a sequence cut short by the terminating NUL gives 0xFFFF
// and ends the text, which is never read past its NUL. At most capacity - 1
// units are written, then a 0 unit (nothing at all for capacity 0). Returns buffer.
unsigned short* cc_utf8_to_utf16(const char* text, unsigned short* buffer, std::size_t capacity);

// The number of UTF-16 units of a NUL-ended UTF-16 text.
std::size_t cc_utf16_length(const unsigned short* text);
