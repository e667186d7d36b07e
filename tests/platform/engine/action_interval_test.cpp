/*
 * Checks timed actions by running them on a node and counting frames of a fixed 1/30 s step. A
 * probe action records the progress values it receives, while the other tests read the node's
 * position, rotation, scale or opacity after a chosen number of frames. Groups, reverses and
 * copies are checked by where and when their parts end. The fixture puts the node into a running
 * scene first, because the actions advance with the frames.
 */
#include "platform/engine/action_interval.h"

#include <vector>

#include "platform/engine/action_instant.h"
#include "platform/engine/director.h"
#include "platform/engine/sprite.h"
#include "tests/platform/engine/engine_fixture.h"

using namespace engine_test;
using engine::Director;
using engine::Point;

namespace {

// Writes down every progress it is given.
class ProgressProbe : public engine::ActionInterval {
 public:
  // The vector is borrowed, so it must outlive the run of the action. The caller gets an
  // autoreleased object and does not release it.
  static ProgressProbe* create(float duration, std::vector<float>* seen) {
    auto* a = new ProgressProbe();
    a->initWithDuration(duration);
    a->seen_ = seen;
    return engine::autoreleased(a);
  }
  // The tests run the probe directly and never copy or reverse it, so both overrides can return
  // null.
  engine::Action* copyWithZone() const override { return nullptr; }
  engine::Action* reverse() const override { return nullptr; }
  void update(float t) override { seen_->push_back(t); }

 private:
  std::vector<float>* seen_ = nullptr;
};

// A running scene with one node at (100, 100), on the fixture's 1/30 s step.
class ActionTimeline : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Director::instance()->runWithScene(engine::Scene::create());
    // One frame passes before the running scene is asked for the node's parent.
    frames(1);
    node = engine::Sprite::create();
    node->setPosition(100, 100);
    Director::instance()->getRunningScene()->addChild(node);
  }
  unsigned frame() const { return Director::instance()->getTotalFrames(); }
  engine::Sprite* node = nullptr;
};

TEST_F(ActionTimeline, ProgressRunsUpToExactlyOneAndEveryStepAddsItsTime) {
  struct Case {
    float duration;
    std::vector<float> expected;
  };
  const Case cases[] = {
      {0.1f, {1.0f / 3, 2.0f / 3, 1.0f}},  // three steps of 1/30 s
      {0.05f, {2.0f / 3, 1.0f}},           // the second step passes the end: 1, not 4/3
      {0.0f, {1.0f}},                      // no duration: done in the first step
  };
  for (const Case& c : cases) {
    std::vector<float> seen;
    node->runAction(ProgressProbe::create(c.duration, &seen));
    // Five frames are more than the longest row needs, so an update after the end would appear as
    // an extra entry.
    frames(5);
    // The sizes must match before the loop uses one index for both vectors.
    ASSERT_EQ(c.expected.size(), seen.size()) << "duration " << c.duration;
    // The steps on the way are compared with a tolerance; the last value is left to the next
    // check, which demands exactly 1.
    for (std::size_t i = 0; i + 1 < seen.size(); ++i) EXPECT_NEAR(c.expected[i], seen[i], 1e-5);
    EXPECT_EQ(1.0f, seen.back()) << "duration " << c.duration;
    EXPECT_EQ(0u, node->numberOfRunningActions());
  }
}

// The move takes 0.6 s, or 18 steps, and the delay 1 s, or 30 more, so the callback is due in step
// 48. The frame groups 17 + 1 + 29 + 1 stop just before and at each of the two ends.
TEST_F(ActionTimeline, SequenceOfMoveDelayAndCallbackEndsInItsFrameAtTheExactPoint) {
  unsigned calledAt = 0;
  Point calledWith;
  const unsigned start = frame();
  node->runAction(engine::Sequence::create({
      engine::MoveBy::create(0.6f, Point(30, -60)),
      engine::DelayTime::create(1),
      engine::CallFuncN::create([&](engine::Node* n) {
        calledAt = frame() + 1;  // the frame counter moves on after the updates
        calledWith = n->getPosition();
      }),
  }));
  frames(17);
  EXPECT_NE(Point(130, 40), node->getPosition()) << "still moving after 17 of 18 steps";
  frames(1);
  EXPECT_EQ(Point(130, 40), node->getPosition()) << "0.6 s are 18 steps of 1/30 s";
  frames(29);
  EXPECT_EQ(0u, calledAt) << "the delay runs to 1.6 s";
  frames(1);
  EXPECT_EQ(start + 48, calledAt);
  EXPECT_EQ(Point(130, 40), calledWith);
  EXPECT_EQ(0u, node->numberOfRunningActions());
}

TEST_F(ActionTimeline, SpawnOfUnequalLengthsEndsEachPartAtItsOwnTime) {
  node->runAction(engine::Spawn::create({
      engine::MoveBy::create(1, Point(90, 0)),
      engine::RotateBy::create(0.5f, 45),
  }));
  frames(15);
  EXPECT_EQ(45.0f, node->getRotation()) << "the rotation ends at 0.5 s";
  // After 15 of 30 steps the move has covered half of 90, so x is 100 + 45.
  EXPECT_NEAR(145, node->getPosition().x, 1e-3);
  frames(1);
  EXPECT_EQ(45.0f, node->getRotation()) << "and stays";
  EXPECT_EQ(1u, node->numberOfRunningActions());
  frames(14);
  EXPECT_EQ(Point(190, 100), node->getPosition());
  EXPECT_EQ(0u, node->numberOfRunningActions());
}

TEST_F(ActionTimeline, TheReverseOfASpawnEndsItsShorterPartsWithIt) {
  engine::Spawn* forth = engine::Spawn::create({
      engine::MoveBy::create(1, Point(90, 0)),
      engine::RotateBy::create(0.5f, 45),
  });
  // The node starts at the angle where the forward rotation would end, so the reverse should bring
  // it back to 0.
  node->setRotation(45);
  node->runAction(forth->reverse());
  // Reversed, the half-second rotation fills the second half of the group. At 15 steps it has not
  // begun, while the move has gone from 100 to 55.
  frames(15);
  EXPECT_EQ(45.0f, node->getRotation()) << "the rotation waits for the first half";
  EXPECT_NEAR(55, node->getPosition().x, 1e-3);
  frames(15);
  EXPECT_NEAR(0, node->getRotation(), 1e-4);
  EXPECT_EQ(Point(10, 100), node->getPosition());
}

TEST_F(ActionTimeline, RepeatForeverCarriesTheTimePastEachPassIntoTheNext) {
  node->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.1f, 90)));
  frames(3);
  EXPECT_NEAR(90, node->getRotation(), 1e-3);
  // A pass takes three steps of 30 degrees, so seven steps in all make 210.
  frames(4);
  EXPECT_NEAR(210, node->getRotation(), 1e-3) << "two passes and a third of one";
  EXPECT_EQ(1u, node->numberOfRunningActions()) << "never done";
}

TEST_F(ActionTimeline, StockActionsReachTheirEndValues) {
  node->setOpacity(200);
  node->runAction(engine::Spawn::create({
      engine::MoveTo::create(0.2f, Point(10, 20)),
      engine::ScaleTo::create(0.2f, 2, 0.5f),
      engine::FadeOut::create(0.1f),
  }));
  // The fade lasts three steps and the other two actions six, so the opacity is checked halfway
  // through the group.
  frames(3);
  EXPECT_EQ(0, node->getOpacity());
  frames(3);
  EXPECT_EQ(Point(10, 20), node->getPosition());
  EXPECT_EQ(2.0f, node->getScaleX());
  EXPECT_EQ(0.5f, node->getScaleY());
}

TEST_F(ActionTimeline, ReversesAndCopiesRunOnTheirOwn) {
  engine::Sequence* there = engine::Sequence::create({
      engine::MoveBy::create(0.1f, Point(10, 0)),
      engine::RotateBy::create(0.1f, 30),
  });
  auto* back = static_cast<engine::FiniteTimeAction*>(there->reverse());
  ASSERT_NE(nullptr, back);
  // The forward sequence and its reverse take 0.2 s each, 12 steps together, and should leave the
  // node where it began.
  node->runAction(engine::Sequence::create({there, back}));
  engine::Sprite* other = engine::Sprite::create();
  Director::instance()->getRunningScene()->addChild(other);
  engine::Action* copy = there->copyWithZone();
  other->runAction(copy);
  // copyWithZone hands its caller a reference, which is given up once the node runs the copy. The
  // copy must keep its own target and progress, since the original runs on another node at the
  // same time.
  copy->release();
  frames(12);
  EXPECT_EQ(Point(100, 100), node->getPosition());
  EXPECT_NEAR(0, node->getRotation(), 1e-4) << "the reverse turns back first, then moves back";
  EXPECT_EQ(Point(10, 0), other->getPosition());
  EXPECT_EQ(30.0f, other->getRotation());
  EXPECT_EQ(nullptr, engine::MoveTo::create(1, Point())->reverse()) << "an absolute move has no reverse";
}

TEST_F(ActionTimeline, EmptyOrNullListsMakeNoGroup) {
  EXPECT_EQ(nullptr, engine::Sequence::create({}));
  // A single null member makes the whole group null, even beside a valid action.
  EXPECT_EQ(nullptr, engine::Spawn::create({engine::DelayTime::create(1), nullptr}));
  EXPECT_EQ(nullptr, engine::RepeatForever::create(nullptr));
}

}  // namespace

namespace {

TEST_F(ActionTimeline, FadeInRisesFromNothingToOpaqueAndItsReverseFadesOut) {
  node->setOpacity(200);
  node->runAction(engine::FadeIn::create(1));
  std::vector<int> seen;
  // One second is 30 steps; the extra frame makes sure that the last value read is the final one.
  for (int i = 0; i < 31; ++i) {
    frames(1);
    seen.push_back(node->getOpacity());
  }
  // A step adds 255 / 30 = 8.5, so the first reading from 0 is at most 9, far below the 200 set
  // before.
  EXPECT_LE(seen.front(), 9) << "it starts from 0, not from the node's own opacity";
  EXPECT_EQ(255, seen.back());
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  engine::Action* back = engine::FadeIn::create(1)->reverse();
  ASSERT_NE(nullptr, dynamic_cast<engine::FadeOut*>(back));
}

TEST_F(ActionTimeline, FadeToGoesFromTheNodesOwnOpacityToItsValueEitherWay) {
  // The two starting values lie on either side of the target 100, so one run falls and the other
  // rises.
  for (const int start : {200, 40}) {
    SCOPED_TRACE(start);
    node->setOpacity(static_cast<unsigned char>(start));
    node->runAction(engine::FadeTo::create(1, 100));
    std::vector<int> seen;
    for (int i = 0; i < 31; ++i) {
      frames(1);
      seen.push_back(node->getOpacity());
    }
    // The first step changes the opacity by about 3 from 200 and by 2 from 40, well within the
    // tolerance of 10.
    EXPECT_NEAR(start, seen.front(), 10) << "it starts from the node's own opacity";
    EXPECT_EQ(100, seen.back());
    if (start > 100) {
      // A falling series is sorted when read from its end.
      EXPECT_TRUE(std::is_sorted(seen.rbegin(), seen.rend()));
    } else {
      EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    }
  }
}

}  // namespace
