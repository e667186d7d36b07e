/*
 * Builds a text field by nesting an edit box in a container and that container in a touch-disabled
 * horizontal scroll view, all of one size.
 */
#include "Classes/ui/widgets/CCMyEditBox.h"

#include "Classes/ui/widgets/CCScrollView2.h"
#include "Classes/ui/widgets/widget_sprites.h"

using engine::Size;

CCMyEditBox* CCMyEditBox::create(const Size& size, const char* background_frame) {
  return engine::create_node<CCMyEditBox>(size, background_frame);
}

bool CCMyEditBox::init(const Size& size, const char* background_frame) {
  engine::Node* background = make_frame_sprite(background_frame ? background_frame : "", true);
  // The background is checked before anything else is built, so a missing frame fails init with no
  // children added.
  if (!background) return false;
  Layer::init();
  ModifyStyle(WS_TOP | WS_FRAME, 0);
  setContentSize(size);
  engine::Node* container = engine::Node::create();
  container->ModifyStyle(0, WS_NO_CLIP_TEST);
  container->setContentSize(size);
  scroll_ = CCScrollView2::create(size, container);
  scroll_->setDirection(engine::ScrollView::Direction::Horizontal);
  scroll_->setTouchEnabled(false);
  addChild(scroll_);
  box_ = engine::EditBox::create(size, background);
  box_->setPosition(size.width / 2, size.height / 2);
  box_->setFontColor(engine::kWhite);
  box_->setReturnType(engine::EditBox::ReturnType::Default);
  container->addChild(box_);
  return true;
}

void CCMyEditBox::setVisible(bool visible) {
  Layer::setVisible(visible);
  // box_ stays null until init has made it, so a call before that changes the layer alone.
  if (box_) box_->setVisible(visible);
}
