/*
 * Converts a pose record to a matrix and back, and uses both directions to express one record
 * relative to another.
 */
#include "Classes/ui/armature/TransformHelp.h"

#include <cmath>

namespace SPArmature {

engine::AffineTransform TransformHelp::nodeToMatrix(const Node& node) {
  return engine::AffineTransform::make(node.scaleX * std::cos(node.skewY), node.scaleX * std::sin(node.skewY),
                                       node.scaleY * std::sin(node.skewX), node.scaleY * std::cos(node.skewX),
                                       node.x, node.y);
}

void TransformHelp::matrixToNode(const engine::AffineTransform& m, Node& node) {
  const engine::Point origin(m.tx, m.ty);
  // Subtracting the origin removes the translation and leaves the image of the y axis, whose angle
  // is a quarter turn minus skewX.
  const engine::Point p1 = engine::affine_apply(engine::Point(0, 1), m) - origin;
  const engine::Point p2 = engine::affine_apply(engine::Point(1, 0), m) - origin;
  node.skewX = static_cast<float>(M_PI_2) - std::atan2(p1.y, p1.x);
  node.skewY = std::atan2(p2.y, p2.x);
  // Lengths are not negative, so a scaleX of -1 comes back as 1 with skewY turned by half a turn.
  node.scaleX = std::sqrt(m.a * m.a + m.b * m.b);
  node.scaleY = std::sqrt(m.c * m.c + m.d * m.d);
  node.x = m.tx;
  node.y = m.ty;
}

void TransformHelp::transformFromParent(Node& node, const Node& parent) {
  const engine::AffineTransform own = nodeToMatrix(node);
  const engine::AffineTransform inverse = engine::affine_invert(nodeToMatrix(parent));
  matrixToNode(engine::affine_concat(own, inverse), node);
}

}  // namespace SPArmature
