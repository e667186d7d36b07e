// The armature step action run by a node of the scene through the director:
// the first frame only starts it, then each frame is cut into fixed steps,
// scaled by the speed rate and cut off after 91 steps.
#include "Classes/ui/armature/CCBoneAnimate.h"

#include <gtest/gtest.h>

#include <vector>

#include "Classes/ui/armature/Animation.h"
#include "Classes/ui/armature/Armature.h"
#include "platform/engine/director.h"
#include "tests/Classes/ui/armature/armature_fixture.h"

namespace {

using SPArmature::Armature;
using SPArmature::CCBoneAnimate;

// Writes down every armature step it makes.
class CountingAnimate : public CCBoneAnimate {
 public:
  void update(float t) override {
    seen.push_back(t);
    CCBoneAnimate::update(t);
  }
  std::vector<float> seen;
};

class BoneAnimateTest : public armature_test::ArmatureSceneTest {
 protected:
  CountingAnimate* run(float speed) {
    Armature* vanguard = Armature::create("vanguard");
    vanguard->getAnimation()->play("stand");
    auto* action = new CountingAnimate();
    action->initWithAnimation(vanguard, 30);
    action->setSpeedRate(speed);
    layer->runAction(action);
    action->release();
    frames(1);  // starts it
    return action;
  }
};

TEST_F(BoneAnimateTest, SpeedRateMakesMoreFixedSteps) {
  CountingAnimate* action = run(2);
  EXPECT_EQ(action->seen, std::vector<float>{0.0f});
  action->seen.clear();
  frames(1);
  EXPECT_EQ(action->seen, (std::vector<float>{1.0f / 30, 1.0f / 30}));
  action->setSpeedRate(0);  // ignored
  EXPECT_EQ(action->getSpeedRate(), 2);
  EXPECT_FALSE(action->isDone());
}

TEST_F(BoneAnimateTest, ALongStallIsCutAfter91Steps) {
  CountingAnimate* action = run(1);
  action->seen.clear();
  armature_test::ThreadLog log;
  engine::Director::instance()->setFixedStep(4);
  frames(1);
  EXPECT_EQ(action->seen.size(), 91u);
  EXPECT_NE(log.text().find("too many times"), std::string::npos);
}

TEST_F(BoneAnimateTest, CreateAndCopy) {
  Armature* vanguard = Armature::create("vanguard");
  CCBoneAnimate* action = CCBoneAnimate::create(vanguard);
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->getAnimation(), vanguard);
  EXPECT_EQ(CCBoneAnimate::create(nullptr), nullptr);
  engine::Action* copy = action->copyWithZone();
  EXPECT_EQ(static_cast<CCBoneAnimate*>(copy)->getAnimation(), vanguard);
  copy->release();
}

}  // namespace
