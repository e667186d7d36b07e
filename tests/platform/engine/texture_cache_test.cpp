/*
 * Writes picture files into a temporary assets directory, loads them through the texture cache and
 * checks sizes, caching, removal and the refusal of broken files. Requests use names relative to
 * the assets root, while the texture's path is the full one. The cache, file utilities, director
 * and client settings are shared instances, so the fixture sets them up before each test and puts
 * them back afterwards. The JPEG size reader is also called directly, on byte strings put together
 * by small helpers.
 */
#include "platform/engine/texture_cache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine_ext/client_settings.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "tests/support/png_file.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/test_paths.h"

namespace {

using engine::TextureCache;
using testing_support::png_bytes;

class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    client_settings::instance().load(testing_support::source_dir() + "/data/sample/settings.ini");
    engine::FileUtils::instance()->setAssetsRoot(assets_.path());
  }
  void TearDown() override {
    TextureCache::instance()->removeAllTextures();
    engine::FileUtils::instance()->reset();
    // One test raises the factor to 2; left so, later tests would see halved content sizes.
    engine::Director::instance()->setContentScaleFactor(1);
    client_settings::instance().clear();
  }
  void write(const std::string& name, const std::string& bytes) {
    // Binary mode keeps the bytes unchanged, and the temporary stream closes at the end of the
    // statement, so the file is complete before the cache opens it.
    std::ofstream(assets_.file(name), std::ios::binary) << bytes;
  }
  testing_support::TempDir assets_;
};

TEST_F(TextureCacheTest, TexturesTakeTheirSizeFromTheImageAndAreKeptByFullPath) {
  write("plain.png", png_bytes(48, 20));
  write("secret.png", testing_support::enciphered_image(png_bytes(17, 9), 64, "Hb9yRy6Ol6Qz6Zk3"));
  engine::Texture2D* plain = TextureCache::instance()->addImage("plain.png");
  ASSERT_NE(nullptr, plain);
  EXPECT_EQ(48, plain->getPixelsWide());
  EXPECT_EQ(20, plain->getPixelsHigh());
  EXPECT_EQ(assets_.file("plain.png"), plain->getPath());
  engine::Texture2D* secret = TextureCache::instance()->addImage("secret.png");
  ASSERT_NE(nullptr, secret) << "the synchronous load deciphers the head";
  EXPECT_EQ(17, secret->getPixelsWide());
  EXPECT_EQ(9, secret->getPixelsHigh());
  EXPECT_EQ(plain, TextureCache::instance()->addImage("plain.png")) << "loaded once";
  EXPECT_EQ(secret, TextureCache::instance()->textureForKey("secret.png"));
  // The texture was loaded at factor 1, yet its content size follows the factor in force now: 48 /
  // 2 = 24 and 20 / 2 = 10.
  engine::Director::instance()->setContentScaleFactor(2);
  EXPECT_EQ(engine::Size(24, 10), plain->getContentSize());
  TextureCache::instance()->removeTextureForKey("plain.png");
  EXPECT_EQ(nullptr, TextureCache::instance()->textureForKey("plain.png"));
  // The other texture remains; removing by key takes out that one entry.
  EXPECT_EQ(1u, TextureCache::instance()->count());
}

TEST_F(TextureCacheTest, OnlyTexturesNothingElseHoldsAreRemovedAsUnusedAndTheDumpListsEachOnce) {
  write("held.png", png_bytes(8, 6));
  write("loose.png", png_bytes(4, 4));
  engine::Texture2D* held = TextureCache::instance()->addImage("held.png");
  ASSERT_NE(nullptr, held);
  held->retain();  // a sprite's reference
  ASSERT_NE(nullptr, TextureCache::instance()->addImage("loose.png"));
  // The capture has to exist before the dump writes, or its lines would be missed.
  testing_support::StderrCapture log;
  TextureCache::instance()->dumpCachedTextureInfo();
  const std::string dump = log.text();
  // rc=2 is the cache's reference plus the one retained above; loose.png shows rc=1, the cache's
  // alone, and so is the one removed as unused.
  EXPECT_NE(std::string::npos, dump.find("\"" + assets_.file("held.png") + "\" rc=2 8x6")) << dump;
  EXPECT_NE(std::string::npos, dump.find("\"" + assets_.file("loose.png") + "\" rc=1 4x4")) << dump;
  EXPECT_NE(std::string::npos, dump.find("2 textures")) << dump;
  TextureCache::instance()->removeUnusedTextures();
  EXPECT_EQ(held, TextureCache::instance()->textureForKey("held.png"));
  EXPECT_EQ(nullptr, TextureCache::instance()->textureForKey("loose.png"));
  EXPECT_EQ(1u, TextureCache::instance()->count());
  held->release();
}

TEST_F(TextureCacheTest, FilesThatAreNoImageGiveNoTexture) {
  const std::string png = png_bytes(4, 4);
  std::string bad_chunk = png;
  // A PNG starts with an 8-byte signature and a 4-byte chunk length, so the first chunk's type
  // begins at byte 12.
  bad_chunk[12] = 'X';  // the first chunk is not IHDR
  std::string zero_width = png;
  // The width follows the chunk type, as four bytes from 16 to 19.
  zero_width[16] = zero_width[17] = zero_width[18] = zero_width[19] = 0;
  // The 20 bytes of short.png end right after the width (8 + 4 + 4 + 4), so the height is missing.
  const std::pair<const char*, std::string> rows[] = {
      {"empty.png", ""},
      {"text.png", "not an image at all"},
      {"head.png", std::string("\x01\x23", 2) + std::string(400, 'q')},  // a head length of 0x123
      {"short.png", png.substr(0, 20)},
      {"chunk.png", bad_chunk},
      {"zero.png", zero_width},
  };
  for (const auto& row : rows) {
    write(row.first, row.second);
    EXPECT_EQ(nullptr, TextureCache::instance()->addImage(row.first)) << row.first;
  }
  EXPECT_EQ(nullptr, TextureCache::instance()->addImage("missing.png"));
  // A failed load must leave no entry behind, not even an empty one.
  EXPECT_EQ(0u, TextureCache::instance()->count());
}

}  // namespace

namespace {

// The explicit length of 2 takes exactly the start-of-image marker.
std::string jpeg_head(const std::string& segments) { return std::string("\xFF\xD8", 2) + segments; }
// The length field counts its own two bytes but not the marker, and is stored high byte first. A
// 9-byte body gives n = 11, written as 00 0B. The body must stay under 65534 bytes, or the
// two-byte field would overflow.
std::string segment(unsigned char marker, const std::string& body) {
  const std::size_t n = body.size() + 2;
  return std::string{char(0xFF), char(marker), char(n >> 8), char(n & 0xFF)} + body;
}
// Sample precision, then height before width, each high byte first, then one component of three
// bytes. For 640 x 360 the size bytes are 01 68 02 80.
std::string frame_header(int w, int h) {
  return std::string{8, char(h >> 8), char(h & 0xFF), char(w >> 8), char(w & 0xFF), 1, 1, 0x11, 0};
}

TEST_F(TextureCacheTest, JpegPicturesTakeTheirSizeFromTheFrameHeader) {
  // The sample's start-up pictures, written by data/sample/startup_sheets.py.
  engine::FileUtils::instance()->setAssetsRoot(testing_support::source_dir() + "/data/sample");
  // These two load from the sample data directory, not from the temporary one; the teardown resets
  // the root.
  engine::Texture2D* picture = TextureCache::instance()->addImage("bg/loading0.jpg");
  ASSERT_NE(nullptr, picture);
  EXPECT_EQ(480, picture->getContentSize().width);
  EXPECT_EQ(320, picture->getContentSize().height);
  engine::Texture2D* logo = TextureCache::instance()->addImage("bg/logo.jpg");
  ASSERT_NE(nullptr, logo);
  EXPECT_EQ(200, logo->getContentSize().width);
  EXPECT_EQ(100, logo->getContentSize().height);

  struct Row {
    const char* name;
    std::string bytes;
    int w, h;  // 0: refused
  };
  // The length of 14 is needed because the text contains zero bytes, at which a plain C string
  // would end.
  const std::string app = segment(0xE0, std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14));
  // Markers C0, C1 and C2 open a frame header and C4 does not, although it is in the same range.
  // The overlong segment claims 0x7FFF bytes with four left after its length. The short header
  // claims 0x11 bytes and has two.
  const Row rows[] = {
      {"progressive frame after an application segment", jpeg_head(app + segment(0xC2, frame_header(640, 360))), 640,
       360},
      {"fill bytes before a marker", jpeg_head(std::string("\xFF\xFF", 2) + segment(0xC0, frame_header(3, 5))), 3, 5},
      {"a Huffman table is no frame", jpeg_head(segment(0xC4, std::string(20, '\0')) + segment(0xC1, frame_header(9, 7))),
       9, 7},
      {"a segment longer than the file", jpeg_head(std::string("\xFF\xE0\x7F\xFF", 4) + "JFIF"), 0, 0},
      {"scan data before any frame", jpeg_head(segment(0xDA, std::string(6, '\0'))), 0, 0},
      {"a frame header cut short", jpeg_head(std::string("\xFF\xC0\x00\x11\x08\x01", 6)), 0, 0},
      {"a zero width", jpeg_head(segment(0xC0, frame_header(0, 5))), 0, 0},
      {"not a JPEG", "GIF89a....", 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Starting at -1 makes a size that was reported as read but not written show up as a mismatch.
    // For refused rows the two values are not looked at.
    int w = -1, h = -1;
    const auto* data = reinterpret_cast<const unsigned char*>(row.bytes.data());
    EXPECT_EQ(row.w != 0, engine::read_jpeg_size(data, row.bytes.size(), &w, &h));
    if (row.w != 0) {
      EXPECT_EQ(row.w, w);
      EXPECT_EQ(row.h, h);
    }
  }
}

}  // namespace
