// Affine transforms: concatenation applies the first one first, the inverse
// undoes a transform, and a folded transform has no inverse.
#include "platform/engine/affine_transform.h"

#include <gtest/gtest.h>

namespace {

using engine::AffineTransform;
using engine::Point;

TEST(AffineTransformTest, ConcatAppliesTheFirstThenTheSecond) {
  const AffineTransform scale = AffineTransform::make(2, 0, 0, 3, 0, 0);
  const AffineTransform shift = AffineTransform::make(1, 0, 0, 1, 5, -1);
  const Point p = engine::affine_apply(Point(1, 1), engine::affine_concat(scale, shift));
  EXPECT_EQ(p, Point(7, 2));  // (2, 3) then shifted
  const Point q = engine::affine_apply(Point(1, 1), engine::affine_concat(shift, scale));
  EXPECT_EQ(q, Point(12, 0));  // (6, 0) then scaled
}

TEST(AffineTransformTest, InverseUndoesATransform) {
  const AffineTransform t = AffineTransform::make(0.6f, 0.8f, -1.6f, 1.2f, 3, -7);  // turn and scale
  const Point p(4, -2);
  const Point back = engine::affine_apply(engine::affine_apply(p, t), engine::affine_invert(t));
  EXPECT_NEAR(back.x, p.x, 1e-5);
  EXPECT_NEAR(back.y, p.y, 1e-5);
  const AffineTransform folded = AffineTransform::make(1, 2, 2, 4, 1, 1);
  EXPECT_EQ(engine::affine_invert(folded), folded);
}

}  // namespace
