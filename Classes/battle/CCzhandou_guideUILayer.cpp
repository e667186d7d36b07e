/*
 * Loads the guide dialog's template file on first use and passes the go-on button to the parent as
 * a command message.
 */
#include "Classes/battle/CCzhandou_guideUILayer.h"

#include "Classes/ui/widgets/CCButtonBase.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "message_queue/thread_log.h"

namespace {

constexpr const char* kTemplates = "ui/ui_battle_guide.xml";
constexpr unsigned kMsgCommand = 273;

}  // namespace

CCzhandou_guideUILayer* CCzhandou_guideUILayer::create() {
  CCUITemplate* templates = CCUITemplate::shareTemplate();
  if (!templates->frame(kTemplateId) && !templates->addTemplate(kTemplates)) {
    LOG_ERROR("battle guide dialog: templates %s not loaded", kTemplates);
    return nullptr;
  }
  return new_ui_screen<CCzhandou_guideUILayer>();
}

bool CCzhandou_guideUILayer::init() {
  if (!CCUILayer::init()) return false;
  // A template without such a button still gives a working dialog, only without the touch order
  // changed.
  if (auto* button = dynamic_cast<CCButtonBase*>(getChildByTag(0))) moveTrackTagTop(button);
  return true;
}

long CCzhandou_guideUILayer::onButtonClicked(long command, long tag) {
  if (command != kCmdGoOn) return CCUILayer::onButtonClicked(command, tag);
  // The parent is told before the dialog ends, while the dialog is still attached to it.
  if (engine::Node* parent = getParent()) parent->SendMessage(kMsgCommand, kCmdGoOn, 0);
  EndDialog(0);
  return 0;
}
