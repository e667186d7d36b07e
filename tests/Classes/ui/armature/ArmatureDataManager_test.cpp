// The data store on the sample armature files and the bad ones: the decode
// conversions, which definition wins, what leaves with a file, the effect
// section, and bad files that load with a warning.
#include "Classes/ui/armature/ArmatureDataManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/engine/file_utils.h"
#include "platform/engine/sprite_frame_cache.h"
#include "tests/Classes/ui/armature/armature_fixture.h"

namespace {

using SPArmature::ArmatureDataManager;
using SPArmature::FrameData;

constexpr float kHalfPi = 1.5707963f;

class DataManagerTest : public armature_test::ArmatureTest {
 protected:
  // The shared store is fetched anew on every call instead of being kept in the fixture, because
  // BadFilesLoadWithAWarning shuts the manager down between cases and a kept pointer would not
  // survive that.
  ArmatureDataManager* store() { return ArmatureDataManager::sharedArmatureDataManager(); }
  // Walks animation, movement, bone and then frame, and gives null when one of the first three
  // names is unknown. The tests dereference the result directly, so the names they pass have to
  // exist in the sample files.
  const FrameData* frame(const char* animation, const char* movement, const char* bone, int index) {
    const SPArmature::AnimationData* a = store()->getAnimationData(animation);
    if (!a || !a->getMovement(movement)) return nullptr;
    const SPArmature::MovementBoneData* b = a->getMovement(movement)->getMovementBoneData(bone);
    return b ? b->getFrameData(index) : nullptr;
  }
};

TEST_F(DataManagerTest, DecodeConversions) {
  ASSERT_TRUE(addSheet("player/vanguard"));
  ASSERT_TRUE(addSheet("monster/bandits"));
  ASSERT_TRUE(addSheet("effect/hits"));
  const SPArmature::BoneData* head = store()->getArmatureData("vanguard")->getBoneData("head");
  // The percentage is scaled to 0..255 and cut, not rounded: 255 * 0.5 = 127.5 becomes 127.
  EXPECT_EQ(head->alpha, 127);  // 50 %
  EXPECT_EQ(head->red, 255);    // 100 %
  EXPECT_EQ(head->green, 255);  // absent: the default
  EXPECT_EQ(head->getDisplayList().size(), 2u);
  const SPArmature::BoneData* ring = store()->getArmatureData("fire_burst")->getBoneData("ring");
  // Skews are held in radians, and the two axes of this quarter turn carry opposite signs.
  EXPECT_FLOAT_EQ(ring->skewX, kHalfPi);
  EXPECT_FLOAT_EQ(ring->skewY, -kHalfPi);
  const SPArmature::BoneData* body = store()->getArmatureData("vanguard")->getBoneData("body");
  EXPECT_EQ(body->y, 0.0f);
  // Negative zero compares equal to zero, so the check above would pass for it too; the sign bit
  // tells them apart.
  EXPECT_FALSE(std::signbit(body->y));
  const SPArmature::BoneData* flag = store()->getArmatureData("vanguard")->getBoneData("flag");
  // Asserted rather than expected, since the next lines index element 0 and an empty list must end
  // the test first.
  ASSERT_EQ(flag->getDisplayList().size(), 1u);
  EXPECT_EQ(flag->getDisplayList()[0]->displayType, SPArmature::DisplayData::kArmature);
  EXPECT_EQ(flag->getDisplayList()[0]->displayName, "vanguard_flag");

  const SPArmature::MovementData* walk = store()->getAnimationData("vanguard")->getMovement("walk");
  // The stored delay is the dl value less one: 0.3 - 1 = -0.7. By the same rule the arm's -0.2
  // answers to 0.8.
  EXPECT_FLOAT_EQ(walk->getMovementBoneData("body")->delay, -0.7f);  // dl 0.3
  EXPECT_FLOAT_EQ(walk->getMovementBoneData("arm")->delay, -0.2f);
  EXPECT_EQ(walk->duration, 16);
  EXPECT_TRUE(walk->loop);
  // 10000 is the marker for having no easing number. The text "NaN" and a missing attribute both
  // end up as it, so code reading tweenEasing must test for it before using the value as a curve.
  EXPECT_EQ(walk->tweenEasing, 10000);  // "NaN"
  EXPECT_FLOAT_EQ(store()->getAnimationData("vanguard")->getMovement("attack")->tweenEasing, 0.5f);

  EXPECT_FLOAT_EQ(frame("vanguard", "stand", "body", 0)->tweenEasing, 0.5f);
  EXPECT_FLOAT_EQ(frame("vanguard", "stand", "body", 1)->tweenEasing, -0.5f);
  EXPECT_EQ(frame("vanguard", "stand", "arm", 1)->tweenEasing, 10000);  // "NaN"
  EXPECT_EQ(frame("vanguard", "stand", "hand", 0)->tweenEasing, 10000);  // absent
  // An index of -1 means the bone shows nothing for the span of this frame; 0 and up pick an entry
  // of its display list.
  EXPECT_EQ(frame("vanguard", "stand", "head", 1)->displayIndex, -1);
  EXPECT_EQ(frame("vanguard", "stand", "head", 2)->event, "blink");
  EXPECT_EQ(frame("vanguard", "stand", "flag", 0)->movement, "wave");
  EXPECT_EQ(frame("vanguard", "attack", "arm", 1)->sound, "swing");
  EXPECT_EQ(frame("vanguard", "attack", "arm", 0)->tweenRotate, 1);
  // A frame at its bone's place is no move; scales stay absolute.
  const FrameData* archer = frame("archer", "stand", "body", 0);
  EXPECT_EQ(archer->x, 0);
  EXPECT_EQ(archer->scaleX, 1);
  EXPECT_EQ(frame("archer", "stand", "body", 1)->y, 3);
  // The set-up pose of a rotated bone is taken off its frames' skews.
  EXPECT_NEAR(frame("fire_burst", "burst", "ring", 0)->skewX, 0, 1e-6);
  EXPECT_FLOAT_EQ(frame("fire_burst", "burst", "ring", 0)->scaleX, 0.5f);
  EXPECT_EQ(frame("fire_burst", "burst", "ring", 1)->alpha, 0);
  EXPECT_EQ(store()->getAnimationData("vanguard")->getMovement("stand")->getMovementBoneData("head")->duration, 20);
}

// A frame of a child bone is taken into the parent frame whose span holds its
// start, then off the bone's own set-up pose: the stand movement's arm frame at
// frame 10 sits in the body's second frame (raised by 4).
TEST_F(DataManagerTest, FramesFollowTheParentFrameThatHoldsTheirStart) {
  ASSERT_TRUE(addSheet("player/vanguard"));
  const double t = 10 * M_PI / 180;
  // Arm frame 2: (20, 44 up) turned 60; body frame 2: (0, 4 up) turned 10.
  // In the body frame: the offset (20, 40) turned back by 10; set-up pose:
  // (20, 40) in the body at (0, 0) turned back by 10.
  const double dx = 20, dy = 40;
  // Plain rotation of (dx, dy) by t. With cos 0.985 and sin 0.174, (20, 40) becomes about (12.75,
  // 42.87). Had the body's first frame been taken as the parent, the raise of 4 would still be in
  // the offset.
  const double frameX = dx * std::cos(t) - dy * std::sin(t), frameY = dx * std::sin(t) + dy * std::cos(t);
  const FrameData* second = frame("vanguard", "stand", "arm", 1);
  const SPArmature::BoneData* arm = store()->getArmatureData("vanguard")->getBoneData("arm");
  // Frames are stored as differences from the bone's set-up pose, so that pose is subtracted from
  // the expected position before comparing.
  EXPECT_NEAR(second->x, frameX - arm->x, 1e-3);
  EXPECT_NEAR(second->y, frameY - arm->y, 1e-3);
  EXPECT_NEAR(second->skewX, 20 * M_PI / 180, 1e-5);  // 60 - 10 from the parent, - 30 set-up
  // The first arm frame coincides with the set-up pose, so its stored move comes out as zero,
  // within float error.
  EXPECT_NEAR(frame("vanguard", "stand", "arm", 0)->x, 0, 1e-4);
  EXPECT_NEAR(frame("vanguard", "stand", "arm", 0)->y, 0, 1e-4);
}

// The order of the sheets matters: strategist also defines a vanguard armature, and it has to
// arrive second for the first-wins rule to be put to the test.
TEST_F(DataManagerTest, FirstArmatureBoneAndAnimationWinLastMovementWins) {
  ASSERT_TRUE(addSheet("player/vanguard"));
  ASSERT_TRUE(addSheet("player/strategist"));
  ASSERT_TRUE(addSheet("effect/hits"));
  EXPECT_NE(store()->getArmatureData("vanguard")->getBoneData("body"), nullptr);
  // This bone would turn up if the later definition had replaced the first one or been merged into
  // it.
  EXPECT_EQ(store()->getArmatureData("vanguard")->getBoneData("only"), nullptr);
  EXPECT_EQ(store()->getArmatureFileInfo("vanguard")->configFilePath, "player/vanguard.xml");
  EXPECT_NE(store()->getAnimationData("vanguard")->getMovement("walk"), nullptr);
  EXPECT_EQ(store()->getArmatureData("ranger")->getBones().size(), 2u);
  EXPECT_EQ(store()->getArmatureData("ranger")->getBoneData("bow")->z, 1);
  const SPArmature::AnimationData* spark = store()->getAnimationData("hit_spark");
  // A repeated movement keeps both entries in the name list, while a lookup by name reaches the
  // later definition, whose loop flag and duration are checked below.
  EXPECT_EQ(spark->getMovementNames(), (std::vector<std::string>{"burst", "burst"}));
  EXPECT_FALSE(spark->getMovement("burst")->loop);
  EXPECT_EQ(spark->getMovement("burst")->duration, 6);
}

TEST_F(DataManagerTest, MovementsWithoutAttributesRunAsLongAsTheirLongestBone) {
  ASSERT_TRUE(addSheet("monster/bandits"));
  const SPArmature::MovementData* idle = store()->getAnimationData("bandit")->getMovement("idle");
  EXPECT_EQ(idle->duration, 4);
  // With no attribute to read, the tween length falls back to the movement's own duration of 4,
  // whereas durationTo stays 0.
  EXPECT_EQ(idle->durationTween, 4);
  EXPECT_EQ(idle->durationTo, 0);
  EXPECT_FALSE(idle->loop);
  EXPECT_EQ(idle->tweenEasing, 10000);
  EXPECT_EQ(idle->getMovementBoneData("body")->delay, 0);
  EXPECT_EQ(idle->getMovementBoneData("body")->scale, 1);
}

TEST_F(DataManagerTest, RemovingAFileTakesExactlyWhatItBrought) {
  ASSERT_TRUE(addSheet("player/vanguard"));
  ASSERT_TRUE(addSheet("player/strategist"));
  // Removal goes by the configuration path, the same string that getArmatureFileInfo reports as
  // configFilePath, not by an armature name.
  store()->removeArmatureFile("player/strategist.xml");
  for (const char* gone : {"strategist", "ranger"}) {
    EXPECT_EQ(store()->getArmatureData(gone), nullptr) << gone;
    EXPECT_EQ(store()->getAnimationData(gone), nullptr) << gone;
    EXPECT_EQ(store()->getArmatureFileInfo(gone), nullptr) << gone;
  }
  EXPECT_EQ(store()->getTextureData("strategist_fan"), nullptr);
  // Its own redefinition of vanguard was never taken, so vanguard stays whole.
  EXPECT_NE(store()->getArmatureData("vanguard")->getBoneData("body"), nullptr);
  EXPECT_NE(store()->getAnimationData("vanguard"), nullptr);
  EXPECT_NE(store()->getTextureData("vanguard_body"), nullptr);
  // Reading down to a vertex shows that the contour data survived the removal, not just the entry
  // in the texture table.
  EXPECT_EQ(store()->getTextureData("vanguard_body")->getContours()[0]->getVertex(2)->y, -48);
  // Added again, it decodes again.
  ASSERT_TRUE(addSheet("player/strategist"));
  // Removal must also forget that the path was loaded, or adding the sheet again would bring
  // nothing back.
  EXPECT_NE(store()->getArmatureData("ranger"), nullptr);
  store()->removeAll();
  EXPECT_EQ(store()->getArmatureData("vanguard"), nullptr);
  EXPECT_EQ(store()->getArmatureFileInfo("vanguard"), nullptr);
}

TEST_F(DataManagerTest, TheEffectBlendReachesOnlyTheMarkedBone) {
  // The effect table goes in before the sheet, so that it is in place when the sheet's displays
  // are decoded and receive their blend.
  ASSERT_TRUE(store()->loadExtEffectData("etc/armature_table.xml"));
  ASSERT_TRUE(addSheet("effect/hits"));
  const SPArmature::ArmatureData* spark = store()->getArmatureData("hit_spark");
  EXPECT_EQ(spark->getBoneData("ray")->getDisplayList()[0]->blend, 1);
  EXPECT_EQ(spark->getBoneData("core")->getDisplayList()[0]->blend, 0);
  EXPECT_EQ(store()->getArmatureData("fire_burst")->getBoneData("ring")->getDisplayList()[0]->blend, 0);  // all 0
  // Effects are looked up by configuration path and armature name together.
  const SPArmature::armature_effect* effect = store()->getArmatureEffect("effect/hits.xml", "hit_spark");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->items.size(), 1u);
  // An unreadable effect file keeps the table.
  EXPECT_FALSE(store()->loadExtEffectData("etc/no_such_table.xml"));
  EXPECT_NE(store()->getArmatureEffect("effect/hits.xml", "hit_spark"), nullptr);
}

TEST_F(DataManagerTest, AddingTheSheetBringsItsFrames) {
  ASSERT_TRUE(addSheet("player/vanguard"));
  // Sprite frames are cached under the image name with its extension, while the store keeps
  // texture data under the bare name, as in vanguard_body.
  EXPECT_NE(engine::SpriteFrameCache::instance()->spriteFrameByName("vanguard_hand.png"), nullptr);
}

TEST_F(DataManagerTest, BadFilesLoadWithAWarning) {
  struct Case {
    const char* file;
    const char* warning;  // empty: none expected
  };
  // orphans.xml is listed twice because one load must give two different warnings. broken.xml has
  // to stay last: the check after the loop sees what the final load left.
  const Case cases[] = {
      {"orphans.xml", "names no bone ghost"},
      {"orphans.xml", "animation nobody"},
      {"still_frames.xml", ""},
      {"wide_index.xml", ""},
      {"loop_parents.xml", ""},
      {"broken.xml", "cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Starts every case from an empty store, so that a file listed twice is decoded again and its
    // warnings are logged again.
    ArmatureDataManager::shutdown();
    // Created before the load and anew for each case, so the text searched belongs to this file.
    armature_test::ThreadLog log;
    store()->addArmatureFileInfo("none.png", "none.plist", armature_test::bad_file(c.file));
    const std::string text = log.text();
    // For a case with no expected warning the log is not examined; getting through the load is the
    // whole test.
    if (*c.warning) {
      EXPECT_NE(text.find(c.warning), std::string::npos) << text;
    }
  }
  EXPECT_EQ(store()->getArmatureFileInfo("broken"), nullptr);
}

// A file that is not there yet (a download pending) leaves nothing, so adding
// it once it has arrived decodes it.
TEST_F(DataManagerTest, AFileThatArrivesLaterIsDecodedThen) {
  testing_support::TempDir update;
  engine::FileUtils::instance()->addSearchPath(update.path(), true);
  EXPECT_FALSE(store()->addArmatureFileInfo("late.png", "late.plist", "late.xml"));
  {
    // The inner block closes both streams, so the copy is fully written to disk before the store
    // tries to read it.
    std::ifstream in(armature_test::bad_file("orphans.xml"));
    std::ofstream out(update.file("late.xml"));
    out << in.rdbuf();
  }
  // Drops what the file layer remembers from the failed attempt, so that the second add searches
  // the disk again and finds the new file.
  engine::FileUtils::instance()->purgeCachedEntries();
  EXPECT_TRUE(store()->addArmatureFileInfo("late.png", "late.plist", "late.xml"));
  // orphan_host is defined in the copied file, so finding it proves that the contents were decoded
  // and not merely that the call returned true.
  EXPECT_NE(store()->getArmatureData("orphan_host"), nullptr);
}

}  // namespace
