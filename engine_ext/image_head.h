#pragma once
// Enciphered image heads. A ".png" resource longer than 8 bytes that does not
// begin with the PNG signature is stored as
//   bytes 0-1      head length L = ((byte 0 & 3) << 8) | byte 1
//   bytes 2..2+L   the first bytes of the real PNG file, enciphered with the
//                  resource key (the package cipher)
//   the rest       the rest of the real PNG file, plain
// The image is the deciphered head followed by the rest. The engine's
// synchronous image load runs every PNG file through here.
#include <cstddef>
#include <string>
#include <vector>

enum image_head_result : int {
  IMAGE_HEAD_PLAIN = 0,       // not enciphered: the image is the file as it is
  IMAGE_HEAD_DECIPHERED = 1,  // the image is the deciphered head and the rest
  IMAGE_HEAD_BAD = 2,         // a head that does not fit the file or does not decipher
};

constexpr std::size_t kPngSignatureSize = 8;

// Whether the file name, lower-cased, contains ".png".
bool is_png_name(const std::string& name);

// The image bytes of a PNG file. On IMAGE_HEAD_PLAIN the image is a copy of
// the file; on IMAGE_HEAD_BAD it is empty. A head length that is not a
// positive multiple of 8, or that reaches past the end of the file, is bad.
int decipher_image_head(const unsigned char* file, std::size_t n, std::vector<unsigned char>& image);

// Reads a file for the synchronous image load: PNG files through
// decipher_image_head, others as they are. False when the file cannot be read
// or its head is bad (an error line names the file).
bool read_image_file(const std::string& full_path, std::vector<unsigned char>& image);
