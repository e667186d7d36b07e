// Clipping and draw nodes as scene-graph state.
#include "platform/engine/clipping_node.h"

#include <gtest/gtest.h>

#include "platform/engine/draw_node.h"
#include "platform/engine/scene.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {

// Entering and leaving can only be seen in a running scene, so the tests build on the engine
// fixture.
class ClippingNodeTest : public engine_test::EngineTest {};

TEST_F(ClippingNodeTest, TheStencilIsRetainedAndEntersAndLeavesWithTheClipper) {
  engine::Scene* scene = engine::Scene::create();
  engine::Director::instance()->runWithScene(scene);
  frames(1);
  engine::Node* stencil = engine::Node::create();
  engine::ClippingNode* clipper = engine::ClippingNode::create(stencil);
  EXPECT_EQ(2u, stencil->retainCount());  // the pool's and the clipper's
  EXPECT_EQ("stencil=Node alpha=1", clipper->describe());
  // The stencil was never added as a child; it runs because the clipper passes its own entering on
  // to it.
  scene->addChild(clipper);
  EXPECT_TRUE(stencil->isRunning());
  engine::Node* other = engine::Node::create();
  clipper->setStencil(other);  // the old one leaves, the new one enters
  EXPECT_FALSE(stencil->isRunning());
  EXPECT_TRUE(other->isRunning());
  clipper->setInverted(true);
  clipper->setAlphaThreshold(0.25f);
  EXPECT_EQ("stencil=Node alpha=0.25 inverted", clipper->describe());
  // No frame has run since the clipper was created, so the pool still holds it and it may be used
  // below without a parent.
  clipper->removeFromParentAndCleanup(true);
  EXPECT_FALSE(other->isRunning());
  // Taking the stencil away leaves the threshold and the inversion as they were.
  clipper->setStencil(nullptr);
  EXPECT_EQ("stencil=none alpha=0.25 inverted", clipper->describe());
}

TEST_F(ClippingNodeTest, DrawNodesKeepTheirPolygonsAndRefuseLessThanATriangle) {
  engine::DrawNode* draw = engine::DrawNode::create();
  const engine::Point line[] = {{0, 0}, {1, 1}};
  // Two points are too few, and a null pointer is refused even with a count of 3; neither call
  // stores a polygon.
  draw->drawPolygon(line, 2, engine::Color4F(1, 1, 1, 1), 0, engine::Color4F());
  draw->drawPolygon(nullptr, 3, engine::Color4F(1, 1, 1, 1), 0, engine::Color4F());
  EXPECT_EQ("", draw->describe());
  const engine::Point tri[] = {{0, 0}, {10, 0}, {0, 10}};
  draw->drawPolygon(tri, 3, engine::Color4F(0, 0, 1, 1), 2, engine::Color4F(1, 0, 0, 1));
  ASSERT_EQ(1u, draw->getPolygons().size());
  EXPECT_EQ(2, draw->getPolygons()[0].borderWidth);
  EXPECT_EQ("polygons=1", draw->describe());
  draw->clear();
  EXPECT_TRUE(draw->getPolygons().empty());
}

}  // namespace
