// The frame registry on the sample sheets: a miss loads the first registered
// sheet that lists the name and no other, keep() unloads only what nothing else
// holds, and the release objects act when the frame's pool drains.
#include "Classes/ui/templates/CCSceneResoureSp.h"

#include <gtest/gtest.h>

#include "Classes/ui/templates/CCUILayer.h"
#include "Classes/ui/templates/release_delegates.h"
#include "engine_ext/window_functions.h"
#include "message_queue/singleton.h"
#include "platform/engine/sprite.h"
#include "platform/engine/sprite_frame.h"
#include "platform/engine/sprite_frame_cache.h"
#include "platform/engine/texture_cache.h"
#include "tests/Classes/ui/templates/ui_fixture.h"

namespace {

using ui_test::UiTest;

class SheetTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Nothing loaded: the registered sheets are only parsed.
    engine::SpriteFrameCache::purge();
    engine::TextureCache::instance()->removeAllTextures();
  }
  static bool loaded(const char* texture) { return engine::TextureCache::instance()->textureForKey(texture); }
  static bool has_frame(const char* name) { return engine::SpriteFrameCache::instance()->spriteFrameByName(name); }
  CCSceneResoureSp* registry = singleton_t<CCSceneResoureSp>::instance();
};

TEST_F(SheetTest, AMissLoadsOnlyTheFirstSheetListingTheName) {
  EXPECT_FALSE(has_frame("shared.png"));
  engine::SpriteFrame* shared = registry->spriteFrameByName("shared.png");
  ASSERT_NE(shared, nullptr);
  EXPECT_NE(shared->getTexture()->getPath().find("tmpl_a.png"), std::string::npos);
  EXPECT_TRUE(loaded("ui/tmpl_a.png"));
  EXPECT_TRUE(has_frame("btn_ok.png"));  // the whole sheet came
  EXPECT_FALSE(loaded("ui/tmpl_b.png"));
  EXPECT_FALSE(has_frame("icon_b.png"));
  ASSERT_NE(registry->spriteFrameByName("icon_b.png"), nullptr);
  EXPECT_TRUE(loaded("ui/tmpl_b.png"));
  EXPECT_EQ(registry->spriteFrameByName("no_sheet_has_it.png"), nullptr);
  EXPECT_EQ(registry->spriteFrameByName(""), nullptr);
  // A sheet whose description is cached already is not registered again.
  const std::size_t sheets = registry->sheet_count();
  registry->add("ui/tmpl_b.plist", "ui/tmpl_b.png");
  EXPECT_EQ(registry->sheet_count(), sheets);
}

TEST_F(SheetTest, KeepUnloadsOnlyUnheldTexturesAndTheyLoadAgainOnDemand) {
  engine::Sprite* held = engine::Sprite::createWithSpriteFrame(registry->spriteFrameByName("btn_ok.png"));
  held->retain();
  ASSERT_NE(registry->spriteFrameByName("icon_b.png"), nullptr);
  registry->keep(0);
  EXPECT_TRUE(loaded("ui/tmpl_a.png"));
  EXPECT_TRUE(has_frame("btn_ok.png"));
  EXPECT_FALSE(loaded("ui/tmpl_b.png"));
  EXPECT_FALSE(has_frame("icon_b.png"));
  held->release();
  frames(1);  // the sprite's last reference was the pool's
  registry->clean();
  EXPECT_FALSE(loaded("ui/tmpl_a.png"));
  EXPECT_FALSE(has_frame("btn_ok.png"));
  EXPECT_NE(registry->spriteFrameByName("btn_ok.png"), nullptr);
}

TEST_F(SheetTest, ReleaseObjectsActWhenThePoolDrains) {
  ASSERT_NE(registry->spriteFrameByName("icon_b.png"), nullptr);
  CCResoureDelegate::create("ui/tmpl_b.plist", "ui/tmpl_b.png");
  EXPECT_TRUE(loaded("ui/tmpl_b.png"));
  frames(1);
  EXPECT_FALSE(loaded("ui/tmpl_b.png"));
  EXPECT_FALSE(has_frame("icon_b.png"));

  // A texture alone goes only when the texture cache is its last holder.
  engine::Texture2D* texture = engine::TextureCache::instance()->addImage("ui/common.png");
  ASSERT_NE(texture, nullptr);
  texture->retain();
  CCResoureDelegate::create(nullptr, "ui/common.png");
  frames(1);
  EXPECT_TRUE(loaded("ui/common.png"));
  texture->release();
  CCResoureDelegate::create(nullptr, "ui/common.png");
  frames(1);
  EXPECT_FALSE(loaded("ui/common.png"));

  // A window leaves the broadcast set at the drain, unless registered again first.
  auto* window = new engine::Node();
  window->AddToMessageWnd();
  CCRemoveMessageWndDelegate::create(window->GetHandle());
  EXPECT_TRUE(window->IsMessageWnd());
  frames(1);
  EXPECT_FALSE(window->IsMessageWnd());
  window->AddToMessageWnd();
  CCRemoveMessageWndDelegate::create(window->GetHandle());
  CCRemoveMessageWndDelegate::cancel(window->GetHandle());
  frames(1);
  EXPECT_TRUE(window->IsMessageWnd());
  window->release();
}

TEST_F(SheetTest, AScreenLoadsItsExtraResourcesAndReleasesThemAfterItGoes) {
  auto* screen = new CCUILayer(9035);
  screen->init();
  EXPECT_TRUE(loaded("ui/tmpl_b.png"));
  EXPECT_TRUE(has_frame("icon_b.png"));
  frames(1);
  EXPECT_TRUE(loaded("ui/tmpl_b.png"));
  screen->release();
  EXPECT_TRUE(loaded("ui/tmpl_b.png"));  // until the frame's pool drains
  frames(1);
  EXPECT_FALSE(loaded("ui/tmpl_b.png"));
  EXPECT_FALSE(has_frame("icon_b.png"));
}

}  // namespace
