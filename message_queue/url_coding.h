#pragma once
// Form encoding of texts for URLs and posted data: a blank is "+", letters,
// digits, "-", "." and "_" stand as they are, every other byte is "%" and two
// hexadecimal digits.
#include <cstddef>

// Encodes length bytes of text (length 0: up to its NUL) into out, a buffer
// of out_size bytes. Only whole codes are written: when the next one does not
// fit before the NUL, the text is cut there. Returns out; a null text gives
// the empty text, a null out or out_size 0 writes nothing.
char* urlencode(const char* text, std::size_t length, char* out, std::size_t out_size);
// Decodes length bytes of text (length 0: up to its NUL) into out, cut to
// out_size - 1 bytes and ended with a NUL: "+" becomes a blank, "%" and two
// hexadecimal digits (either case) that byte, anything else (a "%" without
// two digits after it too) stays. Returns the bytes written before the NUL,
// which may themselves hold a NUL (from "%00"); 0 for a null argument.
std::size_t urldecode(const char* text, std::size_t length, char* out, std::size_t out_size);
