#pragma once
// Real PNG files for the image tests, written by libpng (not by our code).
#include <cstddef>
#include <string>

namespace testing_support {

// The bytes of an RGBA PNG image of the size, its pixels noise (so the
// file is about as large as its pixels).
std::string png_bytes(int width, int height);

}  // namespace testing_support

namespace testing_support {

// The file form of an image with an enciphered head: its first head_bytes
// enciphered under the key by the reference cipher, behind the two length
// bytes (the length in the low 10 bits; the 6 bits above set to 0b101001,
// which carry nothing), then the rest of the image.
std::string enciphered_image(const std::string& image, std::size_t head_bytes, const std::string& key);

}  // namespace testing_support
