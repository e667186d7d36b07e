#pragma once
// Whole numbers as base-36 texts: the digits 0-9, then the letters for 10 to
// 35 (read in either case, written upper-case), most significant first.
#include <cstddef>

// Reads the text's digits into out; any other character is no digit and is
// passed over. The empty text reads 0. 0, or 1 (out unchanged) for a null
// argument or a value beyond 32 bits.
int charactertoint(const char* text, unsigned* out);
// Writes value; 0 gives the empty text. 0, or 1 for a null out or a buffer
// too small for every digit and the NUL (then out, when it has a byte, holds
// the empty text: a cut number would be another number).
int inttocharacter(unsigned value, char* out, std::size_t size);
