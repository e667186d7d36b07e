// Built on liblzma's raw coder: the LZMA1 filter in its extended form (known
// size, no end marker) behind liblzma's own x86 filter, the same converter
// that Lzma86 tools apply.
#include "message_queue/lzma86.h"

#include <lzma.h>

#include <algorithm>
#include <new>

namespace {

constexpr unsigned kLc = 3, kLp = 0, kPb = 2;

uint64_t load_le(const unsigned char* p, int bytes) {
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

void store_le(char* p, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i, v >>= 8) p[i] = static_cast<char>(v);
}

// The filter chain: the x86 converter when asked for, then LZMA1.
struct Chain {
  Chain(const Chain&) = delete;
  Chain& operator=(const Chain&) = delete;

  lzma_options_lzma lzma{};
  lzma_filter filters[3]{};

  explicit Chain(bool x86) {
    int i = 0;
    if (x86) filters[i++] = lzma_filter{LZMA_FILTER_X86, nullptr};
    filters[i++] = lzma_filter{LZMA_FILTER_LZMA1EXT, &lzma};
    filters[i] = lzma_filter{LZMA_VLI_UNKNOWN, nullptr};
  }
};

int result_of(lzma_ret r) {
  switch (r) {
    case LZMA_OK: return LZMA86_OK;
    case LZMA_MEM_ERROR: return LZMA86_NO_MEMORY;
    case LZMA_OPTIONS_ERROR: return LZMA86_UNSUPPORTED;
    default: return LZMA86_DATA_ERROR;
  }
}

}  // namespace

int lzma86_unpacked_size(const void* src, std::size_t length, uint64_t* size) {
  if (!src || !size || length < kLzma86HeaderSize) return LZMA86_BAD_HEADER;
  *size = load_le(static_cast<const unsigned char*>(src) + 6, 8);
  return LZMA86_OK;
}

int lzma86_encode(const void* src, std::size_t length, std::vector<char>& out, Lzma86Filter filter) {
  if (!src && length > 0) return LZMA86_BAD_HEADER;
  Chain chain(filter == Lzma86Filter::x86);
  // Level 4 of the LZMA SDK's scale: the fast mode over a 4-byte hash chain.
  lzma_lzma_preset(&chain.lzma, 4);
  chain.lzma.dict_size = kLzma86DictionarySize;
  chain.lzma.lc = kLc;
  chain.lzma.lp = kLp;
  chain.lzma.pb = kPb;
  chain.lzma.mode = LZMA_MODE_FAST;
  chain.lzma.mf = LZMA_MF_HC4;
  chain.lzma.nice_len = 32;
  chain.lzma.depth = 16;
  chain.lzma.ext_flags = 0;  // the size travels in the header: no end marker

  static const unsigned char kNothing = 0;
  const uint8_t* in = length > 0 ? static_cast<const uint8_t*>(src) : &kNothing;
  // Incompressible data grows by a little over 1%; start with room for that.
  std::size_t room = length + length / 32 + 256;
  for (;;) {
    try {
      out.assign(kLzma86HeaderSize + room, '\0');
    } catch (const std::bad_alloc&) {
      return LZMA86_NO_MEMORY;
    }
    std::size_t written = 0;
    const lzma_ret r = lzma_raw_buffer_encode(chain.filters, nullptr, in, length,
                                              reinterpret_cast<uint8_t*>(out.data()) + kLzma86HeaderSize,
                                              &written, room);
    if (r == LZMA_BUF_ERROR) {
      room *= 2;
      continue;
    }
    if (r != LZMA_OK) return result_of(r);
    out.resize(kLzma86HeaderSize + written);
    break;
  }
  out[0] = static_cast<char>(filter);
  out[1] = static_cast<char>((kPb * 5 + kLp) * 9 + kLc);
  store_le(out.data() + 2, kLzma86DictionarySize, 4);
  store_le(out.data() + 6, length, 8);
  return LZMA86_OK;
}

int lzma86_decode(const void* src, std::size_t length, std::vector<char>& out, uint64_t max_size) {
  uint64_t size = 0;
  if (int r = lzma86_unpacked_size(src, length, &size)) return r;
  const unsigned char* head = static_cast<const unsigned char*>(src);
  if (head[0] > 1) return LZMA86_BAD_HEADER;
  unsigned props = head[1];
  if (props >= 9 * 5 * 5) return LZMA86_BAD_HEADER;
  if (size > max_size || size > SIZE_MAX / 2) return LZMA86_TOO_LARGE;

  Chain chain(head[0] == 1);
  chain.lzma.lc = props % 9;
  props /= 9;
  chain.lzma.lp = props % 5;
  chain.lzma.pb = props / 5;
  if (chain.lzma.lc + chain.lzma.lp > LZMA_LCLP_MAX) return LZMA86_UNSUPPORTED;
  // No match reaches before the start of the output, so a dictionary larger
  // than the output is never needed: a hostile header cannot make the decoder
  // allocate more than the declared size (already within the caller's limit).
  const uint64_t declared_dict = load_le(head + 2, 4);
  chain.lzma.dict_size = static_cast<uint32_t>(std::max<uint64_t>(LZMA_DICT_SIZE_MIN, std::min(declared_dict, size)));
  chain.lzma.ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
  lzma_set_ext_size(chain.lzma, size);

  try {
    out.assign(static_cast<std::size_t>(size), '\0');
  } catch (const std::bad_alloc&) {
    return LZMA86_NO_MEMORY;
  }
  uint8_t nothing = 0;
  uint8_t* dst = size > 0 ? reinterpret_cast<uint8_t*>(out.data()) : &nothing;
  std::size_t in_pos = 0;
  std::size_t out_pos = 0;
  const lzma_ret r = lzma_raw_buffer_decode(chain.filters, nullptr, head + kLzma86HeaderSize, &in_pos,
                                            length - kLzma86HeaderSize, dst, &out_pos,
                                            static_cast<std::size_t>(size));
  if (r != LZMA_OK || out_pos != size) {
    out.clear();
    return r == LZMA_OK ? LZMA86_DATA_ERROR : result_of(r);
  }
  return LZMA86_OK;
}
