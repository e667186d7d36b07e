#include "platform/engine/parallax_node.h"

namespace engine {

ParallaxNode* ParallaxNode::create() { return create_node<ParallaxNode>(); }

void ParallaxNode::addChild(Node* child, int zOrder, const Point& ratio, const Point& offset) {
  if (!child) return;
  Node::addChild(child, zOrder);
  placements_[child] = Placement{ratio, offset};
  place(child, placements_[child]);
}

void ParallaxNode::removeChild(Node* child, bool cleanup) {
  placements_.erase(child);
  Node::removeChild(child, cleanup);
}

void ParallaxNode::setPosition(const Point& position) {
  Node::setPosition(position);
  for (const auto& entry : placements_) place(const_cast<Node*>(entry.first), entry.second);
}

Point ParallaxNode::ratioOf(const Node* child) const {
  auto found = placements_.find(child);
  return found == placements_.end() ? Point(1, 1) : found->second.ratio;
}

// A child's position is relative to this node, so the node's own move is taken
// back out: in the parent the child lands at position * ratio + offset.
void ParallaxNode::place(Node* child, const Placement& placement) const {
  const Point& at = getPosition();
  child->setPosition(Point(at.x * placement.ratio.x + placement.offset.x - at.x,
                           at.y * placement.ratio.y + placement.offset.y - at.y));
}

}  // namespace engine
