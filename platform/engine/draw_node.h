#pragma once
// A draw node: filled polygons with an outline, kept as state (nothing is
// rasterised); the scene dump counts them.
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/geometry.h"
#include "platform/engine/node.h"

namespace engine {

class DrawNode : public Node {
 public:
  struct Polygon {
    std::vector<Point> points;
    Color4F fill;
    float borderWidth;
    Color4F border;
  };

  static DrawNode* create();
  // Fewer than three points draw nothing.
  void drawPolygon(const Point* points, unsigned count, const Color4F& fill, float borderWidth,
                   const Color4F& border);
  void clear() { polygons_.clear(); }
  const std::vector<Polygon>& getPolygons() const { return polygons_; }

  const char* typeName() const override { return "DrawNode"; }
  std::string describe() const override;

 private:
  std::vector<Polygon> polygons_;
};

}  // namespace engine
