/*
 * Checks how a PNG whose first bytes are enciphered is turned back into the original image. Such a
 * file begins with two bytes that hold a ten-bit length, then that many enciphered bytes, then the
 * rest of the image unchanged. The fixture loads the sample settings, because the key is looked up
 * there at run time, and the tests build files with the support helper and pass them to the
 * decipher call. The result code separates plain input, a deciphered head and a malformed one. The
 * last test goes through the file reader, where the name decides whether deciphering is tried.
 */
#include "engine_ext/image_head.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine_ext/client_settings.h"
#include "tests/support/png_file.h"
#include "tests/support/test_paths.h"

namespace {

using testing_support::enciphered_image;
using testing_support::png_bytes;

const std::string kResourceKey = "Hb6kPz3Vm8Qr1Ns5";

class ImageHeadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(client_settings::instance().load(testing_support::source_dir() + "/data/sample/settings.ini"));
    // The helper enciphers with the constant while the code under test reads the setting, so the
    // two must agree or later failures would point at the wrong place.
    ASSERT_EQ(kResourceKey, client_settings::instance().text("resource_key"));
  }
  // The settings are one shared instance, so they are emptied for the next test.
  void TearDown() override { client_settings::instance().clear(); }

  static int run(const std::string& file, std::vector<unsigned char>& image) {
    return decipher_image_head(reinterpret_cast<const unsigned char*>(file.data()), file.size(), image);
  }
  static std::string text(const std::vector<unsigned char>& v) { return std::string(v.begin(), v.end()); }
};

TEST_F(ImageHeadTest, AnEncipheredHeadGivesTheImageBackByteForByte) {
  const std::string png = png_bytes(33, 21);
  // The sizes fall on both sides of the 8-byte block, and 300 and 1000 no longer fit the length's
  // low byte alone.
  for (std::size_t head : {1u, 8u, 16u, 60u, 300u, 1000u}) {
    SCOPED_TRACE(head);
    const std::string file = enciphered_image(png, head, kResourceKey);
    std::vector<unsigned char> image;
    ASSERT_EQ(IMAGE_HEAD_DECIPHERED, run(file, image));
    EXPECT_EQ(png, text(image));
  }
}

TEST_F(ImageHeadTest, PlainFilesAndShortFilesAreNeverDeciphered) {
  const std::string png = png_bytes(2, 2);
  std::vector<unsigned char> image;
  EXPECT_EQ(IMAGE_HEAD_PLAIN, run(png, image)) << "starts with the signature";
  EXPECT_EQ(png, text(image));
  // The explicit count of 2 keeps the string from ending at its leading zero byte.
  for (const std::string& short_file : {std::string(), std::string("\x00\x10", 2), std::string(8, '\x01')}) {
    EXPECT_EQ(IMAGE_HEAD_PLAIN, run(short_file, image)) << short_file.size() << " bytes";
    EXPECT_EQ(short_file, text(image));
  }
}

TEST_F(ImageHeadTest, MalformedHeadsAreRefused) {
  const std::string png = png_bytes(5, 5);
  const std::string good = enciphered_image(png, 40, kResourceKey);
  // The low two bits of the first byte are bits 8 and 9 of the length, and the second byte is the
  // rest. The cast stops a second byte of 0x80 or more from being sign-extended.
  const std::size_t head = std::size_t(good[0] & 3) << 8 | (unsigned char)good[1];
  ASSERT_EQ(48u, head) << "40 bytes, no pad, head byte and trailer";
  // Rewrites only the ten length bits and keeps the upper six bits of the first byte. For 0x123
  // the low two bits become 1 and the second byte 0x23.
  auto with_length = [&](unsigned length) {
    std::string f = good;
    f[0] = char((f[0] & ~3) | (length >> 8 & 3));
    f[1] = char(length & 0xff);
    return f;
  };
  struct Row {
    const char* name;
    std::string file;
  };
  const Row rows[] = {
      {"length 0", with_length(0)},
      {"length 0x123, not a multiple of 8", with_length(0x123)},
      {"length 8: too short for the cipher", with_length(8)},
      {"length past the end of the file", with_length(1016).substr(0, 200)},
      {"length exactly one byte past the end", good.substr(0, 2 + head - 1)},
      {"head under another key", enciphered_image(png, 40, "another-key-0123")},
      {"head whose trailer is damaged", [&] {
         std::string f = good;
         // The head fills bytes 2 to 49, so this is index 47, inside the last block of 42 to 49.
         f[2 + head - 3] ^= 0x40;  // in the trailer's block
         return f;
       }()},
  };
  for (const Row& row : rows) {
    // Starts with three bytes in it, so an empty result proves that a refusal clears the output.
    std::vector<unsigned char> image(3, 'x');
    EXPECT_EQ(IMAGE_HEAD_BAD, run(row.file, image)) << row.name;
    EXPECT_TRUE(image.empty()) << row.name;
  }
  std::vector<unsigned char> image;
  EXPECT_EQ(IMAGE_HEAD_DECIPHERED, run(good.substr(0, 2 + head), image)) << "a head that ends the file";
  EXPECT_EQ(png.substr(0, 40), text(image));
}

TEST_F(ImageHeadTest, WithoutTheKeySettingNothingIsDeciphered) {
  client_settings::instance().clear();
  std::vector<unsigned char> image;
  EXPECT_EQ(IMAGE_HEAD_BAD, run(enciphered_image(png_bytes(4, 4), 16, kResourceKey), image));
  // A key that is set but too short is refused just like a missing one.
  client_settings::instance().set("resource_key", "short");
  EXPECT_EQ(IMAGE_HEAD_BAD, run(enciphered_image(png_bytes(4, 4), 16, kResourceKey), image));
}

TEST_F(ImageHeadTest, TheImageReaderDeciphersOnlyFilesNamedPng) {
  testing_support::TempDir dir;
  const std::string png = png_bytes(6, 3);
  const std::string file = enciphered_image(png, 24, kResourceKey);
  for (const char* name : {"a.png", "B.PNG", "c.png.bak", "d.jpg"}) {
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read.
    std::ofstream(dir.file(name), std::ios::binary) << file;
  }
  std::vector<unsigned char> image;
  for (const char* name : {"a.png", "B.PNG", "c.png.bak"}) {
    ASSERT_TRUE(read_image_file(dir.file(name), image)) << name;
    EXPECT_EQ(png, text(image)) << name;
  }
  ASSERT_TRUE(read_image_file(dir.file("d.jpg"), image));
  EXPECT_EQ(file, text(image)) << "not a PNG name: read as it is";
  EXPECT_FALSE(read_image_file(dir.file("missing.png"), image));
  // These two bytes give a length of 1023, which is no multiple of 8 and runs past the 20 bytes
  // that follow, so the read fails instead of returning the raw bytes.
  std::ofstream(dir.file("bad.png"), std::ios::binary) << std::string("\x03\xff", 2) << std::string(20, 'z');
  EXPECT_FALSE(read_image_file(dir.file("bad.png"), image));
}

}  // namespace
