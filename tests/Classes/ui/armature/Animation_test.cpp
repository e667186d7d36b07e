// Playing movements on the fixed 1/30 s step: bone poses at chosen frames
// through blend-in and key frames, the easing of segments, the events
// reported, a delayed bone, and movements that cannot be played.
#include "Classes/ui/armature/Animation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Classes/ui/armature/Armature.h"
#include "Classes/ui/armature/ArmatureDataManager.h"
#include "Classes/ui/armature/Tween.h"
#include "tests/Classes/ui/armature/armature_fixture.h"

namespace {

using SPArmature::Armature;
using SPArmature::Tween;

constexpr double kPi = 3.14159265358979323846;

// The easing curves written out for the test.
double ease_out(double p, double w) { return p + (std::sin(p * kPi / 2) - p) * w; }
double ease_in(double p, double w) { return p + (1 - std::cos(p * kPi / 2) - p) * w; }
double ease_in_out(double p, double w) { return p + (0.5 * (1 - std::cos(p * kPi)) - p) * w; }

class AnimationTest : public armature_test::ArmatureSceneTest {
 protected:
  void SetUp() override {
    ArmatureSceneTest::SetUp();
    vanguard = Armature::create("vanguard");
    ASSERT_NE(vanguard, nullptr);
    vanguard->setAnimationCallback(&log);
  }
  const SPArmature::FrameData* pose(const char* bone) { return vanguard->getBone(bone)->getTween()->getNode(); }
  Armature* vanguard = nullptr;
  armature_test::EventLog log;
};

// From the hurt pose (body 6 to the left) into stand over its 5 blend
// frames, eased by a quarter sine; then stand's first segment eases out
// (its frame's 0.5 under the movement's "NaN") towards the body raised by 4.
TEST_F(AnimationTest, BlendInFromWhereTheBoneIsThenKeyFrames) {
  vanguard->getAnimation()->play("hurt");
  steps(vanguard, 2);
  EXPECT_FLOAT_EQ(pose("body")->x, -6);
  vanguard->getAnimation()->play("stand");
  for (int k = 1; k <= 4; ++k) {
    steps(vanguard, 1);
    EXPECT_NEAR(pose("body")->x, -6 * (1 - std::sin(k / 5.0 * kPi / 2)), 1e-4) << k;
  }
  steps(vanguard, 1);  // the blend ends: frame 0 of the movement
  EXPECT_NEAR(pose("body")->x, 0, 1e-5);
  EXPECT_NEAR(pose("body")->y, 0, 1e-5);
  for (int f = 1; f < 10; ++f) {
    steps(vanguard, 1);
    EXPECT_NEAR(pose("body")->y, 4 * ease_out(f / 10.0, 0.5), 1e-4) << f;
  }
  steps(vanguard, 6);  // frame 15: the second segment eases in (-0.5) back down
  EXPECT_NEAR(pose("body")->y, 4 - 4 * ease_in(0.5, 0.5), 1e-4);
}

TEST_F(AnimationTest, EasingOfSegments) {
  vanguard->getAnimation()->play("stand", 0);
  steps(vanguard, 1);  // blend over at once
  const double setUp = 30 * kPi / 180, turned = 50 * kPi / 180;  // arm frames in the body
  steps(vanguard, 4);
  // twE 1.5: in and out, weighted 0.5, towards a turn of 20 degrees.
  EXPECT_NEAR(pose("arm")->skewX, (turned - setUp) * ease_in_out(0.4, 0.5), 1e-4);
  // The second arm frame has no tween: entered, the arm jumps and holds.
  steps(vanguard, 6);
  EXPECT_NEAR(pose("arm")->skewX, turned - setUp, 1e-4);
  steps(vanguard, 5);
  EXPECT_NEAR(pose("arm")->skewX, turned - setUp, 1e-4);
  // The attack movement's twE 0.5 is handed on as 0: every segment linear,
  // though the body's frame asks for 1.5. Played once, its 12 frames run
  // over 11 frames of data; without a blend the first two steps show 1/12.
  vanguard->getAnimation()->play("attack", 0);
  steps(vanguard, 4);
  EXPECT_NEAR(pose("body")->x, 12 * (11 * 3 / 12.0) / 6, 1e-4);
}

TEST_F(AnimationTest, EventsOfLoopingOnceAndSingleFrameMovements) {
  vanguard->getAnimation()->play("stand");  // 5 blend frames, 20 a pass
  steps(vanguard, 5 + 20 * 2);
  EXPECT_EQ(log.events, (std::vector<std::string>{"start stand", "loopComplete stand", "loopComplete stand"}));
  log.events.clear();
  vanguard->getAnimation()->play("attack");  // 3 blend frames, 11 after
  steps(vanguard, 3 + 11 + 5);
  EXPECT_EQ(log.events, (std::vector<std::string>{"start attack", "complete attack"}));
  log.events.clear();
  vanguard->getAnimation()->play("hurt");
  steps(vanguard, 4);
  EXPECT_EQ(log.events, std::vector<std::string>{"complete hurt"});
}

TEST_F(AnimationTest, NoBlendEndsOnTheFirstStep) {
  vanguard->getAnimation()->play("stand", 0);
  steps(vanguard, 1);
  EXPECT_EQ(log.events, std::vector<std::string>{"start stand"});
  EXPECT_EQ(vanguard->getAnimation()->getLoop(), 0);
}

// The body of walk lags by 0.3 of a pass: it blends towards, and starts at,
// frame 11.2 of 16, 0.4 of the way down from 6 up. (Shown bones first: a
// bone shows nothing until its first key frame, and a hidden body would
// keep its children still through the blend.)
TEST_F(AnimationTest, ADelayedBoneStartsLater) {
  vanguard->getAnimation()->play("stand", 0);
  steps(vanguard, 1);
  vanguard->getAnimation()->play("walk");
  steps(vanguard, 4);
  EXPECT_NEAR(pose("body")->y, 6 * (1 - 0.4), 1e-3);
  steps(vanguard, 1);
  EXPECT_NEAR(pose("body")->y, 6 * (1 - 0.525), 1e-3);
  // The arm leads by 0.2: at frame 4.2, 0.525 of the way from its set-up
  // turn to 20 degrees back.
  EXPECT_NEAR(pose("arm")->skewX, 0.525 * (-20 * kPi / 180), 1e-4);
  // Its way back to the first frame takes the first frame's tween rotation
  // of 0.5, spread over the two frames' 16 frames (x 100).
  steps(vanguard, 8);  // frame 12.2
  EXPECT_NEAR(pose("arm")->skewX, -20 * kPi / 180 + 0.525 * (20 * kPi / 180 + 0.5 / 16 * 100), 1e-3);
}

TEST_F(AnimationTest, UnknownMovementAndIndexBeyondTheList) {
  SPArmature::Animation* animation = vanguard->getAnimation();
  ASSERT_EQ(animation->play("walk"), 1);
  EXPECT_EQ(animation->play("fly"), 0);
  EXPECT_EQ(animation->getCurrentMovementName(), "walk");
  EXPECT_EQ(animation->playByIndex(99), 1);
  EXPECT_EQ(animation->getCurrentMovementName(), "stand");
  EXPECT_EQ(animation->getMovmentNames(), (std::vector<std::string>{"stand", "attack", "hurt", "walk", "duck"}));
}

TEST_F(AnimationTest, EaseValues) {
  struct Case {
    float p, e;
    double want;
  };
  const Case cases[] = {
      {0.3f, 0, 0.3}, {0.3f, 0.5f, ease_out(0.3, 0.5)}, {0.3f, -0.5f, ease_in(0.3, 0.5)},
      {0.3f, 1.5f, ease_in_out(0.3, 0.5)}, {0.3f, 1, std::sin(0.3 * kPi / 2)},
  };
  for (const Case& c : cases) EXPECT_NEAR(Tween::getEaseValue(c.p, c.e), c.want, 1e-6) << c.e;
}

// Bad files: a movement bone with no frames or frames of no length holds its
// first pose without walking forever; shown indices outside the list are
// refused with a warning.
class BadPlaybackTest : public armature_test::ArmatureSceneTest {};

TEST_F(BadPlaybackTest, FramesOfNoLengthHoldTheFirstPose) {
  ASSERT_TRUE(SPArmature::ArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
      "effect/hits.png", "effect/hits.plist", armature_test::bad_file("still_frames.xml")));
  Armature* still = Armature::create("still");
  ASSERT_NE(still, nullptr);
  still->getAnimation()->play("hold");
  steps(still, 40);
  EXPECT_NEAR(still->getBone("b")->getTween()->getNode()->x, 0, 1e-5);
  // A negative length counts as none: the second frame is where it starts and stays.
  still->getAnimation()->play("backwards");
  steps(still, 40);
  EXPECT_NEAR(still->getBone("b")->getTween()->getNode()->x, 4, 1e-5);
}

// Every bad file builds what it can and plays every movement it has.
TEST_F(BadPlaybackTest, EveryBadFileBuildsAndPlays) {
  struct Case {
    const char* file;
    const char* armature;
  };
  const Case cases[] = {{"orphans.xml", "orphan_host"}, {"still_frames.xml", "still"}, {"wide_index.xml", "wide"},
                        {"loop_parents.xml", "loop"},   {"nest3.xml", "outer"},         {"broken.xml", "broken"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    SPArmature::ArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        "effect/hits.png", "effect/hits.plist", armature_test::bad_file(c.file));
    Armature* a = Armature::create(c.armature);
    if (!a) {
      EXPECT_STREQ(c.armature, "broken");  // unreadable: nothing to build
      continue;
    }
    for (int i = 0; i < a->getAnimation()->getMovementCount(); ++i) {
      a->getAnimation()->playByIndex(i);
      steps(a, 30);
    }
    a->removeBone(a->getBoneList().front()->getName());
    steps(a, 2);
  }
}

TEST_F(BadPlaybackTest, ADisplayIndexOutsideTheListChangesNothing) {
  ASSERT_TRUE(SPArmature::ArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
      "effect/hits.png", "effect/hits.plist", armature_test::bad_file("wide_index.xml")));
  Armature* wide = Armature::create("wide");
  ASSERT_NE(wide, nullptr);
  armature_test::ThreadLog threadLog;
  wide->getAnimation()->play("jump");
  steps(wide, 1);
  EXPECT_EQ(wide->getBone("a")->getDisplayIndex(), 1);
  steps(wide, 5);
  EXPECT_EQ(wide->getBone("a")->getDisplayIndex(), 1);
  const std::string text = threadLog.text();
  EXPECT_NE(text.find("has no display 7"), std::string::npos) << text;
  EXPECT_NE(text.find("has no display -3"), std::string::npos) << text;
}

}  // namespace
