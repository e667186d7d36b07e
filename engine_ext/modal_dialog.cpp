// Modal dialogs on the engine's layer: a dialog is a child layer of its parent
// frame; while it is open the parent refuses input and the parent's other child
// layers are disabled. Nothing loops: doModal returns at once and the dialog
// later closes itself with EndDialog.
#include "platform/engine/layer.h"

namespace engine {

int Layer::doModal(Node* parent, int z) {
  modalState_ = 0;
  modalResult_ = -1;
  // A layer that already has a parent cannot be added to another one.
  if (!parent || getParent() || parent == this) return modalResult_;
  enableAllChildLayer(parent, 0);
  parent->addChild(this, z, kDialogTag);
  modalState_ |= kModalOpen;
  parent->ModifyStyle(0, WS_INPUT_DISABLED);
  ModifyStyle(0, WS_MODAL);
  parent->SendMessage(WM_MODAL_OPENED, GetHandle(), 0);
  return modalResult_;
}

int Layer::RunModalLoop(int) { return 0; }

void Layer::EndModalLoop(int result) {
  modalResult_ = result;
  modalState_ &= ~kModalOpen;
  Node* parent = getParent();
  if (!parent) return;
  // The dialog often ends itself from its own handler, and the parent's handler
  // of 898 may drop the parent: both stay alive until this frame's pool drains.
  retain();
  autorelease();
  parent->retain();
  parent->autorelease();
  parent->ModifyStyle(WS_INPUT_DISABLED, 0);
  ModifyStyle(WS_MODAL, 0);
  enableAllChildLayer(parent, 1);
  parent->SendMessage(WM_MODAL_CLOSED, GetHandle(), 0);
  if (getParent() == parent) removeFromParentAndCleanup(true);
}

void Layer::EndDialog(int result) {
  if (modalState_ & kModalEndable) EndModalLoop(result);
}

void Layer::enableAllChildLayer(Node* node, int on) {
  if (!node) return;
  // A handler of 896 may change the tree; the walk keeps what it started with alive.
  std::vector<Node*> children(node->getChildren());
  for (Node* c : children) c->retain();
  for (Node* c : children) {
    auto* layer = dynamic_cast<Layer*>(c);
    if (!layer) continue;
    if (layer->SendMessage(WM_MODAL_ENABLE, on ? 1 : 0, 0) != 0) continue;
    if (on) {
      layer->ModifyStyle(WS_INPUT_DISABLED, 0);
    } else {
      layer->ModifyStyle(0, WS_INPUT_DISABLED);
    }
    enableAllChildLayer(layer, on);
  }
  for (Node* c : children) c->release();
}

}  // namespace engine
