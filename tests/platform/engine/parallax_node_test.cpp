#include "platform/engine/parallax_node.h"

#include <gtest/gtest.h>

#include "tests/platform/engine/engine_fixture.h"

namespace {

using engine::Node;
using engine::ParallaxNode;
using engine::Point;

class ParallaxNodeTest : public engine_test::EngineTest {};

// Where a child stands in the parallax node's parent.
Point in_parent(const ParallaxNode* node, const Node* child) { return node->getPosition() + child->getPosition(); }

TEST_F(ParallaxNodeTest, ChildrenFollowTheNodeByTheirRatio) {
  ParallaxNode* node = ParallaxNode::create();
  Node* far = Node::create();
  Node* near = Node::create();
  Node* fixed = Node::create();
  node->addChild(far, 0, Point(0.5f, 1), Point(10, 20));
  node->addChild(near, 1, Point(1, 1), Point(0, 0));
  node->addChild(fixed, 8, Point(0, 0), Point(0, 0));
  EXPECT_EQ(in_parent(node, far), Point(10, 20));

  node->setPosition(Point(-400, 0));
  EXPECT_EQ(in_parent(node, far), Point(-190, 20));
  EXPECT_EQ(in_parent(node, near), Point(-400, 0));
  EXPECT_EQ(in_parent(node, fixed), Point(0, 0));
  EXPECT_EQ(node->ratioOf(far), Point(0.5f, 1));
  EXPECT_EQ(fixed->getZOrder(), 8);

  // A child added once the node has moved starts at its place, and a removed
  // child is no longer moved.
  Node* late = Node::create();
  node->addChild(late, 2, Point(0.25f, 0), Point(0, 5));
  EXPECT_EQ(in_parent(node, late), Point(-100, 5));
  far->retain();
  node->removeChild(far);
  node->setPosition(Point(0, 0));
  EXPECT_EQ(far->getPosition(), Point(210, 20));  // left where it last stood
  EXPECT_EQ(node->ratioOf(far), Point(1, 1));
  far->release();
}

}  // namespace
