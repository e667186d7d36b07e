/*
 * Checks the action that runs a timer's percentage evenly from a given start to a given end. One
 * test steps it through the director's frames; the other calls startWithTarget and then update by
 * hand, where update takes the fraction done and not seconds.
 */
#include "platform/engine/action_progress.h"

#include <gtest/gtest.h>

#include "platform/engine/progress_timer.h"
#include "platform/engine/sprite.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {

class ProgressFromToTest : public engine_test::EngineTest {};

TEST_F(ProgressFromToTest, RunsThePercentageFromOneValueToTheOtherWhateverItWas) {
  engine::ProgressTimer* timer = engine::ProgressTimer::create(engine::Sprite::create());
  timer->setPercentage(40);
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(timer);
  engine::Director::instance()->runWithScene(scene);
  frames(1);
  timer->runAction(engine::ProgressFromTo::create(1.0f, 100, 0));
  frames(1);
  EXPECT_NEAR(100 - 100.0f / 30, timer->getPercentage(), 0.01) << "from 100, not from 40";
  // Fifteen of thirty steps are now done, which is half way.
  frames(14);
  EXPECT_NEAR(50, timer->getPercentage(), 0.01);
  frames(15);
  EXPECT_EQ(0, timer->getPercentage());
  // A frame past the end must leave the final value alone.
  frames(1);
  EXPECT_EQ(0, timer->getPercentage());
}

TEST_F(ProgressFromToTest, TheReverseRunsBackAndANodeThatIsNoTimerIsLeftAlone) {
  engine::ProgressFromTo* forth = engine::ProgressFromTo::create(0.5f, 20, 80);
  engine::Action* back = forth->reverse();
  engine::ProgressTimer* timer = engine::ProgressTimer::create(engine::Sprite::create());
  back->startWithTarget(timer);
  back->update(0.25f);
  // The reverse runs from 80 to 20, and a quarter of the way is 80 - 0.25 * 60 = 65.
  EXPECT_FLOAT_EQ(65, timer->getPercentage());
  engine::Node* plain = engine::Node::create();
  forth->startWithTarget(plain);
  forth->update(0.5f);  // nothing to set, nothing to break
}

}  // namespace
