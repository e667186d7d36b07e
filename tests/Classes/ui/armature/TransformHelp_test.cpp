// Bones and key frames re-expressed in their parent's space: checked against
// rotations worked out here in double precision, and against mapping points
// through the parent and the child.
#include "Classes/ui/armature/TransformHelp.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Classes/ui/armature/ArmatureDataManager.h"
#include "tests/Classes/ui/armature/armature_fixture.h"

namespace {

using SPArmature::Node;
using SPArmature::TransformHelp;

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180;

// A point through a transform record, written out as the record means it:
// scale, then the two skews, then the offset.
void map_point(const Node& n, double px, double py, double& ox, double& oy) {
  ox = n.scaleX * std::cos(n.skewY) * px + n.scaleY * std::sin(n.skewX) * py + n.x;
  oy = n.scaleX * std::sin(n.skewY) * px + n.scaleY * std::cos(n.skewX) * py + n.y;
}

// A placement in file terms: y down, angles in degrees turning clockwise on screen.
void place(Node& n, float x, float y, float degrees, float scale) {
  n.x = x;
  n.y = -y;
  n.skewX = static_cast<float>(degrees * kRad);
  n.skewY = static_cast<float>(-degrees * kRad);
  n.scaleX = n.scaleY = scale;
}

TEST(TransformHelpTest, ChildInParentSpaceMapsPointsLikeTheChildAlone) {
  Node parent, child, original;
  place(parent, 20, -40, 40, 1);
  place(child, 30, -70, 70, 0.8f);
  original.copy(&child);
  TransformHelp::transformFromParent(child, parent);
  for (const auto& p : {std::make_pair(0.0, 0.0), std::make_pair(5.0, -3.0), std::make_pair(-7.0, 11.0)}) {
    double rx, ry, wx, wy, cx, cy;
    map_point(child, p.first, p.second, rx, ry);
    map_point(parent, rx, ry, wx, wy);
    map_point(original, p.first, p.second, cx, cy);
    EXPECT_NEAR(wx, cx, 1e-4);
    EXPECT_NEAR(wy, cy, 1e-4);
  }
}

TEST(TransformHelpTest, MatrixRoundTripKeepsSkewsAndScales) {
  Node n;
  place(n, 3, 4, 25, 1.5f);
  n.skewX += 0.1f;  // a real skew, not a rotation
  Node back;
  TransformHelp::matrixToNode(TransformHelp::nodeToMatrix(n), back);
  EXPECT_NEAR(back.skewX, n.skewX, 1e-6);
  EXPECT_NEAR(back.skewY, n.skewY, 1e-6);
  EXPECT_NEAR(back.scaleX, 1.5, 1e-6);
  EXPECT_NEAR(back.scaleY, 1.5, 1e-6);
  EXPECT_EQ(back.x, 3);
  EXPECT_EQ(back.y, -4);
}

class BoneChainTest : public armature_test::ArmatureTest {};

// The three-level chain body -> arm -> hand of the sample vanguard: each bone
// relative to its parent's file placement (the parent's scale takes no part).
TEST_F(BoneChainTest, EachBoneIsItsParentsRotationAway) {
  ASSERT_TRUE(addSheet("player/vanguard"));
  const SPArmature::ArmatureData* data =
      SPArmature::ArmatureDataManager::sharedArmatureDataManager()->getArmatureData("vanguard");
  ASSERT_NE(data, nullptr);
  struct Case {
    const char* bone;
    double px, py, parentDegrees;  // the parent's file placement (y down)
    double x, y, degrees, scale;   // the bone's
  };
  const Case cases[] = {
      {"arm", 0, 0, 10, 20, -40, 40, 1.5},
      {"hand", 20, -40, 40, 30, -70, 70, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bone);
    const SPArmature::BoneData* bone = data->getBoneData(c.bone);
    ASSERT_NE(bone, nullptr);
    // Undo the parent's clockwise turn: turn the offset (y up) back by it.
    const double dx = c.x - c.px, dy = -(c.y - c.py);
    const double t = c.parentDegrees * kRad;
    EXPECT_NEAR(bone->x, dx * std::cos(t) - dy * std::sin(t), 1e-3);
    EXPECT_NEAR(bone->y, dx * std::sin(t) + dy * std::cos(t), 1e-3);
    EXPECT_NEAR(bone->skewX, (c.degrees - c.parentDegrees) * kRad, 1e-5);
    EXPECT_NEAR(bone->skewY, -(c.degrees - c.parentDegrees) * kRad, 1e-5);
    EXPECT_NEAR(bone->scaleX, c.scale, 1e-5);
    EXPECT_NEAR(bone->scaleY, c.scale, 1e-5);
  }
}

}  // namespace
