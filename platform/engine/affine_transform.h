#pragma once
// Affine transforms of the plane: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
#include "platform/engine/geometry.h"

namespace engine {

struct AffineTransform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static AffineTransform identity() { return AffineTransform(); }
  static AffineTransform make(float a, float b, float c, float d, float tx, float ty) {
    AffineTransform t;
    t.a = a;
    t.b = b;
    t.c = c;
    t.d = d;
    t.tx = tx;
    t.ty = ty;
    return t;
  }
  bool operator==(const AffineTransform& o) const {
    return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
  }
};

// t1 applied first, then t2.
AffineTransform affine_concat(const AffineTransform& t1, const AffineTransform& t2);
// The inverse; a transform that folds the plane (determinant 0) has none and
// gives itself back unchanged.
AffineTransform affine_invert(const AffineTransform& t);
Point affine_apply(const Point& p, const AffineTransform& t);

}  // namespace engine
