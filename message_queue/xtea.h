#pragma once
// The package cipher: XTEA (128-bit key, delta 0x9E3779B9, little-endian words)
// in a chained mode of its own, with random padding and a zero trailer that the
// decipher checks. An enciphered string of n plain bytes is, before
// encipherment:
//   head (1 byte: low 3 bits the pad count p = (8 - n mod 8) mod 8, high bits
//   random), p random bytes, the n bytes, 7 zero bytes
// T = n + p + 8 bytes in all, a multiple of 8. Blocks chain as
//   C0 = E(P0), Ci = E(Pi ^ Ci-1) ^ Pi-1.
// The code holds no key: every call takes the 16 key bytes (a setting of the
// caller). Padding comes from a generator of the cipher's own, one per thread;
// it never touches the process's lrand48 state.

// One block: block[0] is y (bytes 0-3), block[1] is z (bytes 4-7), key[0..3]
// the key words. rounds > 0 enciphers with that many rounds, rounds < 0
// deciphers with -rounds rounds, 0 copies. `out` may be `block`.
void xtea(int* block, int* out, int* key, int rounds);

class CXTEA {
 public:
  // The enciphered length T, or 0 (nothing done) when `in` is null, n is 0,
  // `out` is null or capacity < T. The whole capacity of `out` is zeroed
  // first. `in` and `out` may not overlap.
  static unsigned EncryptRoundN(const char* in, unsigned n, char* out, unsigned capacity, const char* key,
                                int rounds);
  static unsigned Encrypt(const char* in, unsigned n, char* out, unsigned capacity, const char* key);

  // The plain length n - p - 8, or 0 when `in` is null, n <= 8, n is not a
  // multiple of 8, `out` is null, capacity is below the plain length, or the
  // trailer is not zero. Only the plain bytes are written to `out`; when the
  // trailer turns out damaged they are wiped again before 0 is returned.
  static unsigned DecryptRoundN(const char* in, unsigned n, char* out, unsigned capacity, const char* key,
                                int rounds);
  static unsigned Decrypt(const char* in, unsigned n, char* out, unsigned capacity, const char* key);

  // n + 16: always room for the enciphered form of n bytes.
  static unsigned GetSafeEncryptOutBufferLength(unsigned n) { return n + 16; }
  // (n + 8) cut down to a multiple of 8.
  static unsigned GetSafeDecryptOutBufferLength(unsigned n) { return (n + 8) & ~7u; }
};
