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

// Removes leading and trailing blanks, tabs, CR and LF in place; other bytes
// (UTF-8 included) stay. A null text is left alone.
void TrimString(char* s);
// ASCII A-Z to a-z in place; other bytes stay. Returns the length (0 for null).
int StringToLowerCase(char* s);
// A search key in place: removes every blank, tab, CR, LF and ideographic space
// (UTF-8 E3 80 80), turns the full-width forms U+FF01 to U+FF5E (UTF-8 EF BC 81
// to EF BD 9E) into the ASCII characters 0x21 to 0x7E, and lower-cases A-Z
// (also those that came from full-width letters). A sequence cut by the end of
// the text stays as it is. Returns the length before the change (0 for null).
int StringTrimAndToLowerCase(char* s);
// The token at *s: its first delimiter becomes a NUL and *s moves past it, or
// becomes null when the text ends first. Null when s or *s is null.
char* strseparate(char** s, const char* delimiters);
