/*
 * The base init succeeds even when the template built nothing, so init checks both children before
 * centring their anchors, and on failure create returns null.
 */
#include "Classes/ui/overlay/CCfloat_image_itemUILayer.h"

CCfloat_image_itemUILayer* CCfloat_image_itemUILayer::create() {
  return new_ui_screen<CCfloat_image_itemUILayer>();
}

bool CCfloat_image_itemUILayer::init() {
  if (!CCUILayer::init()) return false;
  engine::Node* icon = getChildByTag(kTagIcon);
  engine::Node* amount = getChildByTag(kTagAmount);
  if (!icon || !amount) return false;
  icon->setAnchorPoint(engine::Point(0.5f, 0.5f));
  amount->setAnchorPoint(engine::Point(0.5f, 0.5f));
  return true;
}
