/*
 * Shows a colour through a node's shape: initWithNode makes the node the stencil of a clipper and
 * adds a window-sized polygon as the clipped content.
 */
#include "Classes/ui/guide/CCColorMaskLayer.h"

#include "platform/engine/clipping_node.h"
#include "platform/engine/director.h"
#include "platform/engine/draw_node.h"

CCColorMaskLayer* CCColorMaskLayer::create(engine::Node* node, float alpha_threshold, const engine::Color4F& colour) {
  return engine::create_node<CCColorMaskLayer>(node, alpha_threshold, colour);
}

bool CCColorMaskLayer::initWithNode(engine::Node* node, float alpha_threshold, const engine::Color4F& colour) {
  // The node is checked first, so a null one fails before anything is built.
  if (!node || !Layer::init()) return false;
  engine::ClippingNode* clipper = engine::ClippingNode::create(node);
  clipper->setAlphaThreshold(alpha_threshold);
  addChild(clipper);
  const engine::Size win = engine::Director::instance()->getWinSize();
  // The corners run round the window from the lower left, as drawPolygon expects an outline in
  // order.
  const engine::Point window[] = {{0, 0}, {win.width, 0}, {win.width, win.height}, {0, win.height}};
  engine::DrawNode* fill = engine::DrawNode::create();
  fill->drawPolygon(window, 4, colour, 0, colour);
  clipper->addChild(fill);
  return true;
}
