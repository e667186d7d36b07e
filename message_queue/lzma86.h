#pragma once
// Lzma86: the x86-filtered LZMA codec, in the standard Lzma86 layout that
// other Lzma86 tools read and write:
//   byte 0       filter: 0 none, 1 the x86 branch converter (BCJ)
//   bytes 1-5    LZMA properties: (pb * 5 + lp) * 9 + lc, dictionary size (LE32)
//   bytes 6-13   unpacked size, little-endian 64 bits
//   bytes 14-    raw LZMA stream, of the (filtered) bytes, without end marker
// Encoding uses level 4 with a 64 KiB dictionary (lc 3, lp 0, pb 2, the fast
// mode with a 4-byte hash chain and 32-byte matches). A stream that carries an
// end marker after its declared size decodes too.
#include <cstddef>
#include <cstdint>
#include <vector>

enum Lzma86Result : int {
  LZMA86_OK = 0,
  LZMA86_BAD_HEADER = 1,   // shorter than the header, unknown filter or properties
  LZMA86_TOO_LARGE = 2,    // the declared unpacked size is above the caller's limit
  LZMA86_DATA_ERROR = 3,   // the stream is damaged or shorter than its declared size
  LZMA86_UNSUPPORTED = 4,  // properties the decoder cannot take (lc + lp above 4)
  LZMA86_NO_MEMORY = 5,
};

enum class Lzma86Filter : unsigned char { none = 0, x86 = 1 };

constexpr std::size_t kLzma86HeaderSize = 14;
constexpr uint32_t kLzma86DictionarySize = 1u << 16;

// The unpacked size stored in the header.
int lzma86_unpacked_size(const void* src, std::size_t length, uint64_t* size);

// Packs `length` bytes into `out` (replacing its contents).
int lzma86_encode(const void* src, std::size_t length, std::vector<char>& out, Lzma86Filter filter);

// Unpacks a whole Lzma86 buffer into `out` (replacing its contents). A
// declared size above `max_size` is refused before anything is allocated.
int lzma86_decode(const void* src, std::size_t length, std::vector<char>& out, uint64_t max_size);
