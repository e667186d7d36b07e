/*
 * Adopts the caller's node as a child stretched over the whole box; a null background fails init
 * before anything on the box has changed.
 */
#include "platform/engine/edit_box.h"

namespace engine {

EditBox* EditBox::create(const Size& size, Node* background) { return create_node<EditBox>(size, background); }

bool EditBox::init(const Size& size, Node* background) {
  if (!background) return false;
  setAnchorPoint(Point(0.5f, 0.5f));
  setContentSize(size);
  background_ = background;
  background_->ignoreAnchorPointForPosition(true);
  background_->setPosition(0, 0);
  background_->setContentSize(size);
  addChild(background_);
  return true;
}

}  // namespace engine
