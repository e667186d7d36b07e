#pragma once
// One finger on the screen, in scene points: where it is now, where it was at
// the previous event and where it went down.
#include "platform/engine/geometry.h"
#include "platform/engine/object.h"

namespace engine {

class Touch : public Object {
 public:
  Touch(int id, const Point& start) : id_(id), location_(start), previous_(start), start_(start) {}

  int getID() const { return id_; }
  const Point& getLocation() const { return location_; }
  const Point& getPreviousLocation() const { return previous_; }
  const Point& getStartLocation() const { return start_; }

  void moveTo(const Point& location) {
    previous_ = location_;
    location_ = location;
  }

 private:
  int id_;
  Point location_;
  Point previous_;
  Point start_;
};

}  // namespace engine
