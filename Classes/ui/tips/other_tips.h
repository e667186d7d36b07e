#pragma once
// Tips that screens open directly: a skill's, and a chat role's actions;
// and the box menu, which shares the skill tip's template.
#include <string>

#include "Classes/ui/tips/CCTipsLayer.h"

// Template 323: refreshed from the skill's base record each time it enters.
class CCskill_tipsUILayer : public CCTipsLayer {
 public:
  static constexpr int kTemplateId = 323;
  CCskill_tipsUILayer() : CCTipsLayer(kTemplateId) {}
  void set_skill(int id) { m_skill = id; }
  void onEnter() override;
  const char* typeName() const override { return "CCskill_tipsUILayer"; }

 private:
  void refresh();
  int m_skill = 0;
};

// Template 145: the role's name; its two buttons ask the notify window (273
// with 1 or 2 and the tip's handle) and close the tip.
class CCchatrole_tipsUILayer : public CCTipsLayer {
 public:
  static constexpr int kTemplateId = 145;
  enum : int { kCmdFirst = 32185, kCmdSecond = 32186 };
  CCchatrole_tipsUILayer() : CCTipsLayer(kTemplateId) {}
  void set_role(int id, const std::string& name);
  int role() const { return m_role; }
  void onEnter() override;
  long onButtonClicked(long command, long tag) override;
  const char* typeName() const override { return "CCchatrole_tipsUILayer"; }

 private:
  int m_role = 0;
  std::string m_name;
};

// Template 323 as a plain screen: the menu keeps its children 2 and 3.
class CCbox_menuUILayer : public CCUILayer {
 public:
  static constexpr int kTemplateId = 323;
  CCbox_menuUILayer() : CCUILayer(kTemplateId) {}
  bool init() override;
  engine::Node* first_entry() const { return m_first; }
  engine::Node* second_entry() const { return m_second; }
  const char* typeName() const override { return "CCbox_menuUILayer"; }

 private:
  engine::Node* m_first = nullptr;
  engine::Node* m_second = nullptr;
};
