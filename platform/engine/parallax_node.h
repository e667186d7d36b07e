#pragma once
// A node whose children scroll at their own rates: each child added with a ratio
// and an offset stands, in the node's parent, at node position * ratio + offset.
// A far background (ratio 0.2) moves a fifth as far as the node; a ratio of 1
// moves with it. Children added without a ratio move as plain children do.
#include <map>

#include "platform/engine/node.h"

namespace engine {

class ParallaxNode : public Node {
 public:
  static ParallaxNode* create();

  using Node::addChild;
  void addChild(Node* child, int zOrder, const Point& ratio, const Point& offset);
  void removeChild(Node* child, bool cleanup = true) override;
  void setPosition(const Point& position) override;

  // The ratio a child was added with; (1, 1) for a child added without one.
  Point ratioOf(const Node* child) const;
  const char* typeName() const override { return "ParallaxNode"; }

 private:
  struct Placement {
    Point ratio;
    Point offset;
  };
  void place(Node* child, const Placement& placement) const;

  std::map<const Node*, Placement> placements_;
};

}  // namespace engine
