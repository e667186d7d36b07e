// The cipher against libtomcrypt's XTEA, an independent implementation. It
// reads its key and blocks as big-endian words where ours are little-endian,
// so every 4-byte word is reversed on the way in and out. The chained mode is
// rebuilt here from its layout on libtomcrypt's block function.
#include "message_queue/xtea.h"

#include <gtest/gtest.h>
#include <tomcrypt.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/hex.h"

using testing_support::from_hex;
using testing_support::to_hex;

namespace {

const std::string kKey = "0123456789abcdef";  // 16 bytes, as the system's keys are 16-character texts

// Reverses the bytes within each whole 4-byte group and leaves a shorter rest as it is. Doing it
// twice restores the input, so the same function serves both directions.
std::string swap_words(std::string s) {
  for (std::size_t i = 0; i + 4 <= s.size(); i += 4) std::reverse(s.begin() + i, s.begin() + i + 4);
  return s;
}

// Reads 8 bytes from both arguments, so neither may be shorter than a block.
std::string xor8(const std::string& a, const std::string& b) {
  std::string r(8, '\0');
  for (int i = 0; i < 8; ++i) r[i] = static_cast<char>(a[i] ^ b[i]);
  return r;
}

// Knows the block chaining but nothing of the padding: callers pass lengths that are a multiple of
// 8 and get the padded text back from decrypt, which lets the tests look at the head, pad and
// trailer.
class Reference {
 public:
  explicit Reference(const std::string& key) {
    const std::string k = swap_words(key);
    // The arguments after the key bytes are the key length, 16, and the number of rounds, 32. The
    // key words are swapped once here, the blocks at each call of run.
    EXPECT_EQ(xtea_setup(reinterpret_cast<const unsigned char*>(k.data()), 16, 32, &key_), CRYPT_OK);
  }
  std::string encrypt_block(const std::string& p) const { return run(p, true); }
  std::string decrypt_block(const std::string& c) const { return run(c, false); }

  // C0 = E(P0), Ci = E(Pi ^ Ci-1) ^ Pi-1, over a padded string.
  std::string encrypt(const std::string& padded) const {
    std::string out;
    for (std::size_t i = 0; i < padded.size(); i += 8) {
      const std::string p = padded.substr(i, 8);
      // The first block has no predecessor and is enciphered alone. For the block at offset 8, the
      // plain text is XORed with cipher bytes 0 to 7, enciphered, and the result XORed with plain
      // bytes 0 to 7.
      out += i == 0 ? encrypt_block(p) : xor8(encrypt_block(xor8(p, out.substr(i - 8, 8))), padded.substr(i - 8, 8));
    }
    return out;
  }
  // Pi = D(Ci ^ Pi-1) ^ Ci-1
  std::string decrypt(const std::string& cipher) const {
    std::string out;
    for (std::size_t i = 0; i < cipher.size(); i += 8) {
      const std::string c = cipher.substr(i, 8);
      // The XORs come off in the opposite order: the previous plain block before deciphering, the
      // previous cipher block after it. The previous plain block is read from out, so the blocks
      // must be handled front to back.
      out += i == 0 ? decrypt_block(c) : xor8(decrypt_block(xor8(c, out.substr(i - 8, 8))), cipher.substr(i - 8, 8));
    }
    return out;
  }

 private:
  std::string run(const std::string& in, bool forward) const {
    const std::string b = swap_words(in);
    unsigned char out[8];
    const unsigned char* p = reinterpret_cast<const unsigned char*>(b.data());
    EXPECT_EQ(forward ? xtea_ecb_encrypt(p, out, &key_) : xtea_ecb_decrypt(p, out, &key_), CRYPT_OK);
    return swap_words(std::string(reinterpret_cast<char*>(out), 8));
  }
  mutable symmetric_key key_;  // libtomcrypt 1.18 takes it non-const
};

std::string encrypt(const std::string& plain, const std::string& key = kKey) {
  // The buffer takes the cipher's own upper bound, which may exceed the real length: 9 bytes get a
  // buffer of 25 but produce 24, so the string is cut to the returned count.
  std::vector<char> out(CXTEA::GetSafeEncryptOutBufferLength(static_cast<unsigned>(plain.size())));
  const unsigned n = CXTEA::Encrypt(plain.data(), static_cast<unsigned>(plain.size()), out.data(),
                                    static_cast<unsigned>(out.size()), key.data());
  return std::string(out.data(), n);
}

TEST(Xtea, PublishedVectorThroughTheBlockFunction) {
  // Key 00010203 04050607 08090a0b 0c0d0e0f, block 41424344 45464748 (as words)
  // gives 497df3d0 72612cb5; libtomcrypt agrees on the same words.
  int key[4] = {0x00010203, 0x04050607, 0x08090a0b, 0x0c0d0e0f};
  int block[2] = {0x41424344, 0x45464748};
  int out[2];
  // The sign of the round count picks the direction: 32 enciphers and -32 deciphers.
  xtea(block, out, key, 32);
  EXPECT_EQ(static_cast<unsigned>(out[0]), 0x497df3d0u);
  EXPECT_EQ(static_cast<unsigned>(out[1]), 0x72612cb5u);
  // Input and output are the same array here, so this also checks that the function may work in
  // place.
  xtea(out, out, key, -32);
  EXPECT_EQ(out[0], block[0]);
  EXPECT_EQ(out[1], block[1]);
  xtea(block, out, key, 0);
  EXPECT_EQ(out[1], block[1]) << "0 rounds copies";

  symmetric_key tk;
  // The temporary string from from_hex lives until the call has returned, which is long enough
  // because the pointer is not needed afterwards.
  ASSERT_EQ(xtea_setup(reinterpret_cast<const unsigned char*>(from_hex("000102030405060708090a0b0c0d0e0f").data()),
                       16, 32, &tk),
            CRYPT_OK);
  unsigned char ct[8];
  ASSERT_EQ(xtea_ecb_encrypt(reinterpret_cast<const unsigned char*>(from_hex("4142434445464748").data()), ct, &tk),
            CRYPT_OK);
  EXPECT_EQ(to_hex(ct, 8), "49 7d f3 d0 72 61 2c b5");
}

TEST(Xtea, ChainedModeMatchesTheReference) {
  const Reference ref(kKey);
  struct Row {
    unsigned n, pad, total;
  };
  // A package is one head byte, the pad, the data and 7 zero bytes, and the pad fills it up to a
  // multiple of 8. For 9 bytes that is 1 + 7 + 9 + 7 = 24; for 16 bytes no pad is needed, as 1 +
  // 16 + 7 is already 24.
  const Row rows[] = {{1, 7, 16}, {7, 1, 16}, {8, 0, 16}, {9, 7, 24}, {16, 0, 24}, {100, 4, 112}, {1000, 0, 1008}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.n);
    std::string plain(row.n, '\0');
    // A changing pattern makes shifted or swapped bytes visible, which a constant fill would hide.
    for (unsigned i = 0; i < row.n; ++i) plain[i] = static_cast<char>(i * 37 + 11);
    const std::string cipher = encrypt(plain);
    ASSERT_EQ(cipher.size(), row.total);
    const std::string padded = ref.decrypt(cipher);
    // The low three bits of the head hold the pad length; the rest is masked off because it may
    // take any value.
    EXPECT_EQ(static_cast<unsigned char>(padded[0]) & 7u, row.pad);
    EXPECT_EQ(padded.substr(1 + row.pad, row.n), plain);
    EXPECT_EQ(padded.substr(padded.size() - 7), std::string(7, '\0'));

    // Decrypt is given exactly the data length as capacity, and the 4 marked bytes behind it show
    // that head, pad and trailer are not written out.
    std::vector<char> out(row.n + 4, '\x5a');
    EXPECT_EQ(CXTEA::Decrypt(cipher.data(), row.total, out.data(), row.n, kKey.data()), row.n);
    EXPECT_EQ(std::string(out.data(), row.n), plain);
    EXPECT_EQ(std::string(out.data() + row.n, 4), std::string(4, '\x5a')) << "nothing but the data is written";
  }
}

TEST(Xtea, DecryptsTheReferencesCipherText) {
  const Reference ref(kKey);
  // head 0xa9 (pad 1, random high bits), one pad byte, "payload", 7 zeros: 16 bytes.
  const std::string padded = from_hex("a9 c3") + "payload" + std::string(7, '\0');
  const std::string cipher = ref.encrypt(padded);
  char out[7];
  EXPECT_EQ(CXTEA::Decrypt(cipher.data(), 16, out, sizeof out, kKey.data()), 7u);
  EXPECT_EQ(std::string(out, 7), "payload");

  // The same with a damaged trailer, and with the wrong key.
  std::string tampered = padded;
  // The last byte belongs to the zero trailer, so the payload itself is intact and only the
  // trailer check can refuse this package.
  tampered.back() = 1;
  const std::string bad = ref.encrypt(tampered);
  std::memset(out, 0x5a, sizeof out);
  EXPECT_EQ(CXTEA::Decrypt(bad.data(), 16, out, sizeof out, kKey.data()), 0u);
  EXPECT_EQ(std::string(out, 7), std::string(7, '\0')) << "the unchecked plain bytes are wiped";
  // Text, pad and both keys are fixed, so this refusal comes out the same on each run.
  EXPECT_EQ(CXTEA::Decrypt(cipher.data(), 16, out, sizeof out, "fedcba9876543210"), 0u);
}

TEST(Xtea, Refusals) {
  const std::string plain = "nine byte";
  const std::string cipher = encrypt(plain);
  // The capacities below are chosen around 24, the length for 9 bytes, so the test stops here if
  // that does not hold.
  ASSERT_EQ(cipher.size(), 24u);
  std::vector<char> out(32, '\x5a');
  EXPECT_EQ(CXTEA::Encrypt(plain.data(), 9, out.data(), 23, kKey.data()), 0u) << "T - 1";
  // Checked before the successful call below fills the buffer, while the marks can still prove
  // that nothing was written.
  EXPECT_EQ(std::string(out.data(), 32), std::string(32, '\x5a')) << "a refusal changes nothing";
  EXPECT_EQ(CXTEA::Encrypt(plain.data(), 9, out.data(), 24, kKey.data()), 24u) << "exactly T";
  EXPECT_EQ(CXTEA::Encrypt(nullptr, 9, out.data(), 32, kKey.data()), 0u);
  EXPECT_EQ(CXTEA::Encrypt(plain.data(), 0, out.data(), 32, kKey.data()), 0u);
  EXPECT_EQ(CXTEA::Encrypt(plain.data(), 9, nullptr, 32, kKey.data()), 0u);

  EXPECT_EQ(CXTEA::Decrypt(cipher.data(), 8, out.data(), 32, kKey.data()), 0u) << "8 bytes";
  EXPECT_EQ(CXTEA::Decrypt(cipher.data(), 12, out.data(), 32, kKey.data()), 0u) << "not a multiple of 8";
  EXPECT_EQ(CXTEA::Decrypt(cipher.data(), 24, out.data(), 8, kKey.data()), 0u) << "capacity below the plain length";
  EXPECT_EQ(CXTEA::Decrypt(cipher.data(), 24, nullptr, 32, kKey.data()), 0u);
  EXPECT_EQ(CXTEA::Decrypt(nullptr, 24, out.data(), 32, kKey.data()), 0u);
  // The capacity is measured against the data alone: 9 bytes are enough for a 24-byte package that
  // holds 9.
  EXPECT_EQ(CXTEA::Decrypt(cipher.data(), 24, out.data(), 9, kKey.data()), 9u);

  for (unsigned n : {1u, 7u, 8u, 9u, 4096u}) {
    // Head, longest pad and trailer add 1 + 7 + 7 = 15 bytes at most, so n + 16 covers the largest
    // package.
    EXPECT_EQ(CXTEA::GetSafeEncryptOutBufferLength(n), n + 16);
  }
  // Lengths that are not a multiple of 8 are accepted here too: 25 and 31 give the same 32 as 24.
  EXPECT_EQ(CXTEA::GetSafeDecryptOutBufferLength(24), 32u);
  EXPECT_EQ(CXTEA::GetSafeDecryptOutBufferLength(25), 32u);
  EXPECT_EQ(CXTEA::GetSafeDecryptOutBufferLength(31), 32u);
}

TEST(Xtea, PaddingIsRandomAndLeavesLrand48Alone) {
  srand48(12345);
  // Records the first number after seeding, then seeds again. If the cipher drew from the same
  // generator, the draw at the end would yield a later number of the sequence.
  const long expected = lrand48();
  srand48(12345);
  const std::string plain = "same data";
  const std::string a = encrypt(plain);
  const std::string b = encrypt(plain);
  // Nine bytes take a pad of 7, so two packages of the same data have plenty of room to differ,
  // yet both must decipher.
  EXPECT_NE(a, b);
  char out[9];
  EXPECT_EQ(CXTEA::Decrypt(a.data(), 24, out, 9, kKey.data()), 9u);
  EXPECT_EQ(CXTEA::Decrypt(b.data(), 24, out, 9, kKey.data()), 9u);
  EXPECT_EQ(lrand48(), expected) << "the cipher took no number from lrand48";
}

TEST(Xtea, OtherRoundCounts) {
  const std::string plain(40, 'r');
  // The counts include 64 and 65 because the block function changes its way of working between
  // them, as the last part of this test relies on.
  for (int rounds : {1, 16, 64, 65, 100}) {
    SCOPED_TRACE(rounds);
    char cipher[56];
    // 40 bytes need no pad: 1 + 40 + 7 = 48, within the 56 bytes of the buffer.
    ASSERT_EQ(CXTEA::EncryptRoundN(plain.data(), 40, cipher, sizeof cipher, kKey.data(), rounds), 48u);
    char back[40];
    // The decrypting call takes the round count negated, the same sign convention as the block
    // function.
    EXPECT_EQ(CXTEA::DecryptRoundN(cipher, 48, back, sizeof back, kKey.data(), -rounds), 40u);
    EXPECT_EQ(std::string(back, 40), plain);
  }
  // The block function without the round-key table agrees with its inverse
  // and differs from fewer rounds.
  int key[4] = {1, 2, 3, 4};
  int block[2] = {5, 6};
  int out65[2], out64[2], back[2];
  xtea(block, out65, key, 65);
  xtea(block, out64, key, 64);
  // Without this check, a function that stopped at 64 rounds in both directions would still pass
  // the inverse test below.
  EXPECT_NE(out65[0], out64[0]);
  xtea(out65, back, key, -65);
  EXPECT_EQ(back[0], 5);
  EXPECT_EQ(back[1], 6);
}

}  // namespace
