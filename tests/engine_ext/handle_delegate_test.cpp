/*
 * Checks how windows get their handles from the shared registry and what is cleaned up when a
 * window is destroyed. A window takes a handle when constructed and gives it back on its last
 * release, and FromHandle maps the number back to the window in between.
 */
#include "engine_ext/handle_delegate.h"

#include <memory>

#include "tests/engine_ext/window_fixture.h"

using namespace window_test;

namespace {

class HandleTest : public WindowTest {};

TEST_F(HandleTest, HandlesAreTakenInOrderAndAFreedOneGoesToTheBack) {
  CCWnd* a = new CCWnd();
  CCWnd* b = new CCWnd();
  CCWnd* c = new CCWnd();
  EXPECT_EQ(1, a->GetHandle());
  EXPECT_EQ(2, b->GetHandle());
  EXPECT_EQ(3, c->GetHandle());
  b->release();
  EXPECT_EQ(nullptr, CCWnd::FromHandle(2));
  // Handle 2 is free again by now, but 4 has waited longer and is given out first, so an old
  // number is not soon taken for a new window.
  CCWnd* d = new CCWnd();
  EXPECT_EQ(4, d->GetHandle());
  EXPECT_EQ(d, CCWnd::FromHandle(4));
  a->release();
  c->release();
  d->release();
}

TEST_F(HandleTest, ExhaustedRegistryGivesHandleZeroThatNamesNothing) {
  handle_delegate* registry = handle_delegate::instance();
  CCWnd dummy;  // handle 1
  // Takes the remaining handles, kMaxHandle included, all for one window, since the registry
  // accepts the same pointer repeatedly.
  for (int h = 2; h <= handle_delegate::kMaxHandle; ++h) ASSERT_EQ(h, registry->create_handle(&dummy));
  CCWnd* late = new CCWnd();
  EXPECT_EQ(0, late->GetHandle());
  EXPECT_EQ(nullptr, CCWnd::FromHandle(0));
  late->AddToMessageWnd();
  EXPECT_EQ(0, CCIsMessageWnd(0));
  EXPECT_EQ(0, CCSendMessage(0, 24, 0, 0));
  late->release();  // destroying handle 0 changes nothing
  EXPECT_EQ(0, registry->create_handle(&dummy));
  // Freeing one handle makes exactly that one available again.
  registry->destroy_handle(777);
  // With everything else taken, 777 is the sole number the registry can give.
  EXPECT_EQ(777, registry->create_handle(&dummy));
}

TEST_F(HandleTest, DestroyingAWindowForgetsItsBroadcastEntryAndTimers) {
  CCWnd* w = new CCWnd();
  const int h = w->GetHandle();
  w->AddToMessageWnd();
  w->SetTimer(7, 100);
  // Confirms the timer exists first, or its absence after the release would prove nothing.
  ASSERT_TRUE(CCTimerManager::shareTimerManager()->has_timer(h, 7));
  w->release();
  EXPECT_EQ(0, CCIsMessageWnd(h));
  EXPECT_FALSE(CCTimerManager::shareTimerManager()->has_timer(h, 7));
}

}  // namespace
