/*
 * Hashes the bytes in one pass with libtomcrypt and prints the digest as two hex digits a byte.
 */
#include "tests/support/md5_reference.h"

#include <tomcrypt.h>

#include <cstdio>

namespace testing_support {

std::string reference_md5_hex(const std::string& bytes) {
  hash_state state;
  unsigned char digest[16];
  md5_init(&state);
  md5_process(&state, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  md5_done(&state, digest);
  std::string hex;
  char two[3];
  for (unsigned char byte : digest) {
    // The padding keeps a leading zero, so byte 5 gives "05" and the length stays 32.
    std::snprintf(two, sizeof two, "%02x", byte);
    hex += two;
  }
  return hex;
}

}  // namespace testing_support
