#pragma once
// The town HUD's menu bars, each built from its UI template: button rows laid
// out by the layout view, the main menu with the fold toggle, and the chat
// menu that stays usable under modal dialogs. Every bar forwards what it does
// not handle to the screen base, whose clicks reach the HUD (the bar's frame
// parent) as 1030.
#include "Classes/ui/widgets/CCLayoutView.h"

class CCCheck;

template <class Base, int Template>
class hud_bar : public Base {
 public:
  static constexpr int kTemplateId = Template;
  hud_bar() : Base(Template) {}
};

class CCmain_menu_hUILayer : public hud_bar<CCLayoutView, 393> {
 public:
  static CCmain_menu_hUILayer* create();
  const char* typeName() const override { return "CCmain_menu_hUILayer"; }
};

class CCmain_menu_vUILayer : public hud_bar<CCLayoutView, 397> {
 public:
  static CCmain_menu_vUILayer* create();
  const char* typeName() const override { return "CCmain_menu_vUILayer"; }
};

class CCtop_menuUILayer : public hud_bar<CCLayoutView, 137> {
 public:
  static CCtop_menuUILayer* create();
  const char* typeName() const override { return "CCtop_menuUILayer"; }
};

class CCright_top_hUILayer : public hud_bar<CCLayoutView, 467> {
 public:
  static CCright_top_hUILayer* create();
  const char* typeName() const override { return "CCright_top_hUILayer"; }
};

class CCright_vUILayer : public hud_bar<CCLayoutView, 468> {
 public:
  static CCright_vUILayer* create();
  const char* typeName() const override { return "CCright_vUILayer"; }
};

class CCmini_menuUILayer : public hud_bar<CCLayoutView, 469> {
 public:
  static CCmini_menuUILayer* create();
  const char* typeName() const override { return "CCmini_menuUILayer"; }
};

class CCleft_topUILayer : public hud_bar<CCLayoutView, 592> {
 public:
  static CCleft_topUILayer* create();
  const char* typeName() const override { return "CCleft_topUILayer"; }
};

// The fold toggle: its command comes as a menu command and goes on as a click.
class CCmain_menuUILayer : public hud_bar<CCUILayer, 398> {
 public:
  static constexpr int kFoldCommand = 10502;
  static CCmain_menuUILayer* create();
  long onCommand(long command, long sender) override;
  CCCheck* toggle() const;
  const char* typeName() const override { return "CCmain_menuUILayer"; }
};

class CCchat_menuUILayer : public hud_bar<CCUILayer, 394> {
 public:
  // A modal dialog asks the layers below whether they may be disabled.
  static constexpr unsigned kMsgMayDisable = 896;
  static constexpr int kTouchPriority = -65;
  CCchat_menuUILayer() { m_priority = kTouchPriority; }
  static CCchat_menuUILayer* create();
  long OnWndMsg(unsigned message, long wparam, long lparam) override;
  const char* typeName() const override { return "CCchat_menuUILayer"; }
};

// The layout flags as the placement names them: the "first" flag fills a
// bar's rows from the right edge, the "second" stacks its rows from the
// bottom. This is the only place that maps them onto the layout view.
void set_first_layout_flag(CCLayoutView* bar, bool on);
void set_second_layout_flag(CCLayoutView* bar, bool on);
