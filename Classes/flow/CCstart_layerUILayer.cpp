/*
 * Finds the panel's children once in init and hides the name label and field on entry when the
 * configured zone is not open. Hiding does not clear the field, so name still returns its text.
 */
#include "Classes/flow/CCstart_layerUILayer.h"

#include "Classes/data/global_config.h"
#include "Classes/ui/widgets/CCMyEditBox.h"
#include "message_queue/singleton.h"

CCstart_layerUILayer* CCstart_layerUILayer::create() { return create_ui_screen<CCstart_layerUILayer>(kTemplateId); }

bool CCstart_layerUILayer::init() {
  if (!CCUILayer::init()) return false;
  start_ = getChildByTag(kTagStart);
  name_label_ = getChildByTag(kTagNameLabel);
  // A child of another kind gives null here, and name then returns an empty string.
  name_field_ = dynamic_cast<CCMyEditBox*>(getChildByTag(kTagName));
  return true;
}

void CCstart_layerUILayer::onEnter() {
  CCUILayer::onEnter();
  // Only the regional edition lets the player name the role.
  if (singleton_t<global_config_t>::instance()->zone.open == 0) {
    if (name_label_) name_label_->setVisible(false);
    if (name_field_) name_field_->setVisible(false);
  }
}

std::string CCstart_layerUILayer::name() const { return name_field_ ? name_field_->getText() : ""; }
