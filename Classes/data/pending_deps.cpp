// TEMPORARY: see pending_deps.h.
#include "Classes/data/pending_deps.h"

#include <openssl/evp.h>

#include <cstdio>

char* md5_string(const void* data, char* out, std::size_t length) {
  unsigned char d[16];
  unsigned n = 16;
  EVP_Digest(data, length, d, &n, EVP_md5(), nullptr);
  // Each pass writes two digits and a NUL that the next pass overwrites, so `out` needs 33 bytes.
  for (int i = 0; i < 16; ++i) std::snprintf(out + 2 * i, 3, "%02x", d[i]);
  return out;
}
