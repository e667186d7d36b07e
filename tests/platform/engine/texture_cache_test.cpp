#include "platform/engine/texture_cache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine_ext/client_settings.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "tests/support/png_file.h"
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
    engine::Director::instance()->setContentScaleFactor(1);
    client_settings::instance().clear();
  }
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(assets_.file(name), std::ios::binary) << bytes;
  }
  testing_support::TempDir assets_;
};

TEST_F(TextureCacheTest, TexturesTakeTheirSizeFromTheImageAndAreKeptByFullPath) {
  write("plain.png", png_bytes(48, 20));
  write("secret.png", testing_support::enciphered_image(png_bytes(17, 9), 64, "Hb6kPz3Vm8Qr1Ns5"));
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
  engine::Director::instance()->setContentScaleFactor(2);
  EXPECT_EQ(engine::Size(24, 10), plain->getContentSize());
  TextureCache::instance()->removeTextureForKey("plain.png");
  EXPECT_EQ(nullptr, TextureCache::instance()->textureForKey("plain.png"));
  EXPECT_EQ(1u, TextureCache::instance()->count());
}

TEST_F(TextureCacheTest, FilesThatAreNoImageGiveNoTexture) {
  const std::string png = png_bytes(4, 4);
  std::string bad_chunk = png;
  bad_chunk[12] = 'X';  // the first chunk is not IHDR
  std::string zero_width = png;
  zero_width[16] = zero_width[17] = zero_width[18] = zero_width[19] = 0;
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
  EXPECT_EQ(0u, TextureCache::instance()->count());
}

}  // namespace
