// Unpacks random bytes as Lzma86 under a 64 KiB limit, and packs and unpacks
// one in 16 of them back: no input may crash the decoder or make it allocate past the limit.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "message_queue/lzma86.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::vector<char> exact(data, data + size);
  std::vector<char> out;
  lzma86_decode(exact.data(), exact.size(), out, 1 << 16);
  // Packing sets up the encoder's tables each time: only one input in 16 is packed.
  if (size > 0 && (data[0] & 0xf0) == 0) {
    const Lzma86Filter filter = (data[0] & 1) ? Lzma86Filter::x86 : Lzma86Filter::none;
    std::vector<char> packed;
    if (lzma86_encode(exact.data(), exact.size(), packed, filter) != LZMA86_OK) std::abort();
    if (lzma86_decode(packed.data(), packed.size(), out, size) != LZMA86_OK || out != exact) std::abort();
  }
  return 0;
}
