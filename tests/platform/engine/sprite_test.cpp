/*
 * Creates sprites from nothing, from a texture, from part of a texture and from sprite frames, and
 * checks the size, name and display state they report. All the textured ones share the fixture's
 * single texture, whose reference count shows who holds it. Sprites and frames come from factory
 * calls that leave them to the autorelease pool, so the teardown drains the pool and purges the
 * frame cache before it expects the count to be back at one.
 */
#include "platform/engine/sprite.h"

#include <gtest/gtest.h>

#include "platform/engine/autorelease_pool.h"
#include "platform/engine/sprite_frame.h"
#include "platform/engine/sprite_frame_cache.h"
#include "platform/engine/texture_cache.h"

namespace {

using engine::Point;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;

class SpriteTest : public ::testing::Test {
 protected:
  void SetUp() override { texture = new engine::Texture2D("sheet.png", 128, 64); }
  void TearDown() override {
    engine::AutoreleasePool::instance().drain();
    engine::SpriteFrameCache::purge();
    // The count is read while the fixture's reference still keeps the texture alive; after the
    // release below the pointer may dangle.
    EXPECT_EQ(1u, texture->retainCount()) << "every frame and sprite gave its texture reference back";
    texture->release();
  }
  engine::Texture2D* texture = nullptr;
};

TEST_F(SpriteTest, AnEmptySpriteShowsNothingAndIsCentred) {
  Sprite* s = Sprite::create();
  EXPECT_EQ(nullptr, s->getTexture());
  EXPECT_EQ(Size(), s->getContentSize());
  EXPECT_EQ(Point(0.5f, 0.5f), s->getAnchorPoint());
  EXPECT_EQ(engine::kWhite, s->getColor());
  EXPECT_EQ(255, s->getOpacity());
  EXPECT_EQ(engine::kBlendDefault, s->getBlendFunc());
  EXPECT_STREQ("", s->getDebugName());
  s->setDebugName("kept nowhere");
  EXPECT_STREQ("", s->getDebugName());
  // With no frame shown there is no frame name to describe the sprite by.
  EXPECT_EQ("", s->describe());
}

TEST_F(SpriteTest, FromATextureOrARectangleOfIt) {
  Sprite* whole = Sprite::createWithTexture(texture);
  EXPECT_EQ(Size(128, 64), whole->getContentSize());
  EXPECT_EQ(2u, texture->retainCount()) << "the sprite holds its texture";
  // The content size comes from the rectangle's 16 x 24, not from the 128 x 64 texture.
  Sprite* part = Sprite::createWithTexture(texture, Rect(8, 8, 16, 24));
  EXPECT_EQ(Size(16, 24), part->getContentSize());
  EXPECT_EQ(nullptr, Sprite::createWithTexture(nullptr));
}

TEST_F(SpriteTest, FramesByObjectOrNameAndDisplayFrameSwitches) {
  // A 12 x 12 picture cut from a 16 x 16 original. A sprite showing it reports 16 x 16, so
  // trimming does not change layout.
  SpriteFrame* trimmed = SpriteFrame::create(texture, Rect(0, 0, 12, 12), false, Point(1, -1), Size(16, 16));
  // The size is given upright: a sprite showing this frame still reports 16 x 48 although the
  // picture lies turned in the sheet.
  SpriteFrame* rotated = SpriteFrame::create(texture, Rect(20, 0, 16, 48), true, Point(), Size(16, 48));
  // One reference from the fixture and one from each of the two frames.
  EXPECT_EQ(3u, texture->retainCount()) << "each frame holds its texture";
  engine::SpriteFrameCache::instance()->addSpriteFrame(trimmed, "dot.png");
  // Registering also names the frame: it is shown by object further down, and the sprite then
  // reports "bar.png".
  engine::SpriteFrameCache::instance()->addSpriteFrame(rotated, "bar.png");

  Sprite* s = Sprite::createWithSpriteFrameName("dot.png");
  ASSERT_NE(nullptr, s);
  EXPECT_EQ(Size(16, 16), s->getContentSize()) << "the untrimmed size";
  EXPECT_EQ("dot.png", s->getFrameName());
  EXPECT_EQ("dot.png", s->describe());
  EXPECT_TRUE(s->isFrameDisplayed(trimmed));
  // Switching frames replaces name, rotation and size together; the sprite was 16 x 16 before and
  // becomes 16 x 48.
  s->setDisplayFrame(rotated);
  EXPECT_EQ("bar.png", s->getFrameName());
  EXPECT_TRUE(s->isTextureRectRotated());
  EXPECT_FALSE(s->isFrameDisplayed(trimmed));
  EXPECT_EQ(Size(16, 48), s->getContentSize());
  EXPECT_EQ(nullptr, Sprite::createWithSpriteFrameName("none.png"));
  EXPECT_EQ(nullptr, Sprite::createWithSpriteFrame(nullptr));
  EXPECT_EQ(nullptr, SpriteFrame::create(nullptr, Rect()));

  s->setColor(engine::Color3B(100, 100, 100));
  s->setOpacity(0);
  s->setBlendFunc(engine::BlendFunc{0x0302, 1});
  // Going through Node makes this a run-time lookup, the way code that holds a plain node finds
  // the colour interface. A direct cast from Sprite could be settled at compile time and would
  // prove less.
  auto* rgba = dynamic_cast<engine::RGBAProtocol*>(static_cast<engine::Node*>(s));
  ASSERT_NE(nullptr, rgba);
  EXPECT_EQ(engine::Color3B(100, 100, 100), rgba->getColor());
  EXPECT_EQ(0, rgba->getOpacity());
  EXPECT_EQ((engine::BlendFunc{0x0302, 1}), s->getBlendFunc());
}

}  // namespace
