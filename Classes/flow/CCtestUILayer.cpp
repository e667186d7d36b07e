/*
 * Turns the sub-layer elements with tags 1 and 2 into drag cell views and answers drops on cells
 * itself. The tag is passed on as the type, so item finds a view by its type.
 */
#include "Classes/flow/CCtestUILayer.h"

#include "Classes/flow/CCsub_itemUILayer.h"
#include "Classes/flow/developer_lock.h"
#include "Classes/ui/widgets/widget_messages.h"

CCtestUILayer* CCtestUILayer::create() {
  if (!developer_lock_open()) return nullptr;
  return create_ui_screen<CCtestUILayer>(kTemplateId);
}

engine::Node* CCtestUILayer::create_sub_layer(int template_id, int tag) {
  // Another template, or a tag such as 0 or 3, gets the base class's sub-layer.
  if (template_id != CCsub_itemUILayer::kTemplateId || tag < 1 || tag > kItemTypes) {
    return CCUILayer::create_sub_layer(template_id, tag);
  }
  return CCsub_itemUILayer::create(tag);
}

CCsub_itemUILayer* CCtestUILayer::item(int type) const {
  // The sub-layer elements' tags are the types.
  return dynamic_cast<CCsub_itemUILayer*>(getChildByTag(type));
}

long CCtestUILayer::OnWndMsg(unsigned message, long wparam, long lparam) {
  // A drop with lparam 0 is left to the base class.
  if (message == WM_DRAG_DROP && lparam != 0) return kDropRefused;
  return CCUILayer::OnWndMsg(message, wparam, lparam);
}
