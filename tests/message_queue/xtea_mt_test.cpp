// Several threads encipher at once: the padding generator is per thread, so
// ThreadSanitizer sees no shared state, and every package deciphers.
#include "message_queue/xtea.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Each thread has its own plain text, cipher text and output buffer; the key is shared but only
// read, so a race reported here would lie in the cipher itself.
TEST(XteaThreads, ConcurrentCiphersShareNothing) {
  const char key[] = "0123456789abcdef";
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // The loop counter is captured by value because it moves on while the threads run.
    threads.emplace_back([&, t] {
      std::string plain(100 + t, static_cast<char>('a' + t));
      std::vector<char> cipher(CXTEA::GetSafeEncryptOutBufferLength(static_cast<unsigned>(plain.size())));
      std::vector<char> back(plain.size());
      for (int i = 0; i < 2000; ++i) {
        // Flipping one bit at a moving position gives each round a text different from the one
        // before.
        plain[static_cast<std::size_t>(i) % plain.size()] ^= 1;
        const unsigned n = CXTEA::Encrypt(plain.data(), static_cast<unsigned>(plain.size()), cipher.data(),
                                          static_cast<unsigned>(cipher.size()), key);
        const unsigned m = CXTEA::Decrypt(cipher.data(), n, back.data(), static_cast<unsigned>(back.size()), key);
        if (m != plain.size() || std::string(back.data(), m) != plain) ++failures;
      }
    });
  }
  // Joining comes before reading the count and before the captured locals go away.
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(failures.load(), 0);
}

}  // namespace
