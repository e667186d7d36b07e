/*
 * Turns an element's centre and size into a node position, adds the node to the container and
 * returns it, so that a factory can end with the call.
 */
#include "Classes/ui/templates/ui_placement.h"

#include "platform/engine/menu_item.h"
#include "platform/engine/node.h"

engine::Node* place_centre(const ui_build_context& ctx, engine::Node* node, const ui_element_t& e) {
  node->setPosition(e.x, e.y);
  ctx.container->addChild(node, e.z, e.tag);
  return node;
}

engine::Node* place_box(const ui_build_context& ctx, engine::Node* node, const ui_element_t& e) {
  node->setContentSize(engine::Size(e.w, e.h));
  // x and y are the centre: with x 100 and w 40 the left edge lands at 80.
  node->setPosition(e.x - e.w / 2, e.y - e.h / 2);
  ctx.container->addChild(node, e.z, e.tag);
  return node;
}

engine::Node* place_menu_item(const ui_build_context& ctx, engine::Node* node, const ui_element_t& e) {
  static_cast<engine::MenuItem*>(node)->setCommand(e.id);
  return place_centre(ctx, node, e);
}

// The anchor moves with the pinned edge, so a node of any width keeps that edge in place. With x
// 100 and w 40, a = 0 pins the left edge at 80 and a = 2 the right edge at 120; other values
// centre on 100.
engine::Node* place_aligned(const ui_build_context& ctx, engine::Node* node, const ui_element_t& e, int a) {
  if (a == 0) {
    node->setAnchorPoint(engine::Point(0, 0.5f));
    node->setPosition(e.x - e.w / 2, e.y);
  } else if (a == 2) {
    node->setAnchorPoint(engine::Point(1, 0.5f));
    node->setPosition(e.x + e.w / 2, e.y);
  } else {
    node->setAnchorPoint(engine::Point(0.5f, 0.5f));
    node->setPosition(e.x, e.y);
  }
  ctx.container->addChild(node, e.z, e.tag);
  return node;
}
