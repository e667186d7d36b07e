// Armatures built from the sample files on a scene's batch layer: the bone
// tree, the composed transforms through a three-level chain, displays and
// their batch nodes and z, hidden bones, bone removal, nested armatures and
// their child-animation settings, and the batch layers.
#include "Classes/ui/armature/Armature.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Classes/ui/armature/Animation.h"
#include "Classes/ui/armature/ArmatureDataManager.h"
#include "Classes/ui/armature/BatchNode.h"
#include "Classes/ui/armature/BatchNodeManager.h"
#include "Classes/ui/armature/Tween.h"
#include "platform/engine/director.h"
#include "platform/engine/gl_state.h"
#include "platform/engine/shader_cache.h"
#include "platform/engine/sprite.h"
#include "tests/Classes/ui/armature/armature_fixture.h"

namespace {

using SPArmature::Armature;
using SPArmature::BatchNodeManager;
using SPArmature::Bone;

// A 2x3 matrix worked out here: x' = a x + c y + tx, y' = b x + d y + ty.
struct M {
  double a, b, c, d, tx, ty;
};

M then(const M& first, const M& second) {
  return {first.a * second.a + first.b * second.c, first.a * second.b + first.b * second.d,
          first.c * second.a + first.d * second.c, first.c * second.b + first.d * second.d,
          first.tx * second.a + first.ty * second.c + second.tx, first.tx * second.b + first.ty * second.d + second.ty};
}

// A bone's own matrix from its set-up pose plus its tween pose.
M own(const Bone* bone, bool withScale) {
  const SPArmature::BoneData* data = bone->getBoneData();
  const SPArmature::FrameData* t = bone->getTween()->getNode();
  const double kx = data->skewX + t->skewX, ky = data->skewY + t->skewY;
  const double sx = withScale ? t->scaleX : 1, sy = withScale ? t->scaleY : 1;
  return {sx * std::cos(ky), sx * std::sin(ky), sy * std::sin(kx), sy * std::cos(kx), data->x + t->x, data->y + t->y};
}

void expect_matrix(const engine::AffineTransform& got, const M& want) {
  EXPECT_NEAR(got.a, want.a, 1e-4);
  EXPECT_NEAR(got.b, want.b, 1e-4);
  EXPECT_NEAR(got.c, want.c, 1e-4);
  EXPECT_NEAR(got.d, want.d, 1e-4);
  EXPECT_NEAR(got.tx, want.tx, 1e-3);
  EXPECT_NEAR(got.ty, want.ty, 1e-3);
}

class ArmatureTest : public armature_test::ArmatureSceneTest {
 protected:
  Armature* build(const char* name) {
    Armature* a = Armature::create(name);
    EXPECT_NE(a, nullptr) << name;
    return a;
  }
  bool inBatch(const Bone* bone) {
    const engine::Node* node = bone->getDisplayNode();
    return node && node->getParent() == bone->getArmature()->getDisplayNode()->getParent();
  }
};

TEST_F(ArmatureTest, TheBoneTreeFollowsTheData) {
  Armature* vanguard = build("vanguard");
  EXPECT_EQ(vanguard->getBoneList().size(), 5u);
  EXPECT_EQ(vanguard->getBone("arm")->getParentBone(), vanguard->getBone("body"));
  EXPECT_EQ(vanguard->getBone("hand")->getParentBone(), vanguard->getBone("arm"));
  EXPECT_EQ(vanguard->getBone("body")->getParentBone(), vanguard);
  EXPECT_EQ(vanguard->getBone("hand")->getParentFrameBone(), vanguard);
  EXPECT_EQ(vanguard->getBone("body")->getDisplayIndex(), -1);  // nothing shown before a movement
  EXPECT_EQ(Armature::create("nobody_defines_this"), nullptr);
}

TEST_F(ArmatureTest, UnknownAndLoopingParentsGoUnderTheArmature) {
  ASSERT_TRUE(SPArmature::ArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
      "effect/hits.png", "effect/hits.plist", armature_test::bad_file("loop_parents.xml")));
  armature_test::ThreadLog log;
  Armature* loop = build("loop");
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->getBone("d")->getParentBone(), loop);  // parent "nowhere"
  EXPECT_EQ(loop->getBone("c")->getParentBone(), loop);  // its own parent
  // a -> b -> a: the bone found to close the ring goes under the armature.
  EXPECT_EQ(loop->getBone("b")->getParentBone(), loop);
  EXPECT_EQ(loop->getBone("a")->getParentBone(), loop->getBone("b"));
  EXPECT_NE(log.text().find("lead back to it"), std::string::npos);
  loop->getAnimation()->play("stand");
  steps(loop, 5);
}

// hand = its own pose, then the arm's and the body's child transforms (turn
// and place, no scales), then the armature's node-to-parent transform.
TEST_F(ArmatureTest, ThreeLevelChainComposition) {
  Armature* vanguard = build("vanguard");
  vanguard->setPosition(100, 50);
  vanguard->setRotation(30);
  vanguard->getAnimation()->play("stand", 0);
  steps(vanguard, 4);
  const double r = -30 * M_PI / 180;
  const M placed{std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 100, 50};
  Bone* body = vanguard->getBone("body");
  Bone* arm = vanguard->getBone("arm");
  Bone* hand = vanguard->getBone("hand");
  const M bodyChild = then(own(body, false), placed);
  const M armChild = then(own(arm, false), bodyChild);
  expect_matrix(body->getDisplayTransform(), then(own(body, true), placed));
  expect_matrix(arm->getDisplayTransform(), then(own(arm, true), bodyChild));
  expect_matrix(arm->getChildTransform(), armChild);
  expect_matrix(hand->getDisplayTransform(), then(own(hand, true), armChild));
  // The arm is drawn at 1.5, but its child transform keeps unit length.
  const engine::AffineTransform& c = arm->getChildTransform();
  EXPECT_NEAR(std::hypot(c.a, c.b), 1, 1e-5);
  // The display sprite carries it as its additional transform.
  EXPECT_TRUE(hand->getDisplayNode()->getAdditionalTransform() == hand->getDisplayTransform());
}

// The duck movement hides the body: neither it nor the bones under it are
// updated, so the arm's tween never starts moving and shows nothing.
TEST_F(ArmatureTest, AHiddenBoneStopsItselfAndItsChildren) {
  Armature* vanguard = build("vanguard");
  vanguard->getAnimation()->play("duck", 0);
  steps(vanguard, 3);
  EXPECT_EQ(vanguard->getBone("body")->getDisplayIndex(), -1);
  EXPECT_FALSE(inBatch(vanguard->getBone("body")));
  EXPECT_EQ(vanguard->getBone("arm")->getDisplayIndex(), -1);
  EXPECT_EQ(vanguard->getBone("arm")->getTween()->getCurrentPrecent(), 0);
  // Stand shows the head, hides it from frame 8 to 14, then shows its second display.
  vanguard->getAnimation()->play("stand", 0);
  steps(vanguard, 2);
  Bone* head = vanguard->getBone("head");
  EXPECT_EQ(head->getDisplayIndex(), 0);
  EXPECT_TRUE(inBatch(head));
  steps(vanguard, 8);
  EXPECT_EQ(head->getDisplayIndex(), -1);
  EXPECT_FALSE(inBatch(head));
  steps(vanguard, 6);
  EXPECT_EQ(head->getDisplayIndex(), 1);
  EXPECT_EQ(static_cast<engine::Sprite*>(head->getDisplayNode())->getFrameName(), "vanguard_head_hurt.png");
}

// Sprite z in the batch: the frame's z + the armature's z + the bone's
// offset (the head comes after the flag, whose nested armature has 2 bones).
TEST_F(ArmatureTest, DisplayZAddsArmatureZAndOffset) {
  Armature* vanguard = build("vanguard");
  vanguard->setZOrder(10);
  vanguard->getAnimation()->play("stand", 0);
  steps(vanguard, 2);
  EXPECT_EQ(vanguard->getBone("arm")->getDisplayNode()->getZOrder(), 3 + 10);
  EXPECT_EQ(vanguard->getBone("head")->getzorderOffset(), 2);
  EXPECT_EQ(vanguard->getBone("head")->getDisplayNode()->getZOrder(), 2 + 10 + 2);
}

TEST_F(ArmatureTest, RemoveBoneAgainstRemoveBone2) {
  Armature* first = build("vanguard");
  Armature* second = build("vanguard");
  for (Armature* a : {first, second}) {
    a->getAnimation()->play("stand", 0);
    steps(a, 2);
  }
  first->removeBone("arm");
  EXPECT_EQ(first->getBone("arm"), nullptr);
  EXPECT_EQ(first->getBone("hand"), nullptr);
  EXPECT_EQ(first->getBoneList().size(), 4u - 0u);  // body, flag, head and the nested flag armature
  second->retain();
  Bone* arm = second->getBone("arm");
  Bone* hand = second->getBone("hand");
  arm->retain();
  second->removeBone2("arm");
  EXPECT_EQ(second->getBone("arm"), nullptr);
  EXPECT_NE(arm->getDisplayNode()->getParent(), nullptr);  // its own display stays
  EXPECT_EQ(hand->getDisplayIndex(), -1);                  // its child's is off
  arm->release();
  second->release();
}

// A sprite display added at the shown index replaces what the bone shows; one
// with a batch name joins that sheet's batch node; a negative index appends.
TEST_F(ArmatureTest, AddedSpriteDisplays) {
  Armature* vanguard = build("vanguard");
  vanguard->getAnimation()->play("stand", 0);
  steps(vanguard, 2);
  Bone* head = vanguard->getBone("head");
  head->addSpriteDisplay("vanguard_hand.png", "", 0);
  auto* shown = static_cast<engine::Sprite*>(head->getDisplayNode());
  EXPECT_EQ(shown->getFrameName(), "vanguard_hand.png");
  EXPECT_TRUE(inBatch(head));
  EXPECT_FLOAT_EQ(shown->getAnchorPoint().x, 0.5f);  // from the texture data vanguard_hand
  head->addSpriteDisplay("spark_ray.png", "effect/hits.png", -1);
  ASSERT_EQ(head->getBoneData()->getDisplayList().size(), 3u);
  head->changeDisplayByIndex(2, 2);
  EXPECT_EQ(head->getDisplayNode()->getParent(),
            BatchNodeManager::sharedBatchNodeManager()->getBatchNode("effect/hits.png"));
  EXPECT_EQ(shown->getParent(), nullptr);
}

TEST_F(ArmatureTest, TwoArmaturesOfOneTextureShareOneBatchNode) {
  Armature* first = build("vanguard");
  Armature* second = build("vanguard");
  EXPECT_EQ(first->getDisPlayBatchNode(), second->getDisPlayBatchNode());
  EXPECT_EQ(first->getDisplayNode()->getParent(), first->getDisPlayBatchNode());
  Armature* spark = build("hit_spark");
  EXPECT_NE(spark->getDisPlayBatchNode(), first->getDisPlayBatchNode());
  EXPECT_EQ(layer->getChildrenCount(), 2u);
  // In the scene: both armatures' arms in the one vanguard batch.
  for (Armature* a : {first, second}) {
    a->getAnimation()->play("stand", 0);
    steps(a, 2);
  }
  const std::string dump = engine::Director::instance()->dumpScene();
  const std::size_t batch = dump.find("SpriteBatchNode");
  ASSERT_NE(batch, std::string::npos) << dump;
  const std::size_t arm = dump.find("vanguard_arm.png", batch);
  ASSERT_NE(arm, std::string::npos) << dump;
  EXPECT_NE(dump.find("vanguard_arm.png", arm + 1), std::string::npos) << dump;
}

TEST_F(ArmatureTest, AdditiveBoneAndColours) {
  SPArmature::Armature::shutdown();
  BatchNodeManager::sharedBatchNodeManager()->initWithLayer(layer, "stage");
  SPArmature::ArmatureDataManager::sharedArmatureDataManager()->loadExtEffectData("etc/armature_table.xml");
  ASSERT_TRUE(addSheet("effect/hits"));
  Armature* spark = build("hit_spark");
  spark->getAnimation()->play("burst", 0);
  steps(spark, 2);
  auto* ray = static_cast<engine::Sprite*>(spark->getBone("ray")->getDisplayNode());
  auto* core = static_cast<engine::Sprite*>(spark->getBone("core")->getDisplayNode());
  EXPECT_TRUE(ray->getBlendFunc() == (engine::BlendFunc{1, 1}));
  EXPECT_FALSE(core->getBlendFunc() == (engine::BlendFunc{1, 1}));
  spark->setPlusOpacity(0.5f);
  spark->setPlusColor(1, 0.5f, 0);
  steps(spark, 1);
  EXPECT_EQ(ray->getOpacity(), 127);
  EXPECT_EQ(ray->getColor().g, 127);
  EXPECT_EQ(ray->getColor().b, 0);
  spark->setOpacity(40);  // the top bone's valid opacity wins
  steps(spark, 1);
  EXPECT_EQ(ray->getOpacity(), 40);
  EXPECT_EQ(core->getOpacity(), 40);
}

// outer -> middle -> inner: a child-animation setting for "inner" on the
// outer armature wins over one on the middle armature.
TEST_F(ArmatureTest, NestedArmaturesTakeTheOutermostSetting) {
  ASSERT_TRUE(SPArmature::ArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
      "effect/hits.png", "effect/hits.plist", armature_test::bad_file("nest3.xml")));
  Armature* outer = build("outer");
  Armature* middle = outer->getBone("o")->getBoneData()->getDisplayList()[0]->getDisplay()
                         ? static_cast<Armature*>(outer->getBone("o")->getBoneData()->getDisplayList()[0]->getDisplay())
                         : nullptr;
  ASSERT_NE(middle, nullptr);
  middle->set_bone_animation("inner", 1);
  outer->set_bone_animation("inner", 2);
  outer->getAnimation()->play("show", 0);
  steps(outer, 3);
  Armature* inner = middle->getBone("m")->getChildArmature();
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->getAnimation()->getCurrentMovementName(), "c");
  EXPECT_EQ(inner->getName(), "minner_child");
  // A movement name this armature does not have changes nothing.
  outer->set_bone_animation("inner", "no_such_movement");
  EXPECT_EQ(inner->getAnimation()->getCurrentMovementName(), "c");
  outer->set_bone_animation("inner", "show");  // index 0 of outer's list
  EXPECT_EQ(inner->getAnimation()->getCurrentMovementName(), "a");
}

TEST_F(ArmatureTest, TheFlagPlaysTheMovementItsKeyFrameNames) {
  Armature* vanguard = build("vanguard");
  vanguard->getAnimation()->play("stand", 0);
  steps(vanguard, 2);
  Armature* flag = vanguard->getBone("flag")->getChildArmature();
  ASSERT_NE(flag, nullptr);
  EXPECT_EQ(flag->getAnimation()->getCurrentMovementName(), "wave");
  EXPECT_NE(vanguard->getBone("flagvanguard_flag_child"), nullptr);
  EXPECT_TRUE(inBatch(flag->getBone("pole")));
}

TEST_F(ArmatureTest, RemovingTheCurrentLayerMakesTheLastRegisteredCurrent) {
  BatchNodeManager* batches = BatchNodeManager::sharedBatchNodeManager();
  Armature* onStage = build("vanguard");
  engine::Layer* other = engine::Layer::create();
  engine::Layer* third = engine::Layer::create();
  layer->addChild(other);
  layer->addChild(third);
  EXPECT_TRUE(batches->initWithLayer(other, "other"));
  EXPECT_TRUE(batches->initWithLayer(third, "third"));
  EXPECT_FALSE(batches->initWithLayer(other, "other"));  // known: current again
  EXPECT_EQ(batches->getCurrentLayer(), other);
  build("vanguard");
  EXPECT_EQ(other->getChildrenCount(), 1u);
  batches->removeLayer();
  EXPECT_EQ(other->getChildrenCount(), 0u);
  EXPECT_EQ(batches->getCurrentLayer(), third);
  batches->removeLayer();
  EXPECT_EQ(batches->getCurrentLayer(), layer);
  EXPECT_EQ(batches->getCurrentLayerName(), "stage");
  EXPECT_EQ(batches->getBatchNode("player/vanguard.png"), onStage->getDisPlayBatchNode());
}

TEST_F(ArmatureTest, AVertexZBatchDrawsDepthTestedIn2D) {
  Armature* vanguard = build("vanguard");
  vanguard->getDisPlayBatchNode()->setRenderType(SPArmature::BatchNode::kVertexZ);
  EXPECT_EQ(vanguard->getDisPlayBatchNode()->getShaderProgram()->getName(), "ShaderPositionTextureColorAlphaTest");
  float threshold = 0;
  EXPECT_TRUE(vanguard->getDisPlayBatchNode()->getShaderProgram()->getUniformFloat("CC_alpha_value", &threshold));
  EXPECT_EQ(threshold, 0.5f);
  engine::GLState::instance()->clearLog();
  frames(1);
  EXPECT_EQ(engine::GLState::instance()->log(),
            (std::vector<std::string>{"depth test on", "projection 2D", "projection 3D", "depth test off"}));
}

TEST_F(ArmatureTest, ShutdownEmptiesTheStoreAndForgetsTheBatchLayers) {
  build("vanguard");
  Armature::shutdown();
  EXPECT_EQ(SPArmature::ArmatureDataManager::sharedArmatureDataManager()->getArmatureData("vanguard"), nullptr);
  EXPECT_EQ(BatchNodeManager::sharedBatchNodeManager()->getCurrentLayer(), nullptr);
}

}  // namespace
