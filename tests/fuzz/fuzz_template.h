#pragma once
// Fuzz inputs as the choices that fill a document template: each "#" becomes
// one of a list of numbers and each "@" one of a list of names, chosen by the
// next input byte (0 once the input is used up).
#include <cstddef>
#include <cstdint>
#include <string>

struct fuzz_input {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  uint8_t next() { return at < size ? data[at++] : 0; }
};

template <size_t N, size_t M>
std::string fill_template(const char* text, fuzz_input& in, const char* const (&numbers)[N],
                          const char* const (&names)[M]) {
  std::string out;
  for (const char* p = text; *p; ++p) {
    if (*p == '#') {
      out += numbers[in.next() % N];
    } else if (*p == '@') {
      out += names[in.next() % M];
    } else {
      out += *p;
    }
  }
  return out;
}
