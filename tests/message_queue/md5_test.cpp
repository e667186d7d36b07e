/*
 * Checks the MD5 and SHA-256 helpers against published digests and against libtomcrypt on longer
 * generated data. The fixed vectors show that the results are standard, while the comparisons
 * cover block boundaries and input fed in pieces.
 */
#include "message_queue/md5.h"

#include <gtest/gtest.h>
#include <tomcrypt.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/hex.h"

using testing_support::to_hex;

namespace {

std::string md5_hex(const std::string& s) {
  // 32 hex digits and the terminating zero. The result is copied into a std::string before this
  // buffer goes out of scope.
  char out[33];
  return md5_string(s.data(), out, s.size());
}

// A xorshift generator with a fixed seed, so a failure repeats with the same bytes. The seed must
// not be 0, since shifts and xors would keep it at 0.
std::vector<unsigned char> pseudo_random(std::size_t n) {
  std::vector<unsigned char> v(n);
  uint32_t x = 2463534242u;
  for (auto& b : v) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b = static_cast<unsigned char>(x);
  }
  return v;
}

TEST(Md5, Rfc1321Suite) {
  const struct {
    const char* text;
    const char* digest;
  } suite[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& t : suite) {
    SCOPED_TRACE(t.text);
    EXPECT_EQ(md5_hex(t.text), t.digest);
  }
}

TEST(Md5, StreamingAndLongInputsMatchLibtomcrypt) {
  const std::vector<unsigned char> data = pseudo_random(1 << 20);
  // Padding adds one byte and an eight-byte length: 55 + 1 + 8 = 64 just fills a block, and 56
  // needs a second one. 63, 64 and 65 stand around the block size itself.
  for (std::size_t n : {55u, 56u, 63u, 64u, 65u, 1000u, 1u << 20}) {
    SCOPED_TRACE(n);
    hash_state hs;
    unsigned char expected[16];
    ::md5_init(&hs);
    ::md5_process(&hs, data.data(), static_cast<unsigned long>(n));
    ::md5_done(&hs, expected);

    unsigned char whole[16];
    md5(data.data(), whole, n);
    EXPECT_EQ(to_hex(whole, 16), to_hex(expected, 16));

    // The same through md5_update in uneven pieces.
    md5_context ctx;
    md5_starts(&ctx);
    std::size_t at = 0;
    // Pieces run 1, 4, 13, 40, 24, 73 and so on. They stay between 1 and 97, so the loop advances,
    // and they leave the context's buffer partly filled in many ways.
    for (std::size_t piece = 1; at < n; piece = piece * 3 % 97 + 1) {
      // The last piece is cut to what remains.
      const std::size_t take = std::min(piece, n - at);
      md5_update(&ctx, data.data() + at, take);
      at += take;
    }
    unsigned char streamed[16];
    md5_finish(&ctx, streamed);
    EXPECT_EQ(to_hex(streamed, 16), to_hex(expected, 16));
  }
}

TEST(Md5, IntegerForms) {
  // md5("abc") = 90015098 3cd24fb0 d6963f7d 28e17f72; as little-endian words
  // 0x98500190 + 0xb04fd23c and 0x7d3f96d6 + 0x727fe128, wrapping at 32 bits.
  unsigned a = 0, b = 0;
  // The first sum is 0x1489fd3cc and loses its top bit; the second, 0xefbf77fe, does not overflow.
  md5_int(&a, &b, "abc", 3);
  EXPECT_EQ(a, 0x489fd3ccu);
  EXPECT_EQ(b, 0xefbf77feu);
  unsigned long long v = 0;
  md5_int64(&v, "abc", 3);
  // The 64-bit form puts the first sum in the high half and the second in the low half.
  EXPECT_EQ(v, 0x489fd3ccefbf77feull);
}

TEST(Sha256, PublishedVectorsAndLibtomcrypt) {
  char out[65];
  EXPECT_STREQ(sha256_string("", out, 0), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_STREQ(sha256_string("abc", out, 3), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // These are 56 bytes, so the padding spills into a second block.
  const char* two_blocks = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
  EXPECT_STREQ(sha256_string(two_blocks, out, std::strlen(two_blocks)),
               "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");

  const std::vector<unsigned char> data = pseudo_random(100000);
  hash_state hs;
  unsigned char expected[32];
  ::sha256_init(&hs);
  ::sha256_process(&hs, data.data(), static_cast<unsigned long>(data.size()));
  ::sha256_done(&hs, expected);
  std::string hex = to_hex(expected, 32);
  // to_hex separates the bytes with spaces, and sha256_string does not.
  hex.erase(std::remove(hex.begin(), hex.end(), ' '), hex.end());
  EXPECT_EQ(sha256_string(data.data(), out, data.size()), hex);
}

}  // namespace
