/*
 * Checks how sprite sheets pass through three shared caches: the parsed sheet in the dictionary
 * cache, the image in the texture cache and the frames in the frame cache. Adding a sheet fills
 * all three, pre-adding only the first, and pre-removing drops frames and texture but keeps the
 * dictionary. Tests take a sheet file away after its first use, so a later success can only come
 * from the cache. The caches outlive a test, so the fixture empties them after each one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine_ext/CCDictionaryCache.h"
#include "engine_ext/client_settings.h"
#include "platform/engine/autorelease_pool.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/sprite.h"
#include "platform/engine/sprite_frame.h"
#include "platform/engine/sprite_frame_cache.h"
#include "platform/engine/texture_cache.h"
#include "tests/support/test_paths.h"

namespace {

using engine::SpriteFrameCache;
using engine::TextureCache;

// The sample interface sheets, copied into assets of the test's own, so a test
// may take a sheet file away and see that it is not read again.
class SheetFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    client_settings::instance().load(testing_support::source_dir() + "/data/sample/settings.ini");
    for (const char* name : {"common.plist", "common.png", "items.plist", "items.png"}) copy(name);
    engine::FileUtils::instance()->setAssetsRoot(assets_.path());
  }
  void TearDown() override {
    // Draining first lets go of autoreleased sprites and frames before the caches they refer to
    // are emptied.
    engine::AutoreleasePool::instance().drain();
    SpriteFrameCache::purge();
    TextureCache::instance()->removeAllTextures();
    CCDictionaryCache::purgeSharedDictionaryCache();
    engine::FileUtils::instance()->reset();
    client_settings::instance().clear();
  }
  void copy(const std::string& name) {
    std::ifstream in(testing_support::source_dir() + "/data/sample/ui/" + name, std::ios::binary);
    // The temporary stream closes at the end of the statement, so the copy is complete when the
    // function returns.
    std::ofstream(assets_.file(name), std::ios::binary) << in.rdbuf();
  }
  void take_away(const std::string& name) { std::remove(assets_.file(name).c_str()); }
  SpriteFrameCache* frames() { return SpriteFrameCache::instance(); }
  testing_support::TempDir assets_;
};

TEST_F(SheetFiles, TwoRealSheetsGiveTheirFramesOnTheirTextures) {
  frames()->addSpriteFramesWithFile("common.plist", "common.png");
  frames()->addSpriteFramesWithFile("items.plist", "items.png");
  // 11 frames come from the common sheet and 200 from the items sheet.
  EXPECT_EQ(211u, frames()->count());
  engine::SpriteFrame* close = frames()->spriteFrameByName("btn_close_press.png");
  ASSERT_NE(nullptr, close);
  EXPECT_EQ("btn_close_press.png", close->getName());
  EXPECT_EQ(engine::Rect(40, 0, 40, 40).origin, close->getRect().origin);
  engine::SpriteFrame* bar = frames()->spriteFrameByName("bar_side.png");
  ASSERT_NE(nullptr, bar);
  EXPECT_TRUE(bar->isRotated());
  EXPECT_EQ(engine::Size(16, 48), bar->getOriginalSize());
  engine::SpriteFrame* dot = frames()->spriteFrameByName("dot_on.png");
  ASSERT_NE(nullptr, dot);
  EXPECT_EQ(engine::Point(1, -1), dot->getOffset());
  // The sheet stores only 12 by 12 pixels of a 16 by 16 image. The frame keeps the full size and
  // an offset beside the stored rectangle.
  EXPECT_EQ(engine::Size(12, 12), dot->getRect().size);
  EXPECT_EQ(engine::Size(16, 16), dot->getOriginalSize());
  engine::Texture2D* common = TextureCache::instance()->textureForKey("common.png");
  ASSERT_NE(nullptr, common);
  EXPECT_EQ(common, close->getTexture());
  EXPECT_EQ(240, common->getPixelsWide());
  EXPECT_EQ(12u, common->retainCount()) << "eleven frames and the texture cache";
  engine::SpriteFrame* last = frames()->spriteFrameByName("item_199.png");
  ASSERT_NE(nullptr, last);
  EXPECT_EQ(engine::Point(304, 144), last->getRect().origin);
  EXPECT_EQ(TextureCache::instance()->textureForKey("items.png"), last->getTexture());
}

TEST_F(SheetFiles, ASheetIsParsedOnceHoweverOftenItIsAddedAndRemoved) {
  frames()->addSpriteFramesWithFile("common.plist", "common.png");
  // This pointer is compared again at the end. If it is unchanged, the sheet was not parsed into a
  // new dictionary in between.
  engine::Dictionary* sheet = CCDictionaryCache::sharedDictionaryCache()->dictionaryForKey("common.plist");
  ASSERT_NE(nullptr, sheet);
  take_away("common.plist");
  for (int round = 0; round < 3; ++round) {
    // No sprite uses the sheet, so its frames really go. Looking a frame up by name doesn't count
    // as a use.
    frames()->preremoveSpriteFramesWithFile("common.plist", "common.png");
    EXPECT_EQ(nullptr, frames()->spriteFrameByName("btn_close.png"));
    frames()->addSpriteFramesWithFile("common.plist", "common.png");
    EXPECT_NE(nullptr, frames()->spriteFrameByName("btn_close.png")) << "from the cached dictionary";
  }
  EXPECT_EQ(sheet, CCDictionaryCache::sharedDictionaryCache()->dictionaryForKey("common.plist"));

  // Reads the sheet into the dictionary cache and nothing more, which is why the frames can still
  // be added after the file is gone. The image file stays, as the texture is loaded only then.
  frames()->preaddSpriteFramesWithFile("items.plist");
  EXPECT_EQ(0u, frames()->spriteFrameByName("item_000.png") ? 1u : 0u) << "pre-adding adds no frames";
  EXPECT_EQ(nullptr, TextureCache::instance()->textureForKey("items.png")) << "and loads no texture";
  take_away("items.plist");
  frames()->addSpriteFramesWithFile("items.plist", "items.png");
  EXPECT_NE(nullptr, frames()->spriteFrameByName("item_000.png"));
}

TEST_F(SheetFiles, PreRemovingLeavesASheetThatALiveSpriteStillUses) {
  frames()->addSpriteFramesWithFile("common.plist", "common.png");
  frames()->addSpriteFramesWithFile("items.plist", "items.png");
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("btn_long.png");
  ASSERT_NE(nullptr, sprite);
  sprite->retain();
  // After the drain the test holds the sprite's last reference, so the release further down
  // destroys it at once. Otherwise the sprite would outlive that release and the second
  // pre-removal would leave the sheet in place again.
  engine::AutoreleasePool::instance().drain();
  frames()->preremoveSpriteFramesWithFile("common.plist", "common.png");
  // The sprite shows btn_long.png, yet btn_close.png stays as well: one frame in use keeps the
  // whole sheet.
  EXPECT_NE(nullptr, frames()->spriteFrameByName("btn_close.png")) << "frames stay";
  EXPECT_NE(nullptr, TextureCache::instance()->textureForKey("common.png")) << "texture stays";
  sprite->release();
  frames()->preremoveSpriteFramesWithFile("common.plist", "common.png");
  EXPECT_EQ(nullptr, frames()->spriteFrameByName("btn_close.png"));
  EXPECT_EQ(nullptr, TextureCache::instance()->textureForKey("common.png"));
  EXPECT_EQ(200u, frames()->count()) << "the other sheet is untouched";
  EXPECT_NE(nullptr, CCDictionaryCache::sharedDictionaryCache()->dictionaryForKey("common.plist"))
      << "the dictionary stays cached";
}

TEST_F(SheetFiles, UnreadableSheetsOrTexturesAddNothing) {
  // The markup is well formed, but the key has no value after it, so no dictionary is made and
  // none is cached.
  std::ofstream(assets_.file("broken.plist")) << "<plist><dict><key>frames</key></dict></plist>";
  frames()->addSpriteFramesWithFile("broken.plist", "common.png");
  EXPECT_EQ(0u, frames()->count());
  EXPECT_EQ(nullptr, CCDictionaryCache::sharedDictionaryCache()->dictionaryForKey("broken.plist"));
  // The texture is loaded before the sheet is read, so a missing image ends the call early. The
  // same order explains why the broken sheet above still left common.png in the texture cache.
  frames()->addSpriteFramesWithFile("common.plist", "missing.png");
  EXPECT_EQ(0u, frames()->count());
  EXPECT_EQ(nullptr, CCDictionaryCache::sharedDictionaryCache()->dictionaryForKey("common.plist"))
      << "without its texture the sheet is not even read";
  // Pre-removing a sheet that was never added must neither fail nor load anything.
  frames()->preremoveSpriteFramesWithFile("never.plist", "missing.png");
  EXPECT_EQ(1u, TextureCache::instance()->count()) << "only common.png, loaded for the broken sheet";
}

}  // namespace
