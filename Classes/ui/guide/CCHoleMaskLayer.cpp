/*
 * Dims the window around a hole by nesting two clippers. The outer one limits drawing to the
 * window, and the inner, inverted one cuts the hole sprite's shape out of the veil. The members
 * kept for later use are retained in initWithHole and released in the destructor.
 */
#include "Classes/ui/guide/CCHoleMaskLayer.h"

#include "platform/engine/clipping_node.h"
#include "platform/engine/director.h"
#include "platform/engine/layer_color.h"
#include "platform/engine/sprite.h"

CCHoleMaskLayer* CCHoleMaskLayer::create(engine::Sprite* hole, float alpha_threshold) {
  return engine::create_node<CCHoleMaskLayer>(hole, alpha_threshold);
}

CCHoleMaskLayer::~CCHoleMaskLayer() {
  // The pointers are still null if initWithHole returned early, hence the check.
  for (engine::Node* n : {static_cast<engine::Node*>(clipper_), content_, stencil_, static_cast<engine::Node*>(hole_)}) {
    if (n) n->release();
  }
}

bool CCHoleMaskLayer::initWithHole(engine::Sprite* hole, float alpha_threshold) {
  if (!hole || !Layer::init()) return false;
  const engine::Size win = engine::Director::instance()->getWinSize();
  // Used twice: as the outer clipper's stencil and as the picture the inner clipper draws.
  engine::LayerColor* veil = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100), win.width, win.height);
  // The outer clipper keeps everything inside the window.
  clipper_ = engine::ClippingNode::create(veil);
  clipper_->setContentSize(win);
  clipper_->setAnchorPoint(engine::Point(0.5f, 0.5f));
  clipper_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
  clipper_->retain();
  addChild(clipper_);
  // The inner one shows the veil everywhere but where the hole sprite is opaque.
  stencil_ = engine::Node::create();
  stencil_->retain();
  hole_ = hole;
  hole_->retain();
  stencil_->addChild(hole_);
  engine::ClippingNode* inner = engine::ClippingNode::create(stencil_);
  // Inverting draws the content outside the stencil; without it only the hole would be dark.
  inner->setInverted(true);
  inner->setAlphaThreshold(alpha_threshold);
  inner->addChild(veil);
  content_ = engine::Node::create();
  content_->retain();
  inner->addChild(content_);
  clipper_->addChild(inner);
  return true;
}
