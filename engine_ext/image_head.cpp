/*
 * Turns the bytes of an image file into plain image bytes. read_image_file loads the whole file,
 * hands over names without ".png" untouched and sends the others to decipher_image_head, which
 * decides by the signature whether there is a head to decipher. Nothing is kept between calls.
 */
#include "engine_ext/image_head.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine_ext/file_reader.h"
#include "platform/android/system_log.h"
#include "platform/engine/file_utils.h"

namespace {
const unsigned char kPngSignature[kPngSignatureSize] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::size_t kHeadLengthSize = 2;
constexpr std::size_t kCipherBlock = 8;
}  // namespace

bool is_png_name(const std::string& name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return lower.find(".png") != std::string::npos;
}

int decipher_image_head(const unsigned char* file, std::size_t n, std::vector<unsigned char>& image) {
  image.clear();
  if (!file && n) return IMAGE_HEAD_BAD;
  // The length test comes first because the memcmp would read past the end of a file shorter than
  // the signature. It also lets a null pointer with n of 0 through as an empty plain image.
  if (n <= kPngSignatureSize || std::memcmp(file, kPngSignature, kPngSignatureSize) == 0) {
    image.assign(file, file + n);
    return IMAGE_HEAD_PLAIN;
  }
  const std::size_t head = (std::size_t(file[0] & 3) << 8) | file[1];
  // Two length bits and eight more reach 1023, so 1016 is the largest head accepted. Bytes 0x01
  // 0x00 give 256, which needs a file of at least 258 bytes. n is above 8 here, so n - 2 cannot
  // wrap.
  if (head == 0 || head % kCipherBlock != 0 || head > n - kHeadLengthSize) return IMAGE_HEAD_BAD;
  std::vector<unsigned char> plain;
  if (CCFileReader::decrypt(plain, file + kHeadLengthSize, head) != 0) return IMAGE_HEAD_BAD;
  const unsigned char* rest = file + kHeadLengthSize + head;
  image.reserve(plain.size() + (n - kHeadLengthSize - head));
  image.assign(plain.begin(), plain.end());
  image.insert(image.end(), rest, file + n);
  return IMAGE_HEAD_DECIPHERED;
}

bool read_image_file(const std::string& full_path, std::vector<unsigned char>& image) {
  std::vector<unsigned char> bytes;
  if (!engine::FileUtils::instance()->getFileData(full_path, bytes)) {
    image.clear();
    return false;
  }
  if (!is_png_name(full_path)) {
    image.swap(bytes);
    return true;
  }
  if (decipher_image_head(bytes.data(), bytes.size(), image) == IMAGE_HEAD_BAD) {
    system_log(LOG_PRIO_ERROR, "image", "%s: enciphered head does not fit or does not decipher", full_path.c_str());
    return false;
  }
  return true;
}
