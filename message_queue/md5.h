#pragma once
// Digests: MD5 (RFC 1321), mostly as 32 lowercase hexadecimal digits (the
// configuration's per-file digests, the check of downloaded files, the
// signature of the channel session check), and SHA-256 as hexadecimal text.
#include <cstddef>
#include <cstdint>

struct md5_context {
  uint32_t total[2];  // bytes digested: low, high word
  uint32_t state[4];
  unsigned char buffer[64];
};

void md5_starts(md5_context* ctx);
void md5_update(md5_context* ctx, const void* data, std::size_t length);
void md5_finish(md5_context* ctx, unsigned char out[16]);
// Digests one 64-byte block into the state (no length bookkeeping).
void md5_process(md5_context* ctx, const unsigned char block[64]);

// The raw 16-byte digest; returns out16.
unsigned char* md5(const void* data, unsigned char* out16, std::size_t length);
// The digest as 32 lowercase hexadecimal digits and a NUL (33 bytes); returns out.
char* md5_string(const void* data, char* out, std::size_t length);
// a := digest bytes 0-3 plus bytes 4-7, b := bytes 8-11 plus bytes 12-15, each
// read as a little-endian word; the sums wrap at 32 bits.
void md5_int(unsigned* a, unsigned* b, const void* data, std::size_t length);
// b in the low word and a in the high word of one 64-bit value.
void md5_int64(unsigned long long* value, const void* data, std::size_t length);

struct Sha256Calc {
  uint32_t state[8];
  uint64_t length;  // bytes digested
  unsigned char block[64];
  std::size_t used;  // bytes waiting in block
  unsigned char digest[32];
};

void Sha256Calc_init(Sha256Calc* ctx);
// Digests one 64-byte block into the state.
void Sha256Calc_calcBlock(Sha256Calc* ctx, const unsigned char block[64]);
// Digests a whole message (padding included) into ctx->digest; starts from
// Sha256Calc_init's state.
void Sha256Calc_calculate(Sha256Calc* ctx, const void* data, std::size_t length);
// SHA-256 as 64 lowercase hexadecimal digits and a NUL (65 bytes); returns out.
char* sha256_string(const void* data, char* out, std::size_t length);
