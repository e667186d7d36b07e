#pragma once
// The help dialog a screen opens for its template (command 100016): up to
// four rich-text pages of the screen's help entry in a list, tagged by their
// place in the entry.
#include "Classes/ui/templates/CCUILayer.h"

class CCListLayer;

class CCHelpTipsUILayer : public CCUILayer {
 public:
  static constexpr int kTemplateId = 100013;
  // The pages' width is the list's less this margin; their height at most this.
  static constexpr float kPageMargin = 26;
  static constexpr float kPageHeight = 512;

  static CCHelpTipsUILayer* create();
  CCHelpTipsUILayer() : CCUILayer(kTemplateId) {}
  // The screen's initialiser, then the title (tag 1) and the list (tag 2).
  bool init() override;
  // Fills the list with the pages of the help entry of that template id; an
  // id without an entry leaves it empty.
  void set_help_id(int template_id);

  void onEnter() override;
  long OnWndMsg(unsigned message, long wparam, long lparam) override;
  CCListLayer* list() const { return m_list; }
  const char* typeName() const override { return "CCHelpTipsUILayer"; }

 private:
  engine::Node* m_title = nullptr;
  CCListLayer* m_list = nullptr;
};
