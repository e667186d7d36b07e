/*
 * Runs the guide panel as a single instance that instance() builds on first use. init looks up the
 * child nodes by tag, and refresh and createArmature fill them with a text and a figure, skipping
 * a child that is absent. A notify message brings the panel up, and the close button hides it
 * again without destroying it.
 */
#include "Classes/ui/guide/CCmain_guideUILayer.h"

#include "Classes/data/global_config.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/displays/armature_display_factory.h"
#include "Classes/ui/displays/roleSimpleDisplay.h"
#include "Classes/ui/guide/hud_guide_info.h"
#include "message_queue/singleton.h"
#include "platform/engine/protocols.h"

CCmain_guideUILayer* CCmain_guideUILayer::instance() {
  // The initialiser runs once, so a failed init is remembered too: every later call returns null
  // without trying again.
  static CCmain_guideUILayer* panel = [] {
    auto* layer = new CCmain_guideUILayer();
    if (!layer->init()) {
      ui_discard_screen(layer);
      return static_cast<CCmain_guideUILayer*>(nullptr);
    }
    return layer;  // the creator's reference is the class's: the panel lives with the process
  }();
  return panel;
}

CCmain_guideUILayer* CCmain_guideUILayer::show(bool show) {
  CCmain_guideUILayer* panel = instance();
  if (panel) panel->setVisible(show);
  return panel;
}

bool CCmain_guideUILayer::init() {
  if (!CCUILayer::init()) return false;
  m_frame = getChildByTag(2);
  m_anchor = getChildByTag(1);
  m_text = getChildByTag(3);
  m_extra = getChildByTag(4);
  if (m_extra) m_extra->setVisible(false);
  return true;
}

void CCmain_guideUILayer::refresh(int string_id) {
  // The cast gives null both for a missing node and for one that is no label, and the text is then
  // skipped.
  if (auto* label = dynamic_cast<engine::LabelProtocol*>(m_text)) {
    label->setString(singleton_t<global_config_t>::instance()->get_string(unsigned(string_id)));
  }
}

void CCmain_guideUILayer::createArmature(int display_id) {
  ArmatureDisplay* display = singleton_t<armature_display_factory>::instance()->createArmature(display_id);
  // Leaves before the old figure is removed, so a display that cannot be made keeps the present
  // one on screen.
  if (!display) return;
  if (m_role) m_role->removeFromParentAndCleanup(true);
  m_role = display;
  addChild(display, 5);
  display->setVisible(true);
  display->set_dir(1);
  if (m_anchor) display->setPosition(m_anchor->getPosition());
  display->setScale(1);
  if (auto* role = dynamic_cast<roleSimpleDisplay*>(display)) {
    role->set_default_play(1, 0);
    role->add_shadow(-1);
    role->show_wing(0);
  } else if (auto* base = dynamic_cast<baseDisplay*>(display)) {
    base->add_shadow(-1);
  }
}

long CCmain_guideUILayer::OnWndMsg(unsigned message, long wparam, long lparam) {
  if (message == WM_NOTIFY_MSG && wparam == kNotifyShowGuide) {
    setVisible(true);
    // For this notification lparam carries the id of the string to show.
    refresh(int(lparam));
  }
  CCUILayer::OnWndMsg(message, wparam, lparam);
  return 0;
}

void CCmain_guideUILayer::onEnter() {
  CCUILayer::onEnter();
  center_window();
}

long CCmain_guideUILayer::onButtonClicked(long command, long) {
  if (command != kCloseButton) return 0;
  // Only a panel opened as a dialog has one to end; hiding follows in both cases.
  if (getModalState() & kModalOpen) EndDialog(0);
  setVisible(false);
  if (hud_guide_info::finger_hidden) {
    // Clearing the flag makes the finger return once for each time it was hidden; closing again
    // leaves it alone.
    hud_guide_info::finger_hidden = false;
    CCNotificationLayer::instance()->show_indicate(true);
  }
  return 0;
}
