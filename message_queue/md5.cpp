/*
 * Computes MD5 and SHA-256 over memory and hands the result out as raw bytes, as hexadecimal text
 * or, for MD5, as folded integers. Both digests share two templates: feed_blocks passes full
 * 64-byte blocks to a block function and parks the tail in the context, then close_digest pads
 * that tail and digests it. MD5 accepts a message in pieces: md5_starts, then md5_update as often
 * as needed, then md5_finish. SHA-256 takes its whole message and closes it in one call after its
 * init. The running state lives in the caller's context, so separate contexts do not affect each
 * other.
 */
#include "message_queue/md5.h"

#include <cstring>

namespace {

// Assembling the word byte by byte makes the result independent of the host's byte order and of
// p's alignment. Bytes 01 02 03 04 give 0x04030201.
uint32_t load_le(const unsigned char* p) {
  // Each byte is widened to uint32_t before its shift, since a promoted signed int would overflow
  // when a byte of 0x80 or more moves up by 24.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

void store_le(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
  p[2] = static_cast<unsigned char>(v >> 16);
  p[3] = static_cast<unsigned char>(v >> 24);
}

// SHA-256 reads its words most significant byte first, so bytes 01 02 03 04 give 0x01020304 here.
uint32_t load_be(const unsigned char* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

void store_be(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v >> 24);
  p[1] = static_cast<unsigned char>(v >> 16);
  p[2] = static_cast<unsigned char>(v >> 8);
  p[3] = static_cast<unsigned char>(v);
}

// Both rotations need s between 1 and 31: with 0 the opposite shift would be by 32, which is
// undefined for a 32-bit value. The callers pass only constants inside that range.
inline uint32_t rotl(uint32_t x, int s) { return (x << s) | (x >> (32 - s)); }
inline uint32_t rotr(uint32_t x, int s) { return (x >> s) | (x << (32 - s)); }

// out must hold 2 * n + 1 characters. The high nibble comes first, so byte 0x4f becomes "4f".
void to_hex(const unsigned char* bytes, std::size_t n, char* out) {
  static const char kDigits[] = "0123456789abcdef";
  for (std::size_t i = 0; i < n; ++i) {
    out[2 * i] = kDigits[bytes[i] >> 4];
    out[2 * i + 1] = kDigits[bytes[i] & 15];
  }
  out[2 * n] = '\0';
}

// The four MD5 round functions, in forms with the fewest operations after x
// (the previous step's result) is known: G's two halves share no bits, so it
// is a sum whose part without x is added early.
#define MD5_F(x, y, z) ((z) ^ ((x) & ((y) ^ (z))))
#define MD5_G(x, y, z) (((y) & ~(z)) + ((x) & (z)))
#define MD5_H(x, y, z) ((x) ^ ((y) ^ (z)))
#define MD5_I(x, y, z) ((y) ^ ((x) | ~(z)))
// One MD5 step: a takes in the round function, message word x and constant t, is rotated by s, and
// then has b added. It expands to two statements, so it cannot be the unbraced body of an if or a
// loop.
#define MD5_STEP(f, a, b, c, d, x, t, s) \
  (a) += f((b), (c), (d)) + (x) + (t);   \
  (a) = rotl((a), (s)) + (b)

// Runs the compression over consecutive blocks, keeping the state in locals and writing it back
// once after the last block. With blocks at 0 the state comes out unchanged.
void md5_blocks(uint32_t state[4], const unsigned char* data, std::size_t blocks) {
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  for (; blocks > 0; --blocks, data += 64) {
    uint32_t x[16];
    for (int i = 0; i < 16; ++i) x[i] = load_le(data + 4 * i);
    // The values from before this block are kept because they are added back after the 64 steps.
    const uint32_t aa = a, bb = b, cc = c, dd = d;

    // Round 1 takes the message words in order. The variables shift roles from step to step (a, d,
    // c, b) instead of being moved, so after every four steps each is back in its place.
    MD5_STEP(MD5_F, a, b, c, d, x[0], 0xd76aa478, 7);
    MD5_STEP(MD5_F, d, a, b, c, x[1], 0xe8c7b756, 12);
    MD5_STEP(MD5_F, c, d, a, b, x[2], 0x242070db, 17);
    MD5_STEP(MD5_F, b, c, d, a, x[3], 0xc1bdceee, 22);
    MD5_STEP(MD5_F, a, b, c, d, x[4], 0xf57c0faf, 7);
    MD5_STEP(MD5_F, d, a, b, c, x[5], 0x4787c62a, 12);
    MD5_STEP(MD5_F, c, d, a, b, x[6], 0xa8304613, 17);
    MD5_STEP(MD5_F, b, c, d, a, x[7], 0xfd469501, 22);
    MD5_STEP(MD5_F, a, b, c, d, x[8], 0x698098d8, 7);
    MD5_STEP(MD5_F, d, a, b, c, x[9], 0x8b44f7af, 12);
    MD5_STEP(MD5_F, c, d, a, b, x[10], 0xffff5bb1, 17);
    MD5_STEP(MD5_F, b, c, d, a, x[11], 0x895cd7be, 22);
    MD5_STEP(MD5_F, a, b, c, d, x[12], 0x6b901122, 7);
    MD5_STEP(MD5_F, d, a, b, c, x[13], 0xfd987193, 12);
    MD5_STEP(MD5_F, c, d, a, b, x[14], 0xa679438e, 17);
    MD5_STEP(MD5_F, b, c, d, a, x[15], 0x49b40821, 22);

    // Round 2 starts at word 1 and advances by 5 modulo 16: 1, 6, 11, 0, 5 and so on, so each word
    // is used once.
    MD5_STEP(MD5_G, a, b, c, d, x[1], 0xf61e2562, 5);
    MD5_STEP(MD5_G, d, a, b, c, x[6], 0xc040b340, 9);
    MD5_STEP(MD5_G, c, d, a, b, x[11], 0x265e5a51, 14);
    MD5_STEP(MD5_G, b, c, d, a, x[0], 0xe9b6c7aa, 20);
    MD5_STEP(MD5_G, a, b, c, d, x[5], 0xd62f105d, 5);
    MD5_STEP(MD5_G, d, a, b, c, x[10], 0x02441453, 9);
    MD5_STEP(MD5_G, c, d, a, b, x[15], 0xd8a1e681, 14);
    MD5_STEP(MD5_G, b, c, d, a, x[4], 0xe7d3fbc8, 20);
    MD5_STEP(MD5_G, a, b, c, d, x[9], 0x21e1cde6, 5);
    MD5_STEP(MD5_G, d, a, b, c, x[14], 0xc33707d6, 9);
    MD5_STEP(MD5_G, c, d, a, b, x[3], 0xf4d50d87, 14);
    MD5_STEP(MD5_G, b, c, d, a, x[8], 0x455a14ed, 20);
    MD5_STEP(MD5_G, a, b, c, d, x[13], 0xa9e3e905, 5);
    MD5_STEP(MD5_G, d, a, b, c, x[2], 0xfcefa3f8, 9);
    MD5_STEP(MD5_G, c, d, a, b, x[7], 0x676f02d9, 14);
    MD5_STEP(MD5_G, b, c, d, a, x[12], 0x8d2a4c8a, 20);

    // Round 3 starts at word 5 and advances by 3 modulo 16: 5, 8, 11, 14, 1 and so on.
    MD5_STEP(MD5_H, a, b, c, d, x[5], 0xfffa3942, 4);
    MD5_STEP(MD5_H, d, a, b, c, x[8], 0x8771f681, 11);
    MD5_STEP(MD5_H, c, d, a, b, x[11], 0x6d9d6122, 16);
    MD5_STEP(MD5_H, b, c, d, a, x[14], 0xfde5380c, 23);
    MD5_STEP(MD5_H, a, b, c, d, x[1], 0xa4beea44, 4);
    MD5_STEP(MD5_H, d, a, b, c, x[4], 0x4bdecfa9, 11);
    MD5_STEP(MD5_H, c, d, a, b, x[7], 0xf6bb4b60, 16);
    MD5_STEP(MD5_H, b, c, d, a, x[10], 0xbebfbc70, 23);
    MD5_STEP(MD5_H, a, b, c, d, x[13], 0x289b7ec6, 4);
    MD5_STEP(MD5_H, d, a, b, c, x[0], 0xeaa127fa, 11);
    MD5_STEP(MD5_H, c, d, a, b, x[3], 0xd4ef3085, 16);
    MD5_STEP(MD5_H, b, c, d, a, x[6], 0x04881d05, 23);
    MD5_STEP(MD5_H, a, b, c, d, x[9], 0xd9d4d039, 4);
    MD5_STEP(MD5_H, d, a, b, c, x[12], 0xe6db99e5, 11);
    MD5_STEP(MD5_H, c, d, a, b, x[15], 0x1fa27cf8, 16);
    MD5_STEP(MD5_H, b, c, d, a, x[2], 0xc4ac5665, 23);

    // Round 4 starts at word 0 and advances by 7 modulo 16: 0, 7, 14, 5, 12 and so on.
    MD5_STEP(MD5_I, a, b, c, d, x[0], 0xf4292244, 6);
    MD5_STEP(MD5_I, d, a, b, c, x[7], 0x432aff97, 10);
    MD5_STEP(MD5_I, c, d, a, b, x[14], 0xab9423a7, 15);
    MD5_STEP(MD5_I, b, c, d, a, x[5], 0xfc93a039, 21);
    MD5_STEP(MD5_I, a, b, c, d, x[12], 0x655b59c3, 6);
    MD5_STEP(MD5_I, d, a, b, c, x[3], 0x8f0ccc92, 10);
    MD5_STEP(MD5_I, c, d, a, b, x[10], 0xffeff47d, 15);
    MD5_STEP(MD5_I, b, c, d, a, x[1], 0x85845dd1, 21);
    MD5_STEP(MD5_I, a, b, c, d, x[8], 0x6fa87e4f, 6);
    MD5_STEP(MD5_I, d, a, b, c, x[15], 0xfe2ce6e0, 10);
    MD5_STEP(MD5_I, c, d, a, b, x[6], 0xa3014314, 15);
    MD5_STEP(MD5_I, b, c, d, a, x[13], 0x4e0811a1, 21);
    MD5_STEP(MD5_I, a, b, c, d, x[4], 0xf7537e82, 6);
    MD5_STEP(MD5_I, d, a, b, c, x[11], 0xbd3af235, 10);
    MD5_STEP(MD5_I, c, d, a, b, x[2], 0x2ad7d2bb, 15);
    MD5_STEP(MD5_I, b, c, d, a, x[9], 0xeb86d391, 21);

    // This feed-forward makes the step sequence hard to invert, and its sums are the starting
    // state of the next block.
    a += aa;
    b += bb;
    c += cc;
    d += dd;
  }
  state[0] = a;
  state[1] = b;
  state[2] = c;
  state[3] = d;
}

#undef MD5_STEP
#undef MD5_I
#undef MD5_H
#undef MD5_G
#undef MD5_F

// What MD5 and SHA-256 share: whole blocks straight from the input, the rest
// kept in the context's block until it fills. `used` is the bytes waiting.
template <class Blocks>
void feed_blocks(unsigned char block[64], std::size_t used, const unsigned char* p, std::size_t length,
          Blocks digest_blocks) {
  // Waiting bytes come earlier in the message, so they must be completed and digested before any
  // block is taken straight from the input. With used 60 and length 100, 4 bytes fill the block,
  // the next 64 are digested in place and 32 are left to wait.
  if (used > 0) {
    const std::size_t take = length < 64 - used ? length : 64 - used;
    std::memcpy(block + used, p, take);
    p += take;
    length -= take;
    // The block is still not full, so the input is used up and nothing can be digested yet.
    if (used + take < 64) return;
    digest_blocks(block, 1);
  }
  if (length >= 64) {
    digest_blocks(p, length / 64);
    p += length / 64 * 64;
    length %= 64;
  }
  // The tail goes to the start of block, which is free here: either nothing was waiting or the
  // waiting block has just been digested. The caller keeps the count of waiting bytes, since used
  // is passed by value.
  if (length > 0) std::memcpy(block, p, length);
}

// The closing padding of both digests: 0x80, zeros, then the bit length in the
// last 8 bytes (`length_bytes` writes them in the digest's byte order).
template <class Blocks, class Length>
void close_digest(unsigned char block[64], std::size_t used, Blocks digest_blocks, Length length_bytes) {
  // used is at most 63 on entry, as a full block never waits, so there is always room for this
  // byte.
  block[used++] = 0x80;
  // The length needs bytes 56 to 63. With 55 bytes waiting the marker ends at 56 and one block is
  // enough; with 56 it ends at 57, so this block is zero-filled and digested and the length goes
  // into a second one.
  if (used > 56) {
    std::memset(block + used, 0, 64 - used);
    digest_blocks(block, 1);
    used = 0;
  }
  std::memset(block + used, 0, 56 - used);
  length_bytes(block + 56);
  digest_blocks(block, 1);
}

// One constant per round, picked by round number in Sha256Calc_calcBlock, so the order of the
// entries matters.
const uint32_t kSha256K[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

}  // namespace

void md5_starts(md5_context* ctx) {
  ctx->total[0] = ctx->total[1] = 0;
  ctx->state[0] = 0x67452301;
  ctx->state[1] = 0xefcdab89;
  ctx->state[2] = 0x98badcfe;
  ctx->state[3] = 0x10325476;
}

void md5_process(md5_context* ctx, const unsigned char block[64]) { md5_blocks(ctx->state, block, 1); }

// Returning early on length 0 means data is not touched then and may be null.
void md5_update(md5_context* ctx, const void* data, std::size_t length) {
  if (length == 0) return;
  // The fill level is derived from the byte total, so it has to be read before the total is
  // advanced below.
  const std::size_t used = ctx->total[0] & 63;
  // The two words are joined to 64 bits so that a carry out of the low word reaches the high one:
  // 0xffffffff plus 1 gives low 0, high 1.
  const uint64_t total = ((static_cast<uint64_t>(ctx->total[1]) << 32) | ctx->total[0]) + length;
  ctx->total[0] = static_cast<uint32_t>(total);
  ctx->total[1] = static_cast<uint32_t>(total >> 32);
  feed_blocks(ctx->buffer, used, static_cast<const unsigned char*>(data), length,
       [ctx](const unsigned char* p, std::size_t blocks) { md5_blocks(ctx->state, p, blocks); });
}

// Finishing pads inside the context and alters its state, so the context needs md5_starts before
// it digests another message.
void md5_finish(md5_context* ctx, unsigned char out[16]) {
  // The bit count is taken before padding, because the padding is not part of the message length.
  // It wraps modulo 2^64, as MD5 defines.
  const uint64_t bits = ((static_cast<uint64_t>(ctx->total[1]) << 32) | ctx->total[0]) << 3;
  close_digest(
      ctx->buffer, ctx->total[0] & 63,
      [ctx](const unsigned char* p, std::size_t blocks) { md5_blocks(ctx->state, p, blocks); },
      [bits](unsigned char* p) {
        // MD5 stores the length low word first, each word little-endian; SHA-256 below does the
        // reverse.
        store_le(p, static_cast<uint32_t>(bits));
        store_le(p + 4, static_cast<uint32_t>(bits >> 32));
      });
  for (int i = 0; i < 4; ++i) store_le(out + 4 * i, ctx->state[i]);
}

unsigned char* md5(const void* data, unsigned char* out16, std::size_t length) {
  md5_context ctx;
  md5_starts(&ctx);
  md5_update(&ctx, data, length);
  md5_finish(&ctx, out16);
  return out16;
}

char* md5_string(const void* data, char* out, std::size_t length) {
  unsigned char digest[16];
  md5(data, digest, length);
  to_hex(digest, 16, out);
  return out;
}

void md5_int(unsigned* a, unsigned* b, const void* data, std::size_t length) {
  unsigned char d[16];
  md5(data, d, length);
  *a = load_le(d) + load_le(d + 4);
  *b = load_le(d + 8) + load_le(d + 12);
}

// With a = 1 and b = 2 from md5_int the value is 0x0000000100000002.
void md5_int64(unsigned long long* value, const void* data, std::size_t length) {
  unsigned a, b;
  md5_int(&a, &b, data, length);
  *value = (static_cast<unsigned long long>(a) << 32) | b;
}

void Sha256Calc_init(Sha256Calc* ctx) {
  static const uint32_t kInitial[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                       0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  std::memcpy(ctx->state, kInitial, sizeof kInitial);
  ctx->length = 0;
  ctx->used = 0;
}

// Works on a copy of the state and adds the result in at the end; length, used and block of the
// context stay as they are, so the caller does that bookkeeping.
void Sha256Calc_calcBlock(Sha256Calc* ctx, const unsigned char block[64]) {
  uint32_t w[64];
  for (int i = 0; i < 16; ++i) w[i] = load_be(block + 4 * i);
  // Stretches the 16 message words to 64. Each new word depends on those 2, 7, 15 and 16 places
  // back, so they must be filled in ascending order.
  for (int i = 16; i < 64; ++i) {
    const uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    const uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  uint32_t v[8];
  std::memcpy(v, ctx->state, sizeof v);
  for (int i = 0; i < 64; ++i) {
    const uint32_t s1 = rotr(v[4], 6) ^ rotr(v[4], 11) ^ rotr(v[4], 25);
    const uint32_t ch = (v[4] & v[5]) ^ (~v[4] & v[6]);
    const uint32_t t1 = v[7] + s1 + ch + kSha256K[i] + w[i];
    const uint32_t s0 = rotr(v[0], 2) ^ rotr(v[0], 13) ^ rotr(v[0], 22);
    const uint32_t maj = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
    // Moves every working variable up one place after t1, s0 and maj have been computed from the
    // old values. v[4] then holds the former v[3], which is why t1 is added to it, and v[0] is
    // free to be overwritten. The ranges overlap, hence memmove.
    std::memmove(v + 1, v, 7 * sizeof v[0]);
    v[4] += t1;
    v[0] = t1 + s0 + maj;
  }
  for (int i = 0; i < 8; ++i) ctx->state[i] += v[i];
}

// The padding is digested into the state, so a second call without Sha256Calc_init would not
// continue the message. Length 0 on a fresh context reads no data and digests the padding block
// alone.
void Sha256Calc_calculate(Sha256Calc* ctx, const void* data, std::size_t length) {
  auto blocks = [ctx](const unsigned char* p, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) Sha256Calc_calcBlock(ctx, p + 64 * i);
  };
  feed_blocks(ctx->block, ctx->used, static_cast<const unsigned char*>(data), length, blocks);
  ctx->length += length;
  // Recomputed from the new total because feed_blocks does not report what it left waiting: 119
  // bytes digest one block and leave 55.
  ctx->used = static_cast<std::size_t>(ctx->length % 64);
  const uint64_t bits = ctx->length << 3;
  close_digest(ctx->block, ctx->used, blocks, [bits](unsigned char* p) {
    store_be(p, static_cast<uint32_t>(bits >> 32));
    store_be(p + 4, static_cast<uint32_t>(bits));
  });
  for (int i = 0; i < 8; ++i) store_be(ctx->digest + 4 * i, ctx->state[i]);
}

// out needs 65 bytes: two digits for each of the 32 digest bytes plus the NUL.
char* sha256_string(const void* data, char* out, std::size_t length) {
  Sha256Calc ctx;
  Sha256Calc_init(&ctx);
  Sha256Calc_calculate(&ctx, data, length);
  to_hex(ctx.digest, 32, out);
  return out;
}
