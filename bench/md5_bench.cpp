// Our MD5 beside OpenSSL's over the same buffers. Target: at least 70% of its speed.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <vector>

#include "message_queue/md5.h"

namespace {

// Hashes one buffer of equal bytes per iteration, with this project's md5 and with OpenSSL's EVP
// calls, at three sizes. Buffers are allocated before timing, and both report bytes per second.
void BM_OurMd5(benchmark::State& state) {
  std::vector<unsigned char> data(static_cast<std::size_t>(state.range(0)), 'm');
  unsigned char digest[16];
  for (auto _ : state) {
    md5(data.data(), digest, data.size());
    benchmark::DoNotOptimize(digest);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_OpenSslMd5(benchmark::State& state) {
  std::vector<unsigned char> data(static_cast<std::size_t>(state.range(0)), 'm');
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  const EVP_MD* md = EVP_md5();
  // One context serves all iterations, so its allocation is not timed, while init and final are.
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  for (auto _ : state) {
    EVP_DigestInit_ex(ctx, md, nullptr);
    EVP_DigestUpdate(ctx, data.data(), data.size());
    EVP_DigestFinal_ex(ctx, digest, &length);
    benchmark::DoNotOptimize(digest);
  }
  EVP_MD_CTX_free(ctx);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

}  // namespace

// MD5 pads to 64-byte blocks: 64 bytes take two blocks, one of them padding, while at 1 MiB
// padding hardly counts.
BENCHMARK(BM_OurMd5)->Arg(64)->Arg(4096)->Arg(1 << 20);
BENCHMARK(BM_OpenSslMd5)->Arg(64)->Arg(4096)->Arg(1 << 20);
