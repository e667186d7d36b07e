// A node copying a bone of a real armature, stepped through the director: the
// bone's place plus the offset, its scales and skews in degrees, a sprite's
// opacity, and hiding while the bone shows nothing.
#include "Classes/ui/actions/CCopyBoneAction.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Classes/ui/armature/Animation.h"
#include "Classes/ui/armature/Armature.h"
#include "Classes/ui/armature/CCBoneAnimate.h"
#include "platform/engine/sprite.h"
#include "tests/Classes/ui/armature/armature_fixture.h"

namespace {

using SPArmature::Armature;

class CopyBoneTest : public armature_test::ArmatureSceneTest {
 protected:
  Armature* playing(const char* movement) {
    Armature* vanguard = Armature::create("vanguard");
    vanguard->getAnimation()->play(movement);
    layer->runAction(SPArmature::CCBoneAnimate::create(vanguard));
    return vanguard;
  }
  engine::Sprite* follower() {
    engine::Sprite* s = engine::Sprite::create();
    layer->addChild(s);
    return s;
  }
};

TEST_F(CopyBoneTest, CopiesPlaceScalesSkewsAndOpacity) {
  Armature* vanguard = playing("attack");
  engine::Sprite* node = follower();
  node->setVisible(false);
  node->runAction(CCopyBoneAction::create(vanguard, "arm", engine::Point(5, -5), 0));
  frames(8);  // past the blend-in, when the bones show their displays
  SPArmature::Bone* arm = vanguard->getBone("arm");
  const engine::AffineTransform& m = arm->getDisplayTransform();
  EXPECT_NEAR(node->getPosition().x, m.tx + 5, 1e-3);
  EXPECT_NEAR(node->getPosition().y, m.ty - 5, 1e-3);
  // The bone's matrix is {sx cos ky, sx sin ky, sy sin kx, sy cos kx}.
  EXPECT_NEAR(node->getScaleX(), std::hypot(m.a, m.b), 1e-3);
  EXPECT_NEAR(node->getScaleY(), std::hypot(m.c, m.d), 1e-3);
  EXPECT_GT(node->getScaleX(), 1.2f);
  EXPECT_NEAR(node->getSkewX(), std::atan2(m.c, m.d) * 180 / M_PI, 1e-2);
  EXPECT_NEAR(node->getSkewY(), std::atan2(m.b, m.a) * 180 / M_PI, 1e-2);
  EXPECT_GT(std::fabs(node->getSkewY()), 20) << "degrees, not radians";
  EXPECT_TRUE(node->isVisible());
  auto* shown = static_cast<engine::Sprite*>(arm->getDisplayNode());
  shown->setOpacity(90);
  frames(1);
  EXPECT_EQ(node->getOpacity(), shown->getOpacity());
  EXPECT_EQ(node->numberOfRunningActions(), 1u) << "never done";
}

TEST_F(CopyBoneTest, HidesWithTheBoneOnlyWithFlagBitZero) {
  Armature* vanguard = playing("stand");
  engine::Sprite* hiding = follower();
  engine::Sprite* keeping = follower();
  hiding->runAction(CCopyBoneAction::create(vanguard, "head", engine::Point(), CCopyBoneAction::kHideWithBone));
  keeping->runAction(CCopyBoneAction::create(vanguard, "head", engine::Point(), 0));
  keeping->runAction(CCopyBoneAction::create(vanguard, "no such bone", engine::Point(), 1));
  bool hid = false;
  for (int i = 0; i < 30; ++i) {
    frames(1);
    if (vanguard->getBone("head")->getDisplayIndex() < 0) {
      hid = true;
      EXPECT_FALSE(hiding->isVisible());
    }
    EXPECT_TRUE(keeping->isVisible());
  }
  EXPECT_TRUE(hid) << "the head shows nothing for a while in \"stand\"";
}

}  // namespace
