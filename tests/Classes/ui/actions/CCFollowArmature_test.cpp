// A node following a real armature's position, holding the armature while it runs.
#include "Classes/ui/actions/CCFollowArmature.h"

#include <gtest/gtest.h>

#include "Classes/ui/armature/Armature.h"
#include "platform/engine/autorelease_pool.h"
#include "platform/engine/sprite.h"
#include "tests/Classes/ui/armature/armature_fixture.h"

namespace {

using FollowArmatureTest = armature_test::ArmatureSceneTest;

// Runs two follow actions on one armature, one with a given offset and one that uses the node's
// own position as its offset. The reference count is compared before, during and after, since each
// running action holds the armature once.
TEST_F(FollowArmatureTest, FollowsWithAnOffsetAndHoldsTheArmatureWhileRunning) {
  SPArmature::Armature* vanguard = SPArmature::Armature::create("vanguard");
  vanguard->retain();
  // Empties the pool so that a pending release cannot change the count measured next; the retain
  // above keeps the armature alive.
  engine::AutoreleasePool::instance().drain();
  const unsigned held_before = vanguard->retainCount();
  vanguard->setPosition(100, 50);
  engine::Sprite* given = engine::Sprite::create();
  engine::Sprite* own = engine::Sprite::create();
  own->setPosition(-3, 7);
  layer->addChild(given);
  layer->addChild(own);
  given->runAction(CCFollowArmature::create(1.0f, engine::Point(10, 0), vanguard));
  own->runAction(CCFollowArmature::create(0.5f, vanguard));
  frames(1);
  EXPECT_EQ(given->getPosition(), engine::Point(110, 50));
  // The offset is where the node stood at the start: 100 - 3 and 50 + 7.
  EXPECT_EQ(own->getPosition(), engine::Point(97, 57));
  EXPECT_EQ(vanguard->retainCount(), held_before + 2);
  vanguard->setPosition(200, 80);
  frames(1);
  EXPECT_EQ(given->getPosition(), engine::Point(210, 80));
  // 17 frames in all are 0.567 s.
  frames(15);  // the half-second one has ended
  EXPECT_EQ(vanguard->retainCount(), held_before + 1);
  given->stopAllActions();
  EXPECT_EQ(vanguard->retainCount(), held_before);
  EXPECT_EQ(CCFollowArmature::create(1.0f, vanguard)->reverse(), nullptr);
  vanguard->release();
}

}  // namespace
