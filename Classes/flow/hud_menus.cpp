/*
 * Creates the HUD's bars through the engine's node factory and holds the few behaviours they add
 * to their base classes: passing the fold command on, answering one window message and mapping two
 * layout flags.
 */
#include "Classes/flow/hud_menus.h"

#include "Classes/ui/widgets/CCCheck.h"

CCmain_menu_hUILayer* CCmain_menu_hUILayer::create() { return engine::create_node<CCmain_menu_hUILayer>(); }
CCmain_menu_vUILayer* CCmain_menu_vUILayer::create() { return engine::create_node<CCmain_menu_vUILayer>(); }
CCtop_menuUILayer* CCtop_menuUILayer::create() { return engine::create_node<CCtop_menuUILayer>(); }
CCright_top_hUILayer* CCright_top_hUILayer::create() { return engine::create_node<CCright_top_hUILayer>(); }
CCright_vUILayer* CCright_vUILayer::create() { return engine::create_node<CCright_vUILayer>(); }
CCmini_menuUILayer* CCmini_menuUILayer::create() { return engine::create_node<CCmini_menuUILayer>(); }
CCleft_topUILayer* CCleft_topUILayer::create() { return engine::create_node<CCleft_topUILayer>(); }
CCmain_menuUILayer* CCmain_menuUILayer::create() { return engine::create_node<CCmain_menuUILayer>(); }
CCchat_menuUILayer* CCchat_menuUILayer::create() { return engine::create_node<CCchat_menuUILayer>(); }

long CCmain_menuUILayer::onCommand(long command, long) {
  // The sender is not passed on; the parent gets the command alone, with 0 as the last argument.
  SendParentFrameMessage(kMsgButtonClick, command, 0);
  return 0;
}

// Null when there is no child with tag 0 or when that child is not a check box.
CCCheck* CCmain_menuUILayer::toggle() const { return dynamic_cast<CCCheck*>(getChildByTag(0)); }

long CCchat_menuUILayer::OnWndMsg(unsigned message, long wparam, long lparam) {
  // Answered here, so the base class does not get to decide.
  if (message == kMsgMayDisable) return 1;
  return CCUILayer::OnWndMsg(message, wparam, lparam);
}

void set_first_layout_flag(CCLayoutView* bar, bool on) { bar->set_right_to_left(on); }
void set_second_layout_flag(CCLayoutView* bar, bool on) { bar->set_bottom_up(on); }
