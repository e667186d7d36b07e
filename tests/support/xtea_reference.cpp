/*
 * Chains libtomcrypt's single-block XTEA into the package cipher. encipher() pads and calls
 * encrypt(), which goes through run() for each 8-byte block, as decrypt() does; run() swaps word
 * bytes both ways.
 */
#include "tests/support/xtea_reference.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace testing_support {

namespace {

std::string swap_words(std::string s) {
  for (std::size_t i = 0; i + 4 <= s.size(); i += 4) std::reverse(s.begin() + i, s.begin() + i + 4);
  return s;
}

std::string xor8(const std::string& a, const std::string& b) {
  std::string r(8, '\0');
  for (int i = 0; i < 8; ++i) r[i] = static_cast<char>(a[i] ^ b[i]);
  return r;
}

}  // namespace

XteaReference::XteaReference(const std::string& key) {
  const std::string k = swap_words(key);
  // k must hold at least 16 bytes, since setup reads that many whatever the string's length.
  EXPECT_EQ(xtea_setup(reinterpret_cast<const unsigned char*>(k.data()), 16, 32, &key_), CRYPT_OK);
}

std::string XteaReference::encrypt(const std::string& padded) const {
  std::string out;
  for (std::size_t i = 0; i < padded.size(); i += 8) {
    const std::string p = padded.substr(i, 8);
    // The first block has no predecessor, so it skips both XORs. The input length must be a
    // multiple of 8, because run() reads a full block.
    out += i == 0 ? encrypt_block(p) : xor8(encrypt_block(xor8(p, out.substr(i - 8, 8))), padded.substr(i - 8, 8));
  }
  return out;
}

std::string XteaReference::decrypt(const std::string& cipher) const {
  std::string out;
  for (std::size_t i = 0; i < cipher.size(); i += 8) {
    const std::string c = cipher.substr(i, 8);
    out += i == 0 ? decrypt_block(c) : xor8(decrypt_block(xor8(c, out.substr(i - 8, 8))), cipher.substr(i - 8, 8));
  }
  return out;
}

std::string XteaReference::encipher(const std::string& plain) const {
  // For 13 bytes pad is 3: the head byte is 0xab and the total 1 + 3 + 13 + 7 = 24, a whole number
  // of blocks.
  const std::size_t pad = (8 - plain.size() % 8) % 8;
  const std::string padded = std::string(1, char(0xa8 | pad)) + std::string(pad, char(0xc3)) + plain + std::string(7, '\0');
  return encrypt(padded);
}

std::string XteaReference::run(const std::string& in, bool forward) const {
  const std::string b = swap_words(in);
  unsigned char out[8];
  const unsigned char* p = reinterpret_cast<const unsigned char*>(b.data());
  EXPECT_EQ(forward ? xtea_ecb_encrypt(p, out, &key_) : xtea_ecb_decrypt(p, out, &key_), CRYPT_OK);
  return swap_words(std::string(reinterpret_cast<char*>(out), 8));
}

}  // namespace testing_support
