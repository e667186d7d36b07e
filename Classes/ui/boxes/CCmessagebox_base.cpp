/*
 * Runs a modal question box over a template: init finds the labels and buttons by tag, show fills
 * them and opens the box, and a button press reports to the owner and ends the dialog. init must
 * succeed before show, because show_buttons uses m_first unchecked.
 */
#include "Classes/ui/boxes/CCmessagebox_base.h"

#include "Classes/ui/CCNotificationLayer.h"
#include "engine_ext/window_functions.h"
#include "platform/engine/protocols.h"

namespace {

void set_text(engine::Node* node, const char* text) {
  if (auto* label = dynamic_cast<engine::LabelProtocol*>(node)) label->setString(text);
}

}  // namespace

CCmessagebox_base::CCmessagebox_base(int template_id) : CCUILayer(template_id) { m_priority = kTouchPriority; }

bool CCmessagebox_base::init() {
  if (!CCUILayer::init()) return false;
  m_title = getChildByTag(kTagTitle);
  m_text = getChildByTag(kTagText);
  m_first = getChildByTag(kTagFirstButton);
  m_second = getChildByTag(kTagSecondButton);
  return m_text && m_first;
}

void CCmessagebox_base::show(int owner, const char* title, const char* text, int style, engine::Node* parent,
                             int base_id) {
  set_text(m_title, title);
  set_text(m_text, text);
  show_buttons(style);
  m_owner = owner;
  m_base_id = base_id;
  doModal(parent ? parent : CCNotificationLayer::instance(), false, kZOrder);
}

void CCmessagebox_base::show_buttons(int style) {
  if (style != 0 || !m_second) return;
  m_second->setVisible(false);
  // The first button moves to the midpoint: places at x 100 and 300 put it at 200, with y
  // unchanged.
  const float middle = (m_first->getPosition().x + m_second->getPosition().x) / 2;
  m_first->setPosition(middle, m_first->getPosition().y);
}

void CCmessagebox_base::onEnter() {
  CCUILayer::onEnter();
  center_window();
}

long CCmessagebox_base::onButtonClicked(long command, long) {
  // With base id 100, command 1 arrives as 101 and 100, so the owner can subtract to get the
  // command.
  CCSendMessage(m_owner, kMsgMessageBox, command + m_base_id, m_base_id);
  EndDialog(0);
  return 0;
}

bool CCmessagebox_base::ccTouchBegan(engine::Touch* touch) {
  CCUILayer::ccTouchBegan(touch);
  return true;
}
