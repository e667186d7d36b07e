// Sprite batch nodes and node-to-parent transforms.
#include "platform/engine/sprite_batch_node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/engine/autorelease_pool.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/shader_cache.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture_cache.h"
#include "tests/support/png_file.h"
#include "tests/support/test_paths.h"

namespace {

using engine::Point;

TEST(SpriteBatchNodeTest, RoomFor29QuadsThatGrows) {
  testing_support::TempDir assets;
  // The temporary stream closes at the end of this statement, so the picture is complete on disk
  // before create opens it.
  std::ofstream(assets.file("sheet.png"), std::ios::binary) << testing_support::png_bytes(8, 8);
  engine::FileUtils::instance()->setAssetsRoot(assets.path());
  engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create("sheet.png");
  ASSERT_NE(batch, nullptr);
  EXPECT_EQ(batch->getCapacity(), 29u);
  EXPECT_EQ(batch->getTexture()->getPixelsWide(), 8);
  EXPECT_EQ(batch->getShaderProgram()->getName(), "ShaderPositionTextureColor");
  // Thirty children are one more than the initial 29 places, which forces the batch to grow. The z
  // orders cycle through 0, 1, 2.
  for (int i = 0; i < 30; ++i) batch->addChild(engine::Sprite::create(), i % 3);
  EXPECT_GE(batch->getCapacity(), 30u);
  EXPECT_EQ(batch->getChildren()[0]->getZOrder(), 0);
  EXPECT_EQ(engine::SpriteBatchNode::create("missing.png"), nullptr);
  // The pool goes first, so that the batch and its sprites give up their references before the
  // texture cache is emptied.
  engine::AutoreleasePool::instance().drain();
  engine::TextureCache::instance()->removeAllTextures();
  engine::FileUtils::instance()->reset();
}

// Anchor, scale, clockwise rotation, position; the additional transform after.
TEST(NodeTransformTest, NodeToParentThenTheAdditionalTransform) {
  engine::Node* node = engine::Node::create();
  node->setContentSize(engine::Size(10, 20));
  node->setAnchorPoint(Point(0.5f, 0.5f));
  node->setScale(2);
  node->setRotation(90);
  node->setPosition(100, 50);
  // The anchor lies at (5, 10) in the 10 x 20 content, so the corner starts at (-5, -10) from it.
  // The last step adds the position: 100 - 20 = 80 and 50 + 10 = 60.
  const Point corner = engine::affine_apply(Point(0, 0), node->nodeToParentTransform());
  // (-5, -10) scaled (-10, -20), turned a quarter clockwise (-20, 10), placed.
  EXPECT_NEAR(corner.x, 80, 1e-4);
  EXPECT_NEAR(corner.y, 60, 1e-4);
  // The node has no parent, so world space and parent space are the same here.
  EXPECT_EQ(node->convertToWorldSpace(Point(0, 0)).x, corner.x);
  // A shift by 7 along x, applied last, gives 80 + 7 = 87. Applied first it would be doubled and
  // turned with the node, leaving x at 80 and moving y instead.
  node->setAdditionalTransform(engine::AffineTransform::make(1, 0, 0, 1, 7, 0));
  EXPECT_NEAR(engine::affine_apply(Point(0, 0), node->nodeToParentTransform()).x, 87, 1e-4);
  node->setVertexZ(3);
  EXPECT_EQ(node->getVertexZ(), 3);
  engine::AutoreleasePool::instance().drain();
}

}  // namespace
