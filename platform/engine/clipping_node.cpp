/*
 * Holds a retained stencil beside the children and passes this node's enter and exit on to it by
 * hand. setStencil() does the same when the stencil is swapped on stage, and the isRunning()
 * checks prevent a double enter or exit.
 */
#include "platform/engine/clipping_node.h"

#include <cstdio>

namespace engine {

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) { return create_node<ClippingNode>(stencil); }

ClippingNode::~ClippingNode() {
  if (stencil_) stencil_->release();
}

bool ClippingNode::init(Node* stencil) {
  if (!Node::init()) return false;
  setStencil(stencil);
  return true;
}

void ClippingNode::setStencil(Node* stencil) {
  if (stencil == stencil_) return;
  // The old stencil exits before the assignment drops this node's reference, which may be the last
  // one.
  if (stencil_ && stencil_->isRunning()) stencil_->onExit();
  assign_retained(stencil_, stencil);
  if (stencil_ && isRunning() && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter() {
  Node::onEnter();
  // A stencil may also be a child elsewhere in the same tree.
  if (stencil_ && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onExit() {
  if (stencil_ && stencil_->isRunning()) stencil_->onExit();
  Node::onExit();
}

std::string ClippingNode::describe() const {
  char threshold[32];
  // %g drops trailing zeros: 0.5 prints as alpha=0.5, 1 as alpha=1.
  std::snprintf(threshold, sizeof threshold, " alpha=%g", double(alphaThreshold_));
  std::string out = std::string("stencil=") + (stencil_ ? stencil_->typeName() : "none") + threshold;
  if (inverted_) out += " inverted";
  return out;
}

}  // namespace engine
