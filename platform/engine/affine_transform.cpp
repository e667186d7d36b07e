/*
 * Composes, inverts and applies plane transforms as pure functions on values.
 */
#include "platform/engine/affine_transform.h"

namespace engine {

// Order matters because t1's translation is carried through t2: a move by (1, 0) then a doubling
// gives tx = 2, the reverse order tx = 1.
AffineTransform affine_concat(const AffineTransform& t1, const AffineTransform& t2) {
  return AffineTransform::make(t1.a * t2.a + t1.b * t2.c, t1.a * t2.b + t1.b * t2.d,
                               t1.c * t2.a + t1.d * t2.c, t1.c * t2.b + t1.d * t2.d,
                               t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty);
}

AffineTransform affine_invert(const AffineTransform& t) {
  const float det = t.a * t.d - t.b * t.c;
  // Only an exact zero is caught, which would make 1 / det infinite.
  if (det == 0) return t;
  const float k = 1 / det;
  return AffineTransform::make(k * t.d, -k * t.b, -k * t.c, k * t.a, k * (t.c * t.ty - t.d * t.tx),
                               k * (t.b * t.tx - t.a * t.ty));
}

Point affine_apply(const Point& p, const AffineTransform& t) {
  return Point(t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty);
}

}  // namespace engine
