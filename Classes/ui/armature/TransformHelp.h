#pragma once
// Conversions between transform records and affine matrices.
#include "Classes/ui/armature/Datas.h"
#include "platform/engine/affine_transform.h"

namespace SPArmature {

class TransformHelp {
 public:
  static engine::AffineTransform nodeToMatrix(const Node& node);
  // Position, skews and scales of the matrix into node (other fields stay).
  static void matrixToNode(const engine::AffineTransform& m, Node& node);
  // node re-expressed in parent's space: node's matrix followed by the inverse
  // of parent's.
  static void transformFromParent(Node& node, const Node& parent);
};

}  // namespace SPArmature
