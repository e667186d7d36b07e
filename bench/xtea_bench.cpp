// The chained XTEA of the package path beside libtomcrypt's XTEA over the same
// bytes: in the package path's own chained mode built on libtomcrypt's block
// function (the like-for-like comparison), and in libtomcrypt's CBC. Target: at
// least as fast. CBC deciphers its blocks independently, so a processor
// overlaps them; the package mode chains the decipher through the previous
// plain block, so its decipher, like every encipher, runs one block at a time.
#include <benchmark/benchmark.h>
#include <tomcrypt.h>

#include <vector>

#include "message_queue/xtea.h"

namespace {

const char kKey[] = "0123456789abcdef";

void BM_OurEncrypt(benchmark::State& state) {
  const unsigned n = static_cast<unsigned>(state.range(0));
  std::vector<char> plain(n, 'p');
  std::vector<char> cipher(CXTEA::GetSafeEncryptOutBufferLength(n));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        CXTEA::Encrypt(plain.data(), n, cipher.data(), static_cast<unsigned>(cipher.size()), kKey));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * n);
}

void BM_OurDecrypt(benchmark::State& state) {
  const unsigned n = static_cast<unsigned>(state.range(0));
  std::vector<char> plain(n, 'p');
  std::vector<char> cipher(CXTEA::GetSafeEncryptOutBufferLength(n));
  const unsigned t = CXTEA::Encrypt(plain.data(), n, cipher.data(), static_cast<unsigned>(cipher.size()), kKey);
  for (auto _ : state) {
    benchmark::DoNotOptimize(CXTEA::Decrypt(cipher.data(), t, plain.data(), n, kKey));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * n);
}

// libtomcrypt's CBC over XTEA, key set up once per package as the cipher does.
void BM_TomcryptCbc(benchmark::State& state, bool encrypt) {
  const int cipher_index = register_cipher(&xtea_desc);
  const unsigned n = static_cast<unsigned>(state.range(0)) / 8 * 8;
  std::vector<unsigned char> in(n, 'p'), out(n);
  unsigned char iv[8] = {};
  for (auto _ : state) {
    symmetric_CBC cbc;
    cbc_start(cipher_index, iv, reinterpret_cast<const unsigned char*>(kKey), 16, 32, &cbc);
    if (encrypt) {
      cbc_encrypt(in.data(), out.data(), n, &cbc);
    } else {
      cbc_decrypt(in.data(), out.data(), n, &cbc);
    }
    cbc_done(&cbc);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * n);
}

// C0 = E(P0), Ci = E(Pi ^ Ci-1) ^ Pi-1 and its inverse, one libtomcrypt block at a time.
void BM_TomcryptSameMode(benchmark::State& state, bool encrypt) {
  const unsigned n = static_cast<unsigned>(state.range(0)) / 8 * 8;
  std::vector<unsigned char> in(n, 'p'), out(n);
  for (auto _ : state) {
    symmetric_key key;
    xtea_setup(reinterpret_cast<const unsigned char*>(kKey), 16, 32, &key);
    unsigned char x[8];
    for (unsigned i = 0; i < n; i += 8) {
      for (int j = 0; j < 8; ++j) x[j] = in[i + j] ^ (i ? out[i - 8 + j] : 0);
      if (encrypt) {
        xtea_ecb_encrypt(x, out.data() + i, &key);
      } else {
        xtea_ecb_decrypt(x, out.data() + i, &key);
      }
      if (i) {
        for (int j = 0; j < 8; ++j) out[i + j] ^= in[i - 8 + j];
      }
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * n);
}

void BM_TomcryptSameModeEncrypt(benchmark::State& state) { BM_TomcryptSameMode(state, true); }
void BM_TomcryptSameModeDecrypt(benchmark::State& state) { BM_TomcryptSameMode(state, false); }
void BM_TomcryptCbcEncrypt(benchmark::State& state) { BM_TomcryptCbc(state, true); }
void BM_TomcryptCbcDecrypt(benchmark::State& state) { BM_TomcryptCbc(state, false); }

}  // namespace

BENCHMARK(BM_OurEncrypt)->Arg(64)->Arg(1024)->Arg(8192)->Arg(65536);
BENCHMARK(BM_TomcryptSameModeEncrypt)->Arg(64)->Arg(1024)->Arg(8192)->Arg(65536);
BENCHMARK(BM_TomcryptCbcEncrypt)->Arg(64)->Arg(1024)->Arg(8192)->Arg(65536);
BENCHMARK(BM_OurDecrypt)->Arg(64)->Arg(1024)->Arg(8192)->Arg(65536);
BENCHMARK(BM_TomcryptSameModeDecrypt)->Arg(64)->Arg(1024)->Arg(8192)->Arg(65536);
BENCHMARK(BM_TomcryptCbcDecrypt)->Arg(64)->Arg(1024)->Arg(8192)->Arg(65536);
