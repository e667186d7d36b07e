/*
 * Collects polygons in a list that grows until clear() and reports its size to the dump.
 */
#include "platform/engine/draw_node.h"

namespace engine {

DrawNode* DrawNode::create() { return create_node<DrawNode>(); }

void DrawNode::drawPolygon(const Point* points, unsigned count, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
  if (!points || count < 3) return;
  // The points are copied, so the caller's array need not outlive the call.
  polygons_.push_back(Polygon{std::vector<Point>(points, points + count), fill, borderWidth, border});
}

std::string DrawNode::describe() const {
  return polygons_.empty() ? std::string() : "polygons=" + std::to_string(polygons_.size());
}

}  // namespace engine
