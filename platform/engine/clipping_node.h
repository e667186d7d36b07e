#pragma once
// A clipping node: its children show only where its stencil node is opaque
// (an alpha above the threshold), or, inverted, only where it is not. The
// stencil is no child: it is retained, and enters and leaves the scene with
// the clipping node. Nothing is drawn: the state is what tests see, and the
// scene dump names the stencil, the threshold and the inversion.
#include "platform/engine/node.h"

namespace engine {

class ClippingNode : public Node {
 public:
  // Autoreleased; the stencil may be null.
  static ClippingNode* create();
  static ClippingNode* create(Node* stencil);
  ~ClippingNode() override;
  using Node::init;
  bool init(Node* stencil);

  void setStencil(Node* stencil);
  Node* getStencil() const { return stencil_; }
  void setInverted(bool inverted) { inverted_ = inverted; }
  bool isInverted() const { return inverted_; }
  // 1 (the default) clips by the stencil's rectangle; below 1 by its pixels' alpha.
  void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
  float getAlphaThreshold() const { return alphaThreshold_; }

  void onEnter() override;
  void onExit() override;
  const char* typeName() const override { return "ClippingNode"; }
  std::string describe() const override;

 private:
  Node* stencil_ = nullptr;
  bool inverted_ = false;
  float alphaThreshold_ = 1;
};

}  // namespace engine
