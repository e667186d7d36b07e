// The layer cache over frames: a cacheable screen in use, parked (still hearing
// broadcasts until its frame ends), handed out again in the same frame and in a
// later one, a second screen while the first is shown, two classes on one
// template, and a screen whose initialiser fails.
#include "Classes/ui/templates/layer_cache_manager.h"

#include <gtest/gtest.h>

#include "Classes/ui/templates/CCUITemplate.h"
#include "engine_ext/window_functions.h"
#include "tests/Classes/ui/templates/ui_fixture.h"

namespace {

using ui_test::UiTest;

constexpr unsigned kPing = 5000;
constexpr int kCached = 9020;

// A screen that registers for broadcasts and counts the pings it hears.
class CachedScreen : public CCUILayer {
 public:
  CachedScreen() : CCUILayer(kCached) {}
  bool init() override {
    if (!CCUILayer::init()) return false;
    AddToMessageWnd();
    return !fail;
  }
  long OnWndMsg(unsigned message, long wparam, long lparam) override {
    if (message == kPing) ++pings;
    return CCUILayer::OnWndMsg(message, wparam, lparam);
  }
  int pings = 0;
  static inline bool fail = false;
};

class OtherScreen : public CachedScreen {};
class FailingScreen : public CachedScreen {};

class CacheTest : public UiTest {
 protected:
  CachedScreen* show() {
    auto* s = create_ui_screen<CachedScreen>(kCached);
    scene->addChild(s);
    return s;
  }
  // The ping count after one broadcast.
  static int ping(CachedScreen* s) {
    const int before = s->pings;
    CCNotifyAllMessageWnd(kPing, 0, 0);
    return s->pings - before;
  }
};

TEST_F(CacheTest, ParkedScreensHearBroadcastsUntilTheirFrameEndsAndAgainWhenHandedOut) {
  layer_cache_manager& cache = CCUITemplate::shareTemplate()->layer_cache();
  const std::size_t cached_before = cache.size(kCached);
  CachedScreen* first = show();
  frames(1);
  EXPECT_TRUE(first->flags() & CCUILayer::kCacheable);
  EXPECT_EQ(ping(first), 1);
  // A second screen while the first is shown is a new one, cached too.
  CachedScreen* second = show();
  EXPECT_NE(second, first);
  EXPECT_EQ(cache.size(kCached), cached_before + 2);
  second->removeFromParentAndCleanup(true);

  // Left: heard in this frame, not in the next.
  first->removeFromParentAndCleanup(true);
  EXPECT_EQ(ping(first), 1);
  frames(1);
  EXPECT_EQ(ping(first), 0);
  // Handed out again in a later frame: heard again, delay_init not run twice.
  CachedScreen* again = create_ui_screen<CachedScreen>(kCached);
  ASSERT_TRUE(again == first || again == second);
  scene->addChild(again);
  frames(1);
  EXPECT_EQ(ping(again), 1);

  // Left and handed out in the same frame: the pending removal does not undo it.
  again->removeFromParentAndCleanup(true);
  CachedScreen* same_frame = create_ui_screen<CachedScreen>(kCached);
  EXPECT_EQ(same_frame, again);
  scene->addChild(same_frame);
  frames(2);
  EXPECT_EQ(ping(same_frame), 1);
  EXPECT_EQ(cache.size(kCached), cached_before + 2);
  same_frame->removeFromParentAndCleanup(true);
  frames(1);
}

TEST_F(CacheTest, IdleLayersGoBackOnlyToTheClassThatBuiltThem) {
  CachedScreen* mine = show();
  mine->removeFromParentAndCleanup(true);
  frames(1);
  OtherScreen* other = create_ui_screen<OtherScreen>(kCached);
  EXPECT_NE(static_cast<CachedScreen*>(other), mine);
  // Nor to the plain sub-layer container of the template.
  EXPECT_EQ(CCUITemplate::shareTemplate()->create_from_cache(kCached), nullptr);
  EXPECT_EQ(create_ui_screen<CachedScreen>(kCached), mine);
}

TEST_F(CacheTest, AFailingInitialiserLeavesTheCacheBeforeTheScreenGoes) {
  layer_cache_manager& cache = CCUITemplate::shareTemplate()->layer_cache();
  const std::size_t before = cache.size(kCached);
  CachedScreen::fail = true;
  FailingScreen* broken = create_ui_screen<FailingScreen>(kCached);
  CachedScreen::fail = false;
  EXPECT_EQ(broken, nullptr);
  EXPECT_EQ(cache.size(kCached), before);
  // A broadcast reaches no dead window; the class's next screen is built afresh.
  CCNotifyAllMessageWnd(kPing, 0, 0);
  FailingScreen* fine = create_ui_screen<FailingScreen>(kCached);
  ASSERT_NE(fine, nullptr);
  EXPECT_EQ(cache.size(kCached), before + 1);
  scene->addChild(fine);
  frames(1);
  EXPECT_EQ(ping(fine), 1);
}

}  // namespace
