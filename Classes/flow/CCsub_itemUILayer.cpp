/*
 * Creates the developer sub-layers: the drag view needs the children that bind_test_children
 * checks, and the plain screen needs the open developer lock.
 */
#include "Classes/flow/CCsub_itemUILayer.h"

#include "Classes/flow/CCmtestUILayer.h"
#include "Classes/flow/developer_lock.h"

CCsub_itemUILayer* CCsub_itemUILayer::create(int type) {
  return new_ui_screen<CCsub_itemUILayer>(type);
}

bool CCsub_itemUILayer::init() {
  return CCCellDragView::init() && bind_test_children(this);
}

CCsub_item2UILayer* CCsub_item2UILayer::create() {
  if (!developer_lock_open()) return nullptr;
  return create_ui_screen<CCsub_item2UILayer>(kTemplateId);
}
