/*
 * Builds image data in memory for tests. One part has libpng write an RGBA picture of repeatable
 * noise into a string through a callback; the other takes any image string, enciphers its head
 * with XteaReference and puts a two-byte length in front.
 */
#include "tests/support/png_file.h"

#include <png.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace testing_support {

namespace {
void append(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), n);
}
void no_flush(png_structp) {}
}  // namespace

std::string png_bytes(int width, int height) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A libpng error in any later call jumps back here, so this one branch also cleans up after
  // failed writes.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng cannot write the test image");
  }
  png_set_write_fn(png, &out, &append, &no_flush);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(std::size_t(width) * 4);
  // The xorshift state must start nonzero, or it would stay zero; the fixed seed gives the same
  // pixels on every call.
  uint32_t noise = 2463534242u;
  for (int y = 0; y < height; ++y) {
    for (png_byte& b : row) {
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      b = png_byte(noise);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace testing_support

#include "tests/support/xtea_reference.h"

namespace testing_support {

std::string enciphered_image(const std::string& image, std::size_t head_bytes, const std::string& key) {
  const std::string head = XteaReference(key).encipher(image.substr(0, head_bytes));
  const std::size_t n = head.size();
  std::string out;
  // With head_bytes 16 the enciphered head is 24 bytes, giving 0xa4 0x18; head_bytes above 1008
  // would overflow the 10 bits.
  out += char(0xa4 | (n >> 8 & 3));
  out += char(n & 0xff);
  return out + head + image.substr(head_bytes);
}

}  // namespace testing_support
