/*
 * Keeps a button's state as bit flags and reports presses, releases and clicks to the parent
 * frame. The base changes no picture; derived classes do that by overriding the state methods.
 */
#include "Classes/ui/widgets/CCButtonBase.h"

#include "Classes/runtime/sound_manager.h"
#include "Classes/ui/templates/CCUILayer.h"
#include "message_queue/singleton.h"

CCButtonBase* CCButtonBase::create() {
  auto* button = new CCButtonBase();
  button->init();
  button->autorelease();
  return button;
}

void CCButtonBase::setEnabled(bool enabled) {
  if (enabled) {
    m_state &= ~kDisabled;
  } else {
    m_state |= kDisabled;
  }
}

void CCButtonBase::onButtonDown() { SendParentFrameMessage(CCUILayer::kMsgButtonDown, m_command, getTag()); }

void CCButtonBase::onButtonUp() { SendParentFrameMessage(CCUILayer::kMsgButtonUp, m_command, getTag()); }

void CCButtonBase::onClick() {
  // An id outside the range, such as 0, makes the button silent.
  if (m_sound >= 1 && m_sound <= 99999) singleton_t<sound_manager_t>::instance()->play_effect(m_sound, false);
  SendParentFrameMessage(CCUILayer::kMsgButtonClick, m_command, getTag());
}

std::string CCButtonBase::describe() const {
  std::string out = getFrameName();
  // Without a frame name, command 7 on a disabled button gives "cmd=7 disabled".
  out += (out.empty() ? "cmd=" : " cmd=") + std::to_string(m_command);
  if (isSelected()) out += " selected";
  if (!isEnabled()) out += " disabled";
  return out;
}
