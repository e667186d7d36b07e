/*
 * Builds small property-list sheets as text, parses them and feeds them to the sprite frame cache
 * together with one 64 x 32 texture, then checks which frame names the cache kept. The cache is a
 * shared instance, so it is purged between malformed cases and after each test. Reference counts
 * carry the ownership checks: the autorelease pool is drained after each parsed sheet is added, so
 * a frame's survival then rests on the cache and on references the test takes itself.
 */
#include "platform/engine/sprite_frame_cache.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/autorelease_pool.h"
#include "platform/engine/dictionary.h"
#include "platform/engine/plist_reader.h"
#include "platform/engine/sprite_frame.h"
#include "platform/engine/texture_cache.h"

namespace {

using engine::SpriteFrameCache;

// The strings go into the markup unescaped. rotated is a whole element, because property-list
// booleans are tags and not text. The source size stays {8,8} whatever the frame's rectangle is.
std::string frame_entry(const std::string& name, const std::string& frame, const std::string& offset = "{0,0}",
                        const std::string& rotated = "<false/>") {
  return "<key>" + name + "</key><dict><key>frame</key><string>" + frame + "</string><key>offset</key><string>" +
         offset + "</string><key>rotated</key>" + rotated + "<key>sourceSize</key><string>{8,8}</string></dict>";
}

std::string sheet(const std::string& frames, int format = 2) {
  return "<plist><dict><key>frames</key><dict>" + frames +
         "</dict><key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) +
         "</integer></dict></dict></plist>";
}

class FrameCacheTest : public ::testing::Test {
 protected:
  // The fixture owns the first reference and gives it back after the cache is purged. The 64 x 32
  // size is the bound that the out-of-texture cases exceed.
  void SetUp() override { texture = new engine::Texture2D("sheet.png", 64, 32); }
  void TearDown() override {
    SpriteFrameCache::purge();
    engine::AutoreleasePool::instance().drain();
    texture->release();
  }
  // Adds the sheet's frames; false when the sheet is refused.
  bool add(const std::string& text) {
    // The parsed dictionary belongs to the caller, who releases it once the cache has taken what
    // it needs. A text that does not parse counts as refused.
    engine::Dictionary* d = engine::parse_plist(text.data(), text.size());
    if (!d) return false;
    const bool ok = SpriteFrameCache::instance()->addSpriteFramesWithDictionary(d, texture);
    d->release();
    engine::AutoreleasePool::instance().drain();  // the cache alone holds the new frames
    return ok;
  }
  engine::Texture2D* texture = nullptr;
};

TEST_F(FrameCacheTest, MalformedFramesAreLeftOutAndTheRestKept) {
  struct Case {
    const char* name;
    std::string entry;
  };
  // The bounds cases by number: 60 + 8 = 68 is past the width of 64; a 40 x 8 frame fits upright,
  // but rotated it takes 8 x 40 of the sheet, and 40 is past the height of 32.
  const Case cases[] = {
      {"not numbers", frame_entry("a", "{{0,0},{8,x}}")},
      {"a missing brace", frame_entry("a", "{{0,0},{8,8}")},
      {"trailing text", frame_entry("a", "{{0,0},{8,8}} and more")},
      {"not finite", frame_entry("a", "{{0,0},{nan,8}}")},
      {"a negative size", frame_entry("a", "{{0,0},{-8,8}}")},
      {"outside the texture", frame_entry("a", "{{60,0},{8,8}}")},
      {"rotated out of the texture", frame_entry("a", "{{0,0},{40,8}}", "{0,0}", "<true/>")},
      {"a bad offset", frame_entry("a", "{{0,0},{8,8}}", "{1}")},
      {"no dictionary", "<key>a</key><string>{{0,0},{8,8}}</string>"},
  };
  for (const Case& c : cases) {
    // The good entry comes after the bad one, so finding it shows that reading went on past the
    // bad frame. Its spaces inside the braces must be accepted too.
    ASSERT_TRUE(add(sheet(c.entry + frame_entry("good", "{{ 8, 0 }, { 8, 8 }}")))) << c.name;
    EXPECT_EQ(nullptr, SpriteFrameCache::instance()->spriteFrameByName("a")) << c.name;
    ASSERT_NE(nullptr, SpriteFrameCache::instance()->spriteFrameByName("good")) << c.name;
    EXPECT_EQ(engine::Point(8, 0), SpriteFrameCache::instance()->spriteFrameByName("good")->getRect().origin);
    // Without this the next case would find the good frame left by this one.
    SpriteFrameCache::purge();
  }
}

TEST_F(FrameCacheTest, SheetsOfOtherFormatsAreRefusedAndFirstFramesOfANameKept) {
  // Formats 0 and 3 lie just outside the accepted 1 and 2. The third sheet is refused for having
  // no frames dictionary.
  EXPECT_FALSE(add(sheet(frame_entry("a", "{{0,0},{8,8}}"), 0)));
  EXPECT_FALSE(add(sheet(frame_entry("a", "{{0,0},{8,8}}"), 3)));
  EXPECT_FALSE(add("<plist><dict><key>metadata</key><dict/></dict></plist>"));
  EXPECT_EQ(0u, SpriteFrameCache::instance()->count());
  ASSERT_TRUE(add(sheet(frame_entry("a", "{{0,0},{8,8}}", "{0,0}", "<true/>"), 1)));
  EXPECT_FALSE(SpriteFrameCache::instance()->spriteFrameByName("a")->isRotated()) << "format 1 has no rotation";
  // The sheet as a whole is accepted although its one name is taken; the origin stays (0, 0) and
  // does not become (16, 0).
  ASSERT_TRUE(add(sheet(frame_entry("a", "{{16,0},{8,8}}"))));
  EXPECT_EQ(engine::Point(0, 0), SpriteFrameCache::instance()->spriteFrameByName("a")->getRect().origin);
}

TEST_F(FrameCacheTest, RemovalByNameBySheetAndUnused) {
  const std::string text = sheet(frame_entry("a", "{{0,0},{8,8}}") + frame_entry("b", "{{8,0},{8,8}}"));
  ASSERT_TRUE(add(text));
  engine::Dictionary* d = engine::parse_plist(text.data(), text.size());
  engine::SpriteFrame* kept = SpriteFrameCache::instance()->spriteFrameByName("a");
  // This reference makes "a" count as used. "b" has the cache's reference alone and goes in the
  // next step.
  kept->retain();
  SpriteFrameCache::instance()->removeUnusedSpriteFrames();
  EXPECT_EQ(kept, SpriteFrameCache::instance()->spriteFrameByName("a"));
  EXPECT_EQ(nullptr, SpriteFrameCache::instance()->spriteFrameByName("b"));
  SpriteFrameCache::instance()->removeSpriteFramesFromDictionary(d);
  EXPECT_EQ(0u, SpriteFrameCache::instance()->count());
  // The frame outlives its removal from the cache because the test still holds it.
  EXPECT_EQ("a", kept->getName());
  kept->release();
  d->release();
  // Releasing the last frame gave back its texture reference too, which leaves the fixture's own.
  EXPECT_EQ(1u, texture->retainCount());
}

}  // namespace
