#pragma once
// Placeholder replacement in texts and the "%i" number rule.

// Writes text with every occurrence of find replaced by replacement into out,
// cut to out_size - 1 characters and always ended with a NUL. The result is
// built in a 65280-byte scratch area first, so out may be the text itself.
// 0, or 1 (out untouched) for a null argument, an empty find, out_size below 1,
// or a result of more than 65279 characters.
int replace_string(char* out, int out_size, const char* text, const char* find, const char* replacement);

// Reads an integer with the "%i" rule (decimal, "0x" hexadecimal, leading-zero
// octal, optional sign; 0 when nothing can be read; a value beyond 32 bits
// keeps its low 32 bits, as scanf does) into out. 0, or 1 for a null argument
// (out unchanged).
int toint(const char* text, int* out);
