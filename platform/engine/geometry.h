/*
 * Plain value types for layout arithmetic and hit tests. Equality compares floats exactly, without
 * a tolerance, so results that differ by rounding are unequal. A rectangle is its minimum corner
 * plus a size, and its tests expect that size not to be negative.
 */
#pragma once
// Points, sizes and rectangles in design-resolution units.

namespace engine {

struct Point {
  float x = 0, y = 0;
  Point() = default;
  Point(float x_, float y_) : x(x_), y(y_) {}
  Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
  Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
  Point operator*(float f) const { return {x * f, y * f}; }
  bool operator==(const Point& o) const { return x == o.x && y == o.y; }
  bool operator!=(const Point& o) const { return !(*this == o); }
};

struct Size {
  float width = 0, height = 0;
  Size() = default;
  Size(float w, float h) : width(w), height(h) {}
  bool operator==(const Size& o) const { return width == o.width && height == o.height; }
  bool operator!=(const Size& o) const { return !(*this == o); }
};

struct Rect {
  Point origin;
  Size size;
  Rect() = default;
  Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  float minX() const { return origin.x; }
  float minY() const { return origin.y; }
  float maxX() const { return origin.x + size.width; }
  float maxY() const { return origin.y + size.height; }
  // All four edges count as inside, so a point on the border between two adjoining rectangles lies
  // in both.
  bool containsPoint(const Point& p) const {
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
  }
  // Rectangles are apart only when one ends before the other begins on some axis. Touching counts
  // as meeting: x ranges 0..10 and 10..20 intersect if the y ranges do.
  bool intersects(const Rect& r) const {
    return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
  }
};

}  // namespace engine
