#pragma once
// A progress timer: a sprite shown in part, as a bar (growing from its
// midpoint at its change rate) or radially, by a percentage from 0 to 100.
#include <string>

#include "platform/engine/node.h"

namespace engine {

class Sprite;

class ProgressTimer : public Node {
 public:
  enum class Type { kRadial, kBar };
  // Autoreleased; null without a sprite. The sprite is kept (and retained).
  static ProgressTimer* create(Sprite* sprite);
  ~ProgressTimer() override;
  using Node::init;
  bool init(Sprite* sprite);
  Sprite* getSprite() const { return sprite_; }
  void setType(Type type) { type_ = type; }
  Type getType() const { return type_; }
  void setMidpoint(const Point& p) { midpoint_ = p; }
  const Point& getMidpoint() const { return midpoint_; }
  void setBarChangeRate(const Point& rate) { rate_ = rate; }
  const Point& getBarChangeRate() const { return rate_; }
  void setReverseDirection(bool reverse) { reverse_ = reverse; }
  bool isReverseDirection() const { return reverse_; }
  // Clamped to 0..100.
  void setPercentage(float percentage);
  float getPercentage() const { return percentage_; }
  const char* typeName() const override { return "ProgressTimer"; }
  // "bar 40% mid=(0,0) rate=(1,0)" or "radial 40%", then " reverse" and the frame.
  std::string describe() const override;

 private:
  Sprite* sprite_ = nullptr;
  Type type_ = Type::kRadial;
  Point midpoint_ = Point(0.5f, 0.5f);
  Point rate_ = Point(1, 1);
  bool reverse_ = false;
  float percentage_ = 0;
};

}  // namespace engine
