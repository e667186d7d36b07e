// The guide masks in a running scene: the clipping shape they build, as the
// scene dump shows it, and the hole that follows its sprite.
#include <gtest/gtest.h>

#include "Classes/ui/guide/CCColorMaskLayer.h"
#include "Classes/ui/guide/CCHoleMaskLayer.h"
#include "platform/engine/clipping_node.h"
#include "platform/engine/draw_node.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_dump.h"
#include "platform/engine/sprite.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {

// Builds the two guide masks in a bare running scene and compares their node trees with the
// expected nesting of clippers and fill. Stencils are not listed as children in the dump, only
// named in a clipper's quoted note, so they are reached through the clippers. The scene must be
// running, because the checks also follow the stencils as they start and stop with their mask.
class MaskTest : public engine_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene = engine::Scene::create();
    engine::Director::instance()->runWithScene(scene);
    frames(1);
  }
  engine::Scene* scene = nullptr;
};

TEST_F(MaskTest, TheHoleMaskIsAVeilInAnInvertedClipperShapedByTheHoleSprite) {
  engine::Sprite* hole = engine::Sprite::create();
  hole->setContentSize(engine::Size(64, 64));
  hole->setPosition(300, 200);
  CCHoleMaskLayer* mask = CCHoleMaskLayer::create(hole, 0.05f);
  ASSERT_NE(nullptr, mask);
  scene->addChild(mask);
  frames(1);
  // The outer clipper spans the window, centred at (480, 320), half of 960 x 640. The inner one is
  // inverted, so the veil is drawn where the hole sprite is not; its alpha of 0.05 is the value
  // given to create.
  EXPECT_EQ(
      "CCHoleMaskLayer tag=-1 z=0 pos=(0,0) size=(960,640)\n"
      "  ClippingNode tag=-1 z=0 pos=(480,320) size=(960,640) \"stencil=LayerColor alpha=1\"\n"
      "    ClippingNode tag=-1 z=0 pos=(0,0) size=(0,0) \"stencil=Node alpha=0.05 inverted\"\n"
      "      LayerColor tag=-1 z=0 pos=(0,0) size=(960,640) opacity=100\n"
      "      Node tag=-1 z=0 pos=(0,0) size=(0,0)\n",
      engine::dump_tree(mask));
  engine::ClippingNode* inner = static_cast<engine::ClippingNode*>(mask->getClipper()->getChildren()[0]);
  ASSERT_EQ(1u, inner->getStencil()->getChildrenCount());
  EXPECT_EQ(hole, inner->getStencil()->getChildren()[0]);
  EXPECT_EQ(engine::Point(0.5f, 0.5f), mask->getClipper()->getAnchorPoint());
  // The stencils live with the mask in the scene.
  EXPECT_TRUE(inner->getStencil()->isRunning());
  EXPECT_TRUE(hole->isRunning());
  // The mask holds the clippers and, through the stencil, the hole. Without this reference the
  // removal could free them before they are asked whether they still run.
  mask->retain();  // past its removal
  mask->removeFromParentAndCleanup(true);
  EXPECT_FALSE(hole->isRunning());
  EXPECT_FALSE(mask->getClipper()->getStencil()->isRunning());
  mask->release();
  EXPECT_EQ(nullptr, CCHoleMaskLayer::create(nullptr, 0.05f));
}

TEST_F(MaskTest, TheColourMaskFillsTheWindowThroughTheNodesShape) {
  engine::Sprite* shape = engine::Sprite::create();
  CCColorMaskLayer* mask = CCColorMaskLayer::create(shape, 0.5f, engine::Color4F(1, 0, 0, 0.5f));
  ASSERT_NE(nullptr, mask);
  scene->addChild(mask);
  EXPECT_EQ(
      "CCColorMaskLayer tag=-1 z=0 pos=(0,0) size=(960,640)\n"
      "  ClippingNode tag=-1 z=0 pos=(0,0) size=(0,0) \"stencil=Sprite alpha=0.5\"\n"
      "    DrawNode tag=-1 z=0 pos=(0,0) size=(0,0) \"polygons=1\"\n",
      engine::dump_tree(mask));
  // The fill is the first child of the clipper, which is the mask's first child, as the dump above
  // shows; the casts rely on that order.
  auto* fill = static_cast<engine::DrawNode*>(mask->getChildren()[0]->getChildren()[0]);
  const engine::DrawNode::Polygon& p = fill->getPolygons()[0];
  ASSERT_EQ(4u, p.points.size());
  // The third of the four points is the window's far corner, so the fill reaches across the whole
  // 960 x 640.
  EXPECT_EQ(engine::Point(960, 640), p.points[2]);
  EXPECT_EQ(engine::Color4F(1, 0, 0, 0.5f), p.fill);
  EXPECT_TRUE(shape->isRunning());
  // As with the hole mask, no mask is made without a node to give the shape.
  EXPECT_EQ(nullptr, CCColorMaskLayer::create(nullptr, 0.5f, engine::Color4F()));
}

}  // namespace
