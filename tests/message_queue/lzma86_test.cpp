// Lzma86 against the LZMA SDK's own coder (Debian's lzma-dev sources, built
// into the test), which stands for the other Lzma86 tools: what it packs we
// unpack, and what we pack it unpacks. The x86 converter's bytes are written
// by hand.
#include "message_queue/lzma86.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" {
#include "LzmaDec.h"
#include "LzmaEnc.h"
}

#include "tests/support/hex.h"

using testing_support::from_hex;
using testing_support::to_hex;

namespace {

// The SDK passes its allocator object as the first argument. It is ignored, as malloc and free
// need no state.
void* sdk_alloc(void*, size_t size) { return std::malloc(size); }
void sdk_free(void*, void* address) { std::free(address); }
ISzAlloc g_sdk_alloc = {sdk_alloc, sdk_free};

// Lays out the 14 header bytes: one for the filter, five of coder properties, then the unpacked
// size as eight bytes, lowest first. Size 17 becomes 11 followed by seven zeros. The bad-stream
// test also uses it with empty properties to get the size bytes alone.
std::string header(unsigned filter, const std::string& props, uint64_t size) {
  std::string h(1, static_cast<char>(filter));
  h += props;
  for (int i = 0; i < 8; ++i) h += static_cast<char>(size >> (8 * i));
  return h;
}

// The SDK's packing of `data` (already filtered if the header says so) under
// a hand-built Lzma86 header.
std::string sdk_pack(const std::string& data, unsigned filter, bool end_mark) {
  CLzmaEncProps props;
  LzmaEncProps_Init(&props);
  props.level = 4;
  props.dictSize = 1 << 16;
  // Data that does not compress can grow, so there is room for half as much again plus 1024 bytes,
  // which also covers empty input.
  std::vector<unsigned char> out(data.size() + data.size() / 2 + 1024);
  // Holds the capacity on the way in and the number of bytes written on the way out; props_len
  // works the same way.
  SizeT out_len = out.size();
  unsigned char encoded_props[LZMA_PROPS_SIZE];
  SizeT props_len = LZMA_PROPS_SIZE;
  const SRes r = LzmaEncode(out.data(), &out_len, reinterpret_cast<const Byte*>(data.data()), data.size(), &props,
                            encoded_props, &props_len, end_mark ? 1 : 0, nullptr, &g_sdk_alloc, &g_sdk_alloc);
  EXPECT_EQ(r, SZ_OK);
  return header(filter, std::string(reinterpret_cast<char*>(encoded_props), props_len), data.size()) +
         std::string(reinterpret_cast<char*>(out.data()), out_len);
}

// The SDK's unpacking of the raw stream behind our header (no filter applied).
std::string sdk_unpack(const std::vector<char>& packed) {
  uint64_t size = 0;
  EXPECT_EQ(lzma86_unpacked_size(packed.data(), packed.size(), &size), LZMA86_OK);
  // One spare byte gives the decoder a real pointer even for size 0. It is not offered to the
  // decoder, because out_len is the declared size.
  std::vector<unsigned char> out(size + 1);
  SizeT out_len = size;
  SizeT in_len = packed.size() - kLzma86HeaderSize;
  ELzmaStatus status;
  // The properties are read from offset 1, just behind the filter byte. LZMA_FINISH_END asks for
  // the stream to end at the declared size, and in_len comes back as the bytes consumed, which the
  // check below compares with the whole input.
  const SRes r = LzmaDecode(out.data(), &out_len, reinterpret_cast<const Byte*>(packed.data()) + kLzma86HeaderSize,
                            &in_len, reinterpret_cast<const Byte*>(packed.data()) + 1, LZMA_PROPS_SIZE,
                            LZMA_FINISH_END, &status, &g_sdk_alloc);
  EXPECT_EQ(r, SZ_OK);
  EXPECT_EQ(in_len, packed.size() - kLzma86HeaderSize) << "the stream ends where the buffer does";
  return std::string(reinterpret_cast<char*>(out.data()), out_len);
}

std::vector<char> pack(const std::string& data, Lzma86Filter filter) {
  std::vector<char> out;
  EXPECT_EQ(lzma86_encode(data.data(), data.size(), out, filter), LZMA86_OK);
  return out;
}

// Decodes and checks the result code, so callers expecting a refusal can ignore the returned text.
// The default limit is 16 MiB.
std::string unpack(const std::string& packed, uint64_t limit = 1 << 24, int expect = LZMA86_OK) {
  // A copy of exactly the input's size, so a memory checker can catch a read past the end.
  std::vector<char> exact(packed.begin(), packed.end());
  std::vector<char> out;
  EXPECT_EQ(lzma86_decode(exact.data(), exact.size(), out, limit), expect);
  return std::string(out.begin(), out.end());
}

// The lines share most of their words but differ in their numbers, which gives long matches as
// well as fresh bytes. The largest square, 2999 * 2999, fits in an int.
std::string sample_text() {
  std::string text;
  for (int i = 0; i < 3000; ++i) {
    text += "line " + std::to_string(i) + ": the quick brown fox jumps over the lazy dog " +
            std::to_string(i * i % 977) + "\n";
  }
  return text;
}

std::string read_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One call (E8) at offset 0 with displacement 0x10: the converter stores the
// absolute target 0x10 + 0 + 5 in its place.
const char kCall[] = "e8 10 00 00 00 90 90 90 90 90 90 90 90 90 90 90";
// The operand is little-endian, so 0x10 + 5 = 0x15 changes just the byte after E8. The 90 bytes
// behind it hold no further call to convert.
const char kCallConverted[] = "e8 15 00 00 00 90 90 90 90 90 90 90 90 90 90 90";

// Byte by byte: filter 01; 5d = (2 * 5 + 0) * 9 + 3, that is pb 2, lp 0, lc 3; a dictionary of
// 0x00010000 = 65536 bytes; and the size 0x11 = 17.
TEST(Lzma86, HeaderLayout) {
  const std::vector<char> packed = pack("hello hello hello", Lzma86Filter::x86);
  ASSERT_GT(packed.size(), kLzma86HeaderSize);
  EXPECT_EQ(to_hex(packed.data(), kLzma86HeaderSize), "01 5d 00 00 01 00 11 00 00 00 00 00 00 00");
  uint64_t size = 0;
  EXPECT_EQ(lzma86_unpacked_size(packed.data(), packed.size(), &size), LZMA86_OK);
  EXPECT_EQ(size, 17u);
  // One byte short of a full header is refused instead of being read in part.
  EXPECT_EQ(lzma86_unpacked_size(packed.data(), kLzma86HeaderSize - 1, &size), LZMA86_BAD_HEADER);
}

TEST(Lzma86, RoundTrips) {
  const std::string text = sample_text();
  const std::string code = read_file("/bin/ls");
  // A file that cannot be read comes back as an empty string, which would round-trip without
  // testing anything.
  ASSERT_GT(code.size(), 10000u) << "an executable of the system";
  for (Lzma86Filter filter : {Lzma86Filter::none, Lzma86Filter::x86}) {
    SCOPED_TRACE(static_cast<int>(filter));
    const std::vector<char> packed_text = pack(text, filter);
    EXPECT_LT(packed_text.size(), text.size() / 4);
    EXPECT_EQ(unpack(std::string(packed_text.begin(), packed_text.end())), text);
    const std::vector<char> packed_code = pack(code, filter);
    EXPECT_EQ(unpack(std::string(packed_code.begin(), packed_code.end())), code);
    const std::vector<char> empty = pack("", filter);
    EXPECT_EQ(unpack(std::string(empty.begin(), empty.end())), "");
  }
  // This needs /bin/ls to be x86 code: absolute targets make repeated calls to one function look
  // alike, which the coder can match.
  EXPECT_LT(pack(code, Lzma86Filter::x86).size(), pack(code, Lzma86Filter::none).size())
      << "the converter helps on machine code";
}

TEST(Lzma86, OursUnpackElsewhere) {
  const std::string text = sample_text();
  EXPECT_EQ(sdk_unpack(pack(text, Lzma86Filter::none)), text);
  // With the filter, the raw stream holds the converted bytes.
  EXPECT_EQ(to_hex(sdk_unpack(pack(from_hex(kCall), Lzma86Filter::x86))), to_hex(from_hex(kCallConverted)));
  const std::string code = read_file("/bin/ls");
  EXPECT_EQ(sdk_unpack(pack(code, Lzma86Filter::none)), code);
}

// The SDK gets bytes that are already converted under a header with filter 1, so getting the plain
// call back shows that our decoder undoes the conversion.
TEST(Lzma86, TheirsUnpackHere) {
  const std::string text = sample_text();
  EXPECT_EQ(unpack(sdk_pack(text, 0, false)), text);
  EXPECT_EQ(unpack(sdk_pack(text, 0, true)), text) << "an end marker after the declared size";
  EXPECT_EQ(to_hex(unpack(sdk_pack(from_hex(kCallConverted), 1, false))), to_hex(from_hex(kCall)));

  // A huge dictionary in the header costs nothing beyond the declared size.
  std::string big_dict = sdk_pack(text, 0, false);
  // Offset 2 skips the filter and the lc/lp/pb byte, leaving the four bytes of dictionary size.
  big_dict.replace(2, 4, from_hex("ff ff ff ff"));
  EXPECT_EQ(unpack(big_dict), text);
}

// Each block damages one thing in a good stream, so the code returned belongs to that damage.
TEST(Lzma86, BadStreamsAreRefused) {
  const std::string text = sample_text();
  const std::string packed = sdk_pack(text, 0, false);

  std::string too_large = packed;
  // The size field starts at offset 6, after one filter byte and five property bytes. A 1 in its
  // sixth byte is 2^40.
  too_large.replace(6, 8, from_hex("00 00 00 00 00 01 00 00"));  // 2^40 bytes declared
  unpack(too_large, 1 << 20, LZMA86_TOO_LARGE);
  unpack(packed, text.size() - 1, LZMA86_TOO_LARGE);
  EXPECT_EQ(unpack(packed, text.size()), text) << "a size equal to the limit is taken";

  unpack(packed.substr(0, packed.size() / 2), 1 << 24, LZMA86_DATA_ERROR);
  unpack(packed.substr(0, kLzma86HeaderSize - 1), 1 << 24, LZMA86_BAD_HEADER);

  std::string longer = packed;
  // substr(1) drops the filter byte and leaves the eight size bytes, which now promise 100 bytes
  // more than the stream yields.
  longer.replace(6, 8, header(0, "", text.size() + 100).substr(1));
  unpack(longer, 1 << 24, LZMA86_DATA_ERROR);

  std::string filter = packed;
  // The filter byte has just two known values, 0 and 1.
  filter[0] = 2;
  unpack(filter, 1 << 24, LZMA86_BAD_HEADER);
  std::string props = packed;
  // The largest valid byte is (4 * 5 + 4) * 9 + 8 = 224, so 225 is the first that encodes no
  // properties.
  props[1] = static_cast<char>(225);
  unpack(props, 1 << 24, LZMA86_BAD_HEADER);
  // This makes 13, a well-formed byte, but lc + lp is 5. It is reported as unsupported, apart from
  // a malformed header.
  props[1] = static_cast<char>((0 * 5 + 1) * 9 + 4);  // lc 4, lp 1
  unpack(props, 1 << 24, LZMA86_UNSUPPORTED);

  std::string garbage = packed;
  // The damage starts ten bytes into the stream, so the header still passes and the error has to
  // come from decoding.
  for (std::size_t i = kLzma86HeaderSize + 10; i < garbage.size(); i += 7) garbage[i] = static_cast<char>(~garbage[i]);
  unpack(garbage, 1 << 24, LZMA86_DATA_ERROR);
}

}  // namespace
