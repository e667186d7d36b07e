/*
 * Builds the idle menu and lets another node, wherever it hangs, take over the placeholder's
 * position inside it.
 */
#include "Classes/battle/panels/CCzhandouguaji_menuUILayer.h"

CCzhandouguaji_menuUILayer* CCzhandouguaji_menuUILayer::create() {
  return create_battle_panel<CCzhandouguaji_menuUILayer>();
}

bool CCzhandouguaji_menuUILayer::place_item(engine::Node* item, int tag) {
  engine::Node* menu = getChildByTag(kTagMenu);
  if (!menu || !item) return false;
  engine::Node* placeholder = menu->getChildByTag(kTagPlaceholder);
  // Leaving its parent could drop the last reference and destroy the item, so one is held until
  // the menu owns it.
  item->retain();
  item->removeFromParentAndCleanup(false);
  if (placeholder) {
    item->setPosition(placeholder->getPosition());
    placeholder->setVisible(false);
  }
  menu->addChild(item, 0, tag);
  item->release();
  return true;
}
