// The idle damage-number cache: new nodes on an empty cache, the lowest
// address first after restoring, and a critical node given its badge again.
#include "Classes/ui/actions/hurt_font.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/autorelease_pool.h"
#include "platform/engine/label_bmfont.h"
#include "platform/engine/sprite.h"
#include "platform/engine/sprite_frame_cache.h"
#include "tests/Classes/ui/templates/ui_fixture.h"

namespace {

// Takes damage-number nodes from the cache and hands them back, watching identity, reference
// counts and the idle counts of both kinds. A created node comes with a reference for the caller;
// restore() lets the cache keep the node, after which the caller releases its own. TearDown
// destroys the cache before the base fixture goes, then drops the sprite frames, because the
// second test relies on the badge frame not being loaded at its start.
class HurtFontTest : public ui_test::UiTest {
 protected:
  void TearDown() override {
    singleton_t<hurt_font_cache_t>::destroy();
    UiTest::TearDown();
    engine::SpriteFrameCache::instance()->removeSpriteFrames();
  }
  hurt_font_cache_t* cache() { return singleton_t<hurt_font_cache_t>::instance(); }
};

TEST_F(HurtFontTest, NewNodesThenTheLowestAddressFirst) {
  battle_hurt_font_t* a = cache()->create_normal_font();
  battle_hurt_font_t* b = cache()->create_normal_font();
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_STREQ(a->getLabel()->getString(), "9999");
  EXPECT_EQ(a->getFontFile(), "fnt/hurt_num.fnt");
  // Any reference held by the pool goes here, so the count shows just the caller's.
  engine::AutoreleasePool::instance().drain();
  EXPECT_EQ(a->retainCount(), 1u) << "the caller's reference";
  cache()->restore(b);
  cache()->restore(a);
  b->release();
  a->release();
  EXPECT_EQ(cache()->idle_normal(), 2u);
  // b was restored first, yet the lower address comes out first: the order of restoring does not
  // matter.
  EXPECT_EQ(cache()->create_normal_font(), std::min(a, b));
  EXPECT_EQ(cache()->create_normal_font(), std::max(a, b));
  EXPECT_EQ(cache()->idle_normal(), 0u);
  // Taking the nodes out again gave the caller new references, which end here.
  a->release();
  b->release();
}

TEST_F(HurtFontTest, KindsStayApartAndAReusedCriticalNodeGetsItsBadge) {
  battle_hurt_font_t* critical = cache()->create_baoji_font();
  auto* baoji = dynamic_cast<battle_baoji_hurt_font_t*>(critical);
  ASSERT_NE(baoji, nullptr);
  EXPECT_EQ(baoji->getBadge(), nullptr) << "no badge frame yet";
  EXPECT_EQ(critical->getFontFile(), "fnt/baoji_num.fnt");
  cache()->restore(critical);
  critical->release();
  EXPECT_EQ(cache()->idle_baoji(), 1u);
  EXPECT_EQ(cache()->idle_normal(), 0u);

  engine::SpriteFrameCache::instance()->addSpriteFramesWithFile("ui/badge.plist", "ui/badge.png");
  // The same node comes back, and its missing badge is made now that the frame is loaded.
  EXPECT_EQ(cache()->create_baoji_font(), critical);
  ASSERT_NE(baoji->getBadge(), nullptr);
  EXPECT_EQ(baoji->getBadge()->getFrameName(), "ui07_baoji_t.png");
  // Released without being restored, so the idle count below stays at 0.
  critical->release();

  cache()->restore(nullptr);  // no node of either kind: ignored
  EXPECT_EQ(cache()->idle_baoji() + cache()->idle_normal(), 0u);
}

}  // namespace
