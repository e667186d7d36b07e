/*
 * Pins down what running actions do at awkward moments: while their node is outside the running
 * scene, when it is removed, and when a callback stops or starts actions in the middle of a step.
 * Setup puts an empty scene on stage; the tests attach nodes to it, start actions and run frames
 * of 1/30 s. A move of 30 units over one second therefore covers one unit a frame, so the
 * positions checked can be read as the number of steps taken.
 */
#include "platform/engine/action_manager.h"

#include "platform/engine/action_instant.h"
#include "platform/engine/action_interval.h"
#include "platform/engine/director.h"
#include "platform/engine/sprite.h"
#include "tests/platform/engine/engine_fixture.h"

using namespace engine_test;
using engine::Director;
using engine::Point;

namespace {

// A node that says when it is destroyed.
class Mortal : public engine::Node {
 public:
  // The destructor writes through this pointer, so the flag must outlive the node.
  explicit Mortal(bool* gone) : gone_(gone) {}
  ~Mortal() override { *gone_ = true; }

 private:
  bool* gone_;
};

class ActionManagerTest : public EngineTest {
 protected:
  // A scene handed to the director enters in the next frame, so one frame runs here before stage()
  // is used.
  void SetUp() override {
    EngineTest::SetUp();
    Director::instance()->runWithScene(engine::Scene::create());
    frames(1);
  }
  engine::Node* stage() { return Director::instance()->getRunningScene(); }
};

TEST_F(ActionManagerTest, ActionsAreFrozenWhileTheirNodeIsOffStage) {
  engine::Node* node = engine::Node::create();
  // This reference carries the node through the frames it spends without a parent, when the pool
  // has let go of it. It is given back once the stage holds the node for good.
  node->retain();
  node->runAction(engine::MoveBy::create(1, Point(30, 0)));
  frames(5);
  EXPECT_EQ(Point(0, 0), node->getPosition()) << "a node that never entered waits";
  stage()->addChild(node);
  frames(10);
  EXPECT_NEAR(10, node->getPosition().x, 1e-3);
  node->removeFromParentAndCleanup(false);
  frames(30);
  EXPECT_NEAR(10, node->getPosition().x, 1e-3) << "frozen off stage";
  EXPECT_EQ(1u, node->numberOfRunningActions());
  stage()->addChild(node);
  node->release();
  // Ten steps before the removal and nineteen now make 29 of 30; the thirty frames off stage count
  // for nothing.
  frames(19);
  EXPECT_NEAR(29, node->getPosition().x, 1e-3);
  frames(1);
  EXPECT_EQ(Point(30, 0), node->getPosition());
}

TEST_F(ActionManagerTest, RemovingWithCleanupStopsTheActions) {
  engine::Node* node = engine::Node::create();
  node->retain();
  stage()->addChild(node);
  node->runAction(engine::MoveBy::create(1, Point(30, 0)));
  frames(3);
  node->removeFromParentAndCleanup(true);
  EXPECT_EQ(0u, node->numberOfRunningActions());
  stage()->addChild(node);
  frames(5);
  EXPECT_NEAR(3, node->getPosition().x, 1e-3);
  node->release();
}

TEST_F(ActionManagerTest, ACallbackThatRemovesItsNodeEndsTheNodeAfterTheStep) {
  bool gone = false;
  bool movedOn = false;
  // The removal in the callback drops the last reference while the sequence is still stepping, so
  // the manager has to keep the node alive until that step is over. Afterwards only the flag may
  // be read, not the node.
  auto* node = new Mortal(&gone);
  stage()->addChild(node);
  node->release();  // the stage holds the only reference
  node->runAction(engine::Sequence::create({
      engine::DelayTime::create(0.1f),
      engine::CallFuncN::create([](engine::Node* n) { n->removeFromParentAndCleanup(true); }),
      engine::CallFunc::create([&] { movedOn = true; }),
  }));
  // The delay of 0.1 s takes three frames, so the callback runs within the third.
  frames(3);
  EXPECT_TRUE(gone) << "freed once the step is over";
  EXPECT_FALSE(movedOn) << "the rest of the sequence stopped with the node";
  frames(3);
}

TEST_F(ActionManagerTest, AnActionMayStopItselfOrAllItsNodesActionsInItsStep) {
  engine::Node* node = engine::Node::create();
  stage()->addChild(node);
  bool laterRan = false;
  // Declared before it is created because the callback captures it by reference and reads it only
  // when it runs.
  engine::Sequence* self = nullptr;
  self = engine::Sequence::create({
      engine::CallFuncN::create([&](engine::Node* n) { n->stopAction(self); }),
      engine::CallFunc::create([&] { laterRan = true; }),
  });
  node->runAction(self);
  frames(2);
  EXPECT_FALSE(laterRan);
  EXPECT_EQ(0u, node->numberOfRunningActions());

  node->runAction(engine::CallFuncN::create([](engine::Node* n) { n->stopAllActions(); }));
  // Added after the callback, so the stop reaches this move before its turn in the same frame.
  node->runAction(engine::MoveBy::create(1, Point(0, 50)));
  frames(2);
  EXPECT_EQ(Point(0, 0), node->getPosition()) << "stopped before its first step";
  EXPECT_EQ(0u, node->numberOfRunningActions());
}

TEST_F(ActionManagerTest, RunningActionsAreHeldAndFoundByTag) {
  engine::Node* node = engine::Node::create();
  stage()->addChild(node);
  engine::Action* move = node->runAction(engine::MoveBy::create(1, Point(30, 0)));
  move->setTag(7);
  engine::Action* turn = node->runAction(engine::RotateBy::create(1, 90));
  turn->setTag(8);
  frames(3);  // the frame pools drained: the manager's references keep them
  EXPECT_EQ(move, node->getActionByTag(7));
  EXPECT_EQ(node, move->getTarget());
  node->stopActionByTag(7);
  EXPECT_EQ(nullptr, node->getActionByTag(7));
  EXPECT_EQ(turn, node->getActionByTag(8));
  EXPECT_EQ(nullptr, node->getActionByTag(9));
  frames(3);
  EXPECT_NEAR(3, node->getPosition().x, 1e-3) << "no step after the stop";
  // The turn was not stopped and has run for six frames: 90 * 6 / 30 = 18.
  EXPECT_NEAR(18, node->getRotation(), 1e-3);
}

TEST_F(ActionManagerTest, AnActionStartedDuringAFrameStepsFromTheNext) {
  engine::Node* node = engine::Node::create();
  stage()->addChild(node);
  node->runAction(engine::CallFuncN::create(
      [](engine::Node* n) { n->runAction(engine::MoveBy::create(0.1f, Point(3, 0))); }));
  // The callback runs in this frame, and the move it starts must wait for the next one, where it
  // makes the first of its three steps.
  frames(1);
  EXPECT_EQ(Point(0, 0), node->getPosition());
  frames(1);
  EXPECT_NEAR(1, node->getPosition().x, 1e-4);
}

}  // namespace
