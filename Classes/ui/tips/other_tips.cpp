/*
 * Fills two tips when they enter the scene and looks up two children for a menu layer. Both tips
 * show values stored earlier, so the skill id or the role's name has to be set before the tip
 * enters. A later set_skill or set_role changes nothing on screen until the next enter.
 */
#include "Classes/ui/tips/other_tips.h"

#include <cstdio>

#include "Classes/data/CCDictTranslate.h"
#include "Classes/data/global_config.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/tips/tip_fill.h"
#include "engine_ext/window_functions.h"
#include "message_queue/singleton.h"
#include "platform/engine/sprite.h"

namespace {

// The sprite child with the tag shows the frame (when the registry has it) and is shown.
void show_frame(engine::Node* parent, int tag, const char* name) {
  auto* sprite = dynamic_cast<engine::Sprite*>(parent->getChildByTag(tag));
  // The cast gives null both for a missing child and for a child that is not a sprite.
  if (!sprite) return;
  show_ui_frame(sprite, name);
  sprite->setVisible(true);
}

}  // namespace

void CCskill_tipsUILayer::onEnter() {
  CCTipsLayer::onEnter();
  refresh();
}

void CCskill_tipsUILayer::refresh() {
  const skill_base_item* skill = singleton_t<global_config_t>::instance()->get_skill_base_item(unsigned(m_skill));
  if (!skill) {
    show_frame(this, 1, "ui00_icon_di.png");
    for (int tag : {2, 3, 4}) tip_fill::set_text(this, tag, "");
    return;
  }
  CCDictTranslate names;
  show_frame(this, 5, names.get_icon_file_name(unsigned(m_skill), 0, 0));
  char frame[32];
  std::snprintf(frame, sizeof frame, "s15000-%d.png", 0);
  show_frame(this, 1, frame);
  // The text with id skill->d has its "#p0#" replaced by text 21713.
  tip_fill::set_text(this, 2, tip_fill::text_with(skill->d, tip_fill::text(21713)));
  tip_fill::set_text(this, 0, tip_fill::text(skill->n));
  tip_fill::set_number(this, 3, skill->xp);
  char cool[128];
  // One decimal: a cd of 1.5 gives "1.5", a space and text 21712.
  std::snprintf(cool, sizeof cool, "%0.1f %s", double(skill->cd), tip_fill::text(21712));
  tip_fill::set_text(this, 4, cool);
}

void CCchatrole_tipsUILayer::set_role(int id, const std::string& name) {
  m_role = id;
  m_name = name;
}

void CCchatrole_tipsUILayer::onEnter() {
  CCTipsLayer::onEnter();
  tip_fill::set_text(this, 0, m_name);
}

long CCchatrole_tipsUILayer::onButtonClicked(long command, long) {
  if (command == kCmdFirst || command == kCmdSecond) {
    // Sent before the removal below, because the message carries this tip's handle.
    if (getNotifyHandle()) CCSendMessage(getNotifyHandle(), WM_COMMAND_MSG, command == kCmdFirst ? 1 : 2, GetHandle());
  }
  // Every button closes the tip.
  safeRemoveFromParent();
  return 1;
}

bool CCbox_menuUILayer::init() {
  if (!CCUILayer::init()) return false;
  // Plain pointers without a retain, valid while the children stay in this layer.
  m_first = getChildByTag(2);
  m_second = getChildByTag(3);
  return true;
}
